// The form library stand-in: resource loading by name, the message loop's
// timer deadlines on a scripted clock, event dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/egl/egl_binding.h"
#include "platform/forms/form_resource.h"
#include "platform/headless/headless_window.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_window.h"

namespace {

// A small form whose tick takes as long as the test says.
class TTestForm : public TForm {
 public:
  // Bound by name to the resource's "object Timer: TTimer" through the published field table in
  // formClass; null until a form has loaded.
  TTimer* Timer{};
  // Disables the timer for the frame, records the tick's time, then moves the scripted clock on by
  // frameUs before enabling it again. The timing tests expect the next deadline to be counted from
  // the moment the timer is enabled again, that is from the frame's end: with frameUs 45,600 and
  // Interval 10 ticks come 55,600 µs apart.
  void TimerTimer(TObject*) {
    Timer->SetEnabled(false);
    ticks.push_back(backend->nowUs());
    backend->advance(frameUs);  // the frame's drawing time
    // ticks holds at least one entry here, so stopAfter 0 never matches and the form only closes
    // on a posted Close event.
    if (ticks.size() == stopAfter) Close();
    Timer->SetEnabled(true);
  }
  // Records each key the form receives; the placement test uses this to see which windows act on
  // input.
  void FormKeyDown(TObject*, uint16_t& key, TShiftState) { keys.push_back(key); }
  void FormDblClick(TObject*) { ++doubleClicks; }
  void FormResize(TObject*) { ++resizes; }
  void FormCreate(TObject*) { created = true; }

  // formClass reads the static resource each time a form is built, so loadError can hand the
  // loader different text within one test.
  explicit TTestForm(TComponent* owner) : TForm(owner, formClass(resource)) {}

  // Describes the class to the loader: its name, resource text and the tables of published fields
  // and methods. Names in the resource are looked up in these tables, which is where errors such
  // as "Property Colour does not exist" or "method FormCreated does not exist" come from. The
  // arrays are static so they outlive each call.
  static FormClass formClass(std::string_view text) {
    static constexpr PublishedField fields[] = {publishField<&TTestForm::Timer>("Timer", "TTimer")};
    static constexpr PublishedMethod methods[] = {
        publishMethod<&TTestForm::TimerTimer>("TimerTimer"),
        publishMethod<&TTestForm::FormKeyDown>("FormKeyDown"),
        publishMethod<&TTestForm::FormCreate>("FormCreate"),
        publishMethod<&TTestForm::FormDblClick>("FormDblClick"),
        publishMethod<&TTestForm::FormResize>("FormResize"),
    };
    return {"TTestForm", text, fields, methods};
  }

  // A string_view that owns nothing, so the text it points to must outlive the form's loading;
  // string literals and kTestResource do.
  static inline std::string_view resource;
  // Static so the handlers can reach the fixture's scripted clock; set in SetUp before any form is
  // created.
  static inline HeadlessWindowBackend* backend = nullptr;
  std::vector<int64_t> ticks;
  std::vector<uint16_t> keys;
  int doubleClicks = 0;
  int resizes = 0;
  // Microseconds the clock moves on in each tick, standing for the time spent drawing.
  int64_t frameUs = 0;
  // The number of ticks after which the form closes itself; 0 means never.
  size_t stopAfter = 5;
  bool created = false;
};

// A doubled quote inside a string stands for one quote, giving the caption "It's a test".
// OldCreateOrder must be False and Interval is in milliseconds, so 10 means deadlines 10,000 µs
// apart on the microsecond clock.
constexpr std::string_view kTestResource = R"(
object Test: TTestForm
  Caption = 'It''s a test'
  OldCreateOrder = False
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  OnDblClick = FormDblClick
  OnResize = FormResize
  object Timer: TTimer
    Interval = 10
    OnTimer = TimerTimer
  end
end
)";

// Puts the application on the headless backend with an EGL pbuffer binding, so forms run on a
// scripted clock with no real window.
class FormLibrary : public ::testing::Test {
 protected:
  // Forms left over from an earlier test are destroyed so each test's form is the only one and
  // becomes the main form.
  void SetUp() override {
    usePlatform(backend, binding);
    TTestForm::backend = &backend;
    TTestForm::resource = kTestResource;
    Application->DestroyForms();
  }
  // Placement is reset because the placement test changes it; the default platform is restored
  // before the members backend and binding are destroyed.
  void TearDown() override {
    Application->DestroyForms();
    Application->SetPlacement({});
    useDefaultPlatform();
  }
  // CreateForm fills the pointer, which is passed by reference, with the new form after loading
  // its resource.
  TTestForm* create() {
    TTestForm* form = nullptr;
    Application->CreateForm(form);
    return form;
  }
  // Returns the message of the Exception thrown while loading, or "no error" when the load
  // succeeds.
  std::string loadError(std::string_view text) {
    TTestForm::resource = text;
    try {
      create();
    } catch (const Exception& e) {
      return e.Message();
    }
    return "no error";
  }

