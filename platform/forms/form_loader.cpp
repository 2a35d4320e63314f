// Loading a form resource: properties by name, components by class, events
// bound to the handlers the form class publishes.
#include <algorithm>
#include <map>

#include "platform/forms/form.h"
#include "platform/forms/form_resource.h"
#include "platform/forms/timer.h"

namespace {

// Throws with the message "Error reading <object>.<property>: <why>", e.g. Error reading
// Form1.Left: Invalid property value. Being [[noreturn]], it can end a function that has a return
// type, as handlerFor does.
[[noreturn]] void readError(const std::string& object, const std::string& property, const std::string& why) {
  throw Exception("Error reading " + object + "." + property + ": " + why);
}

// Only an Integer value that fits in 32 bits passes, so a stored 3000000000 is an error rather
// than a wrapped number. The object name goes only into the error message.
int32_t integerOf(const ResourceProperty& p, const std::string& object) {
  if (p.value.kind != ResourceValue::Kind::Integer || p.value.integer < INT32_MIN || p.value.integer > INT32_MAX)
    readError(object, p.name, "Invalid property value");
  return static_cast<int32_t>(p.value.integer);
}

// The value must be of exactly the kind asked for, so a quoted String where an Identifier is
// expected fails. The reference points into p and is good only while p lives.
const std::string& textOf(const ResourceProperty& p, const std::string& object, ResourceValue::Kind kind) {
  if (p.value.kind != kind) readError(object, p.name, "Invalid property value");
  return p.value.text;
}

// Booleans are stored as identifiers, and only the exact spellings True and False are accepted;
// true or 1 is an error.
bool booleanOf(const ResourceProperty& p, const std::string& object) {
  const std::string& v = textOf(p, object, ResourceValue::Kind::Identifier);
  if (v != "True" && v != "False") readError(object, p.name, "Invalid property value");
  return v == "True";
}

// The handler a resource names for an event, checked against the event's type.
template <class Event>
Event handlerFor(const ResourceProperty& p, const std::string& object, const FormClass& formClass, TForm& form) {
  // The first published method with that name is bound to this form. The variant must then hold
  // exactly Event, so a method with another signature (a TMouseEvent handler named in OnResize,
  // say) fails as not fitting rather than being converted.
  const std::string& name = textOf(p, object, ResourceValue::Kind::Identifier);
  const auto method = std::find_if(formClass.methods.begin(), formClass.methods.end(),
                                   [&](const PublishedMethod& m) { return m.name == name; });
  if (method == formClass.methods.end())
    readError(object, p.name, "The method " + name + " does not exist in " + std::string(formClass.className));
  PublishedHandler handler = method->bind(form);
  if (auto* event = std::get_if<Event>(&handler)) return *event;
  readError(object, p.name, "The method " + name + " does not fit the event " + p.name);
}

void applyTimerProperty(TTimer& timer, const ResourceProperty& p, const std::string& object,
                        const FormClass& formClass, TForm& form) {
  // Interval is checked for a negative value before the cast, so -1 is an error instead of
  // becoming 4294967295.
  if (p.name == "Interval") {
    const int32_t interval = integerOf(p, object);
    if (interval < 0) readError(object, p.name, "Invalid property value");
    timer.SetInterval(static_cast<uint32_t>(interval));
  } else if (p.name == "Enabled") {
    timer.SetEnabled(booleanOf(p, object));
  } else if (p.name == "OnTimer") {
    timer.OnTimer = handlerFor<TNotifyEvent>(p, object, formClass, form);
  } else if (p.name == "Left" || p.name == "Top") {
    integerOf(p, object);  // the component's place in the designer only
  } else {
    readError(object, p.name, "Property " + p.name + " does not exist");
  }
}

}  // namespace

// The root object's class must be the form class itself. name_ is set before any property is
// applied so that every error message names the form. Properties go in resource order and then
// each child component, so the form's events are bound before its components exist.
void TForm::loadResource(const FormClass& formClass) {
  const ResourceObject root = parseFormResource(formClass.resource);
  if (root.className != formClass.className)
    throw Exception("Form resource describes " + root.className + ", not " + std::string(formClass.className));
  name_ = root.name;
  for (const ResourceProperty& p : root.properties) applyProperty(p, formClass);
  for (const ResourceObject& child : root.children) createComponent(child, formClass);
}

