// The form's window and its placement, caption, full screen, close request
// and event dispatch.
#include "platform/forms/form.h"

#include <cassert>

#include "platform/forms/application.h"
#include "platform/platform.h"
#include "platform/window_layer.h"

TForm::TForm(TComponent* owner, const FormClass& formClass) : TComponent(owner) { loadResource(formClass); }

TForm::~TForm() {
  // Close clears handle_ after destroying the window, so a form that was closed first is not
  // destroyed twice here.
  if (handle_) windowBackend().destroyWindow(handle_);
}

HWND TForm::GetHandle() {
  if (!handle_) {
    // The window is made on first request and from geometry_, which already holds the caption
    // SetText stored, so no caption is left pending for ShowCaption.
    handle_ = createLimitedWindow(windowBackend(), geometry_);
    captionShown_ = true;
    // An icon without rows counts as none, and the window keeps the backend's own.
    if (Application->Icon().rows) windowBackend().setIcon(handle_, Application->Icon());
  }
  return handle_;
}

TRect TForm::GetClientRect() { return windowBackend().clientRect(GetHandle()); }

double TForm::Scale() { return windowBackend().scale(GetHandle()); }

bool TForm::Showing() { return handle_ && windowBackend().isShowing(handle_); }

// Only records the caption. It reaches the window when the message loop's idle step calls
// ShowCaption once the queue is empty, so a burst of SetText calls costs one setCaption.
void TForm::SetText(const std::string& caption) {
  geometry_.caption = caption;
  captionShown_ = false;
}

void TForm::SetLink(const std::string& fragment) {
  if (handle_) windowBackend().setLink(handle_, fragment);
}

void TForm::ShowCaption() {
  // Without a window the caption stays pending. GetHandle later creates the window with it.
  if (captionShown_ || !handle_) return;
  windowBackend().setCaption(handle_, geometry_.caption);
  captionShown_ = true;
}

void TForm::SetPlacement(const WindowPlacement& placement) {
  assert(!handle_ && "SetPlacement: place the form before its window is made (before its create event)");
  geometry_.placement = placement;
}

bool TForm::FullScreen() { return handle_ && windowBackend().isFullScreen(handle_); }

void TForm::SetFullScreen(bool fullScreen) {
  // Does nothing without a window, where the placement forbids full screen, or when the window is
  // already in the state asked for.
  if (!handle_ || !canGoFullScreen(geometry_.placement) || FullScreen() == fullScreen) return;
  windowBackend().setFullScreen(handle_, fullScreen);
}

// A second call returns at once. OnClose may set caNone to keep the form open; any other action
// closes it, and Show then does nothing.
void TForm::Close() {
  if (closed_) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  if (action == TCloseAction::caNone) return;
  closed_ = true;
  if (handle_) windowBackend().destroyWindow(handle_);
  handle_ = nullptr;
}

void TForm::AfterConstruction() {
  // Runs after the whole constructor, as CreateForm orders it, so each field is assigned once the
  // form is fully built.
  for (const auto& [field, component] : pendingFields_) field->assign(*this, component);
  pendingFields_.clear();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::Show() {
  if (!closed_) windowBackend().showWindow(GetHandle());
}

void TForm::HandleEvent(const WindowEvent& event) {
  using Kind = WindowEvent::Kind;
  // A screen saver's window acts on no key, wheel or click.
  if (!takesInput(geometry_.placement) && event.kind != Kind::Resize && event.kind != Kind::Close) return;
  switch (event.kind) {
    case WindowEvent::Kind::Resize:
      if (OnResize) OnResize(this);
      break;
    case WindowEvent::Kind::KeyDown:
      if (OnKeyDown) {
        // The handler takes the key by reference and may change it, so it gets a copy rather than
        // the const event's field.
        uint16_t key = event.key;
        OnKeyDown(this, key, event.shift);
      }
      break;
    case WindowEvent::Kind::MouseWheel:
      if (OnMouseWheel) {
        // Whatever the handler reports in handled is not read afterwards.
        bool handled = false;
        OnMouseWheel(this, event.shift, event.wheelDelta, event.mousePos, handled);
      }
      break;
    case WindowEvent::Kind::MouseDown:
    case WindowEvent::Kind::MouseMove:
    case WindowEvent::Kind::MouseUp:
    case WindowEvent::Kind::MouseCaptureLost:
    case WindowEvent::Kind::Touch:
      handlePointer(event);
      break;
    case WindowEvent::Kind::DoubleClick:
      if (OnDblClick) OnDblClick(this);
      break;
    case WindowEvent::Kind::Close:
      Close();
      break;
    case WindowEvent::Kind::Nothing:
      break;
  }
}

void TForm::handlePointer(const WindowEvent& event) {
  const int32_t x = event.mousePos.x, y = event.mousePos.y;
  switch (event.kind) {
    case WindowEvent::Kind::MouseDown:
      if (OnMouseDown) OnMouseDown(this, event.button, event.shift, x, y);
      break;
    case WindowEvent::Kind::MouseMove:
      if (OnMouseMove) OnMouseMove(this, event.shift, x, y);
      break;
    case WindowEvent::Kind::MouseUp:
      if (OnMouseUp) OnMouseUp(this, event.button, event.shift, x, y);
      break;
    case WindowEvent::Kind::MouseCaptureLost:
      if (OnMouseCaptureLost) OnMouseCaptureLost(this);
      break;
    case WindowEvent::Kind::Touch:
      if (OnTouch) OnTouch(this, event.touch, event.touchAction);
      break;
    // Only pointer kinds are sent here; any other kind is ignored.
    default:
      break;
  }
}