  HeadlessWindowBackend backend;
  // Declared after backend, so backend is constructed first and destroyed last, outliving the
  // binding that is given it.
  EglBinding binding{EglBinding::Target::Pbuffer, backend};
};

}  // namespace

TEST_F(FormLibrary, ResourceBindsPropertiesComponentsAndEventsByName) {
  TTestForm* form = create();
  EXPECT_TRUE(form->created) << "the create event ran after construction";
  EXPECT_EQ(form->GetText(), "It's a test");
  ASSERT_NE(form->Timer, nullptr);
  EXPECT_EQ(form->Timer->Interval(), 10u);
  EXPECT_TRUE(form->Timer->Enabled()) << "a timer runs from the moment it is loaded";
  // The first deadline is one interval, 10,000 µs, after the moment of loading.
  EXPECT_EQ(form->Timer->DueAt(), backend.nowUs() + 10'000);
}

TEST_F(FormLibrary, UnknownNamesAndUnsupportedValuesInTheResourceAreClearErrors) {
  EXPECT_EQ(loadError("object Test: TTestForm\n  Colour = clRed\nend\n"),
            "Error reading Test.Colour: Property Colour does not exist");
  EXPECT_EQ(loadError("object Test: TTestForm\n  OnCreate = FormCreated\nend\n"),
            "Error reading Test.OnCreate: The method FormCreated does not exist in TTestForm");
  EXPECT_EQ(loadError("object Test: TTestForm\n  OnKeyDown = FormCreate\nend\n"),
            "Error reading Test.OnKeyDown: The method FormCreate does not fit the event OnKeyDown");
  EXPECT_EQ(loadError("object Test: TTestForm\n  object Clock: TTimer\n  end\nend\n"),
            "Field Test.Clock of class TTimer not found");
  EXPECT_EQ(loadError("object Test: TTestForm\n  object Timer: TButton\n  end\nend\n"), "Class TButton not found");
  EXPECT_EQ(loadError("object Test: TTestForm\n  Left = 'x'\nend\n"), "Error reading Test.Left: Invalid property value");
  EXPECT_EQ(loadError("object Test: TTestForm\n  Left = 1\n"), "Form resource, line 2: missing 'end' of object Test");
  EXPECT_EQ(loadError("object Other: TOtherForm\nend\n"), "Form resource describes TOtherForm, not TTestForm");
  EXPECT_EQ(loadError("object Test: TTestForm\n  OldCreateOrder = True\nend\n"),
            "Error reading Test.OldCreateOrder: only False is supported");
  EXPECT_EQ(loadError("object Test: TTestForm\n  PixelsPerInch = 120\nend\n"),
            "Error reading Test.PixelsPerInch: only 96 is supported");
  // None of the failed loads above left a main form behind.
  EXPECT_EQ(Application->MainForm(), nullptr) << "a form that failed to load is not kept";
}

TEST_F(FormLibrary, TicksComeOneIntervalAfterTheLastFrameEnded) {
  TTestForm* form = create();
  const int64_t start = backend.nowUs();
  form->frameUs = 0;
  Application->Run();
  ASSERT_EQ(form->ticks.size(), 5u);
  // With frameUs 0 the clock only moves from deadline to deadline: ticks at +10,000, +20,000 and
  // so on up to +50,000, where stopAfter 5 closes the form and Run returns.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(form->ticks[i], start + 10'000 * static_cast<int64_t>(i + 1));
}

TEST_F(FormLibrary, ASlowFrameLowersTheRateAndNeverQueuesTicks) {
  TTestForm* form = create();
  const int64_t start = backend.nowUs();
  // Tick 1 at +10,000; the frame ends at +55,600; the next tick is due at +65,600, one interval
  // later. A fractional millisecond here shows deadlines are not rounded to milliseconds.
  form->frameUs = 45'600;  // not a whole number of milliseconds
  Application->Run();
  ASSERT_EQ(form->ticks.size(), 5u);
  EXPECT_EQ(form->ticks[0], start + 10'000);
  for (size_t i = 1; i < 5; ++i)
    EXPECT_EQ(form->ticks[i] - form->ticks[i - 1], 55'600) << "frame time plus one whole interval, never less";
}

TEST(SdlClock, ResolvesFarBelowAMillisecond) {
  // Deadlines are rounded to this clock; a millisecond clock let a tick come
  // up to a millisecond early.
  SdlWindowBackend sdl;
  const int64_t first = sdl.nowUs();
  int64_t next = first;
  while (next == first) next = sdl.nowUs();
  // Spins until the clock changes; the step it sees must be below 100 µs.
  EXPECT_LT(next - first, 100) << "one step of the clock, in microseconds";
}

TEST_F(FormLibrary, EventsAreDispatchedBetweenTicks) {
  TTestForm* form = create();
  form->stopAfter = 0;  // never closes by itself
  const int64_t start = backend.nowUs();
  WindowEvent key = makeEvent(WindowEvent::Kind::KeyDown, form->GetHandle());
  key.key = 'S';
  backend.post(key, start + 25'000);
  // The key at +25,000 falls between the ticks at +20,000 and +30,000; the close at +42,000 comes
  // after the tick at +40,000, so exactly four ticks run.
  backend.post(makeEvent(WindowEvent::Kind::Close, form->GetHandle()), start + 42'000);
  Application->Run();
  EXPECT_EQ(form->keys, (std::vector<uint16_t>{'S'}));
  EXPECT_EQ(form->ticks, (std::vector<int64_t>{start + 10'000, start + 20'000, start + 30'000, start + 40'000}));
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(form->Handle(), nullptr) << "a closed window is gone from the screen";
}

TEST(FormResource, ParsesStringsSetsAndNegativeNumbers) {
  const ResourceObject root = parseFormResource(
      "object A: TA\n  Font.Height = -11\n  Font.Style = [fsBold, fsItalic]\n  Name = 'a''b'\n  object B: TB\n  end\nend");
  EXPECT_EQ(root.name, "A");
  ASSERT_EQ(root.properties.size(), 3u);
  EXPECT_EQ(root.properties[0].name, "Font.Height");
  EXPECT_EQ(root.properties[0].value.integer, -11);
  EXPECT_EQ(root.properties[1].value.items, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(root.properties[2].value.text, "a'b");
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0].className, "TB");
  EXPECT_THROW(parseFormResource("object A: TA\n  X = 12abc\nend"), Exception);
  EXPECT_THROW(parseFormResource("object A: TA\nend\nend"), Exception);
}

TEST_F(FormLibrary, OnlyAWindowOfItsOwnActsOnInputGoesFullScreenOrShowsABox) {
  using Kind = WindowPlacement::Kind;
  // Each kind is run with a fresh main form: key and double click reach only Framed and FullScreen
  // windows, which alone go full screen and show message boxes, while resize and close reach every
  // kind.
  for (Kind kind : {Kind::Framed, Kind::FullScreen, Kind::WholeDesktop, Kind::InsideHost, Kind::OnHost}) {
    Application->DestroyForms();
    Application->SetPlacement({kind, 42});
    TTestForm* form = create();
    form->stopAfter = 0;
    HWND window = form->GetHandle();
    EXPECT_EQ(form->Placement().kind, kind) << "the main form is placed as the application was told";
    const bool ownWindow = kind == Kind::Framed || kind == Kind::FullScreen;
    WindowEvent key = makeEvent(WindowEvent::Kind::KeyDown, window);
    key.key = 'S';
    // Posted without a time, these are handled before the close posted 5,000 µs later.
    backend.post(key);
    backend.post(makeEvent(WindowEvent::Kind::DoubleClick, window));
    backend.post(makeEvent(WindowEvent::Kind::Resize, window));
    backend.post(makeEvent(WindowEvent::Kind::Close, window), backend.nowUs() + 5'000);
    form->SetFullScreen(true);
    EXPECT_EQ(form->FullScreen(), ownWindow) << static_cast<int>(kind);
    Application->Run();
    EXPECT_EQ(form->keys.size(), ownWindow ? 1u : 0u) << static_cast<int>(kind);
    EXPECT_EQ(form->doubleClicks, ownWindow ? 1 : 0) << static_cast<int>(kind);
    EXPECT_GE(form->resizes, 1) << "every window follows its size";
    EXPECT_TRUE(form->Closed()) << "every window closes";
    // Only the boxes added by this iteration's ShowException are counted, so boxes from earlier
    // kinds do not matter.
    const size_t boxes = backend.messageBoxes().size();
    Application->ShowException(Exception("a failure"));
    EXPECT_EQ(backend.messageBoxes().size() - boxes, ownWindow ? 1u : 0u) << "a screen saver shows no box";
  }
}