// Each property name maps to one setter, and the table is built once per process. The lambdas
// capture nothing, so they convert to plain function pointers, and because they are written inside
// a member they may set private fields. A property given twice is applied twice, and the later
// value stays.
void TForm::applyProperty(const ResourceProperty& p, const FormClass& formClass) {
  using Kind = ResourceValue::Kind;
  using Prop = ResourceProperty;
  using Class = FormClass;
  // One entry per property a form stores; anything else is an error.
  using Setter = void (*)(TForm& f, const Prop& p, const Class& c);
  static const std::map<std::string_view, Setter> setters = {
      {"Left", [](TForm& f, const Prop& p, const Class&) { f.geometry_.left = integerOf(p, f.name_); }},
      {"Top", [](TForm& f, const Prop& p, const Class&) { f.geometry_.top = integerOf(p, f.name_); }},
      {"Width", [](TForm& f, const Prop& p, const Class&) { f.geometry_.width = integerOf(p, f.name_); }},
      {"Height", [](TForm& f, const Prop& p, const Class&) { f.geometry_.height = integerOf(p, f.name_); }},
      {"Caption", [](TForm& f, const Prop& p, const Class&) { f.geometry_.caption = textOf(p, f.name_, Kind::String); }},
      // Nothing in a window that OpenGL fills shows the form's colour.
      {"Color", [](TForm& f, const Prop& p, const Class&) { textOf(p, f.name_, Kind::Identifier); }},
      {"Font.Charset",
       [](TForm& f, const Prop& p, const Class&) { f.font_.charset = textOf(p, f.name_, Kind::Identifier); }},
      {"Font.Color", [](TForm& f, const Prop& p, const Class&) { f.font_.color = textOf(p, f.name_, Kind::Identifier); }},
      {"Font.Height", [](TForm& f, const Prop& p, const Class&) { f.font_.height = integerOf(p, f.name_); }},
      {"Font.Name", [](TForm& f, const Prop& p, const Class&) { f.font_.name = textOf(p, f.name_, Kind::String); }},
      {"Font.Style",
       [](TForm& f, const Prop& p, const Class&) {
         // The set's items are kept as written; their names are not checked.
         if (p.value.kind != Kind::Set) readError(f.name_, p.name, "Invalid property value");
         f.font_.style = p.value.items;
       }},
      // The create event comes after the whole constructor (CreateForm);
      // a resource that asks for it earlier asks for what is not done.
      {"OldCreateOrder",
       [](TForm& f, const Prop& p, const Class&) {
         // The value must still be a valid boolean; False is accepted and changes nothing.
         if (booleanOf(p, f.name_)) readError(f.name_, p.name, "only False is supported");
       }},
      // Stored sizes are for a 96-DPI screen; the window layer scales them
      // to the screen's own.
      {"PixelsPerInch",
       [](TForm& f, const Prop& p, const Class&) {
         // Any other density is rejected rather than rescaled, so a resource saved at 120 fails.
         if (integerOf(p, f.name_) != 96) readError(f.name_, p.name, "only 96 is supported");
       }},
      // The font's height at 96 DPI; no text is drawn in the window.
      {"TextHeight", [](TForm& f, const Prop& p, const Class&) { integerOf(p, f.name_); }},
      {"OnCreate",
       [](TForm& f, const Prop& p, const Class& c) { f.OnCreate = handlerFor<TNotifyEvent>(p, f.name_, c, f); }},
      {"OnResize",
       [](TForm& f, const Prop& p, const Class& c) { f.OnResize = handlerFor<TNotifyEvent>(p, f.name_, c, f); }},
      {"OnClose", [](TForm& f, const Prop& p, const Class& c) { f.OnClose = handlerFor<TCloseEvent>(p, f.name_, c, f); }},
      {"OnKeyDown",
       [](TForm& f, const Prop& p, const Class& c) { f.OnKeyDown = handlerFor<TKeyEvent>(p, f.name_, c, f); }},
      {"OnDblClick",
       [](TForm& f, const Prop& p, const Class& c) { f.OnDblClick = handlerFor<TNotifyEvent>(p, f.name_, c, f); }},
      {"OnMouseWheel",
       [](TForm& f, const Prop& p, const Class& c) {
         f.OnMouseWheel = handlerFor<TMouseWheelEvent>(p, f.name_, c, f);
       }},
      {"OnMouseDown",
       [](TForm& f, const Prop& p, const Class& c) { f.OnMouseDown = handlerFor<TMouseEvent>(p, f.name_, c, f); }},
      {"OnMouseMove",
       [](TForm& f, const Prop& p, const Class& c) { f.OnMouseMove = handlerFor<TMouseMoveEvent>(p, f.name_, c, f); }},
      {"OnMouseUp",
       [](TForm& f, const Prop& p, const Class& c) { f.OnMouseUp = handlerFor<TMouseEvent>(p, f.name_, c, f); }},
      {"OnMouseCaptureLost",
       [](TForm& f, const Prop& p, const Class& c) {
         f.OnMouseCaptureLost = handlerFor<TNotifyEvent>(p, f.name_, c, f);
       }},
      {"OnTouch", [](TForm& f, const Prop& p, const Class& c) { f.OnTouch = handlerFor<TTouchEvent>(p, f.name_, c, f); }},
  };
  // p.name converts to the map's string_view key. An unknown name such as Cursor throws "Property
  // Cursor does not exist".
  const auto setter = setters.find(p.name);
  if (setter == setters.end()) readError(name_, p.name, "Property " + p.name + " does not exist");
  setter->second(*this, p, formClass);
}

void TForm::createComponent(const ResourceObject& object, const FormClass& formClass) {
  // TTimer is the only component class a resource may contain; any other class fails before
  // anything is created.
  if (object.className != "TTimer") throw Exception("Class " + object.className + " not found");
  const auto field = std::find_if(formClass.fields.begin(), formClass.fields.end(),
                                  [&](const PublishedField& f) { return f.name == object.name; });
  // The form class must publish a field with the same name and class, so object Timer1: TTimer
  // needs a field published as Timer1 with class TTimer.
  if (field == formClass.fields.end() || field->className != object.className)
    throw Exception("Field " + name_ + "." + object.name + " of class " + object.className + " not found");
  auto timer = std::make_unique<TTimer>(this);  // running from this moment
  // If a property throws, the unique_ptr destroys the timer, and nothing has been recorded for it.
  for (const ResourceProperty& p : object.properties) applyTimerProperty(*timer, p, object.name, formClass, *this);
  // The field is not assigned yet because the derived form is still being constructed;
  // AfterConstruction assigns it later from this pair. The raw pointer stays valid because
  // components_ keeps the timer.
  pendingFields_.emplace_back(&*field, timer.get());
  components_.push_back(std::move(timer));
}
