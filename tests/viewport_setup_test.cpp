// The window's start-up and shut-down against a scripted GL binding: both
// pixel-format failures, context failures, and the close handler's null tests.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "headless_viewport.h"

// The constructor alone runs the whole GL set-up, and it succeeds here: the call list has no
// release or delete, no message box appears, and renderingReady is set.
TEST(ViewportSetUp, ConstructionLoadsTheResourceAndGeneratesBeforeCreate) {
  ScriptedGlBinding gl;
  HeadlessViewport headless(&gl);
  TViewPort& w = headless.window();
  EXPECT_EQ(mainWindow, &w);
  EXPECT_EQ(w.Name(), "ViewPort");
  EXPECT_EQ(w.GetText(), "Galaxy");
  EXPECT_EQ(w.Geometry().left, 172);
  EXPECT_EQ(w.Geometry().top, 170);
  EXPECT_EQ(w.Geometry().width, 823);
  EXPECT_EQ(w.Geometry().height, 740);
  ASSERT_NE(w.Timer, nullptr) << "the resource load must fill the published Timer field";
  EXPECT_EQ(w.Timer->Interval(), 10u);
  EXPECT_TRUE(w.Timer->Enabled());
  EXPECT_EQ(w.galaxy.count, 20200);
  EXPECT_EQ(w.savedCount, 0);
  // The order is required by WGL: a format must be set on the device context before a context can
  // be created for it, and that context must be made current before anything is drawn.
  EXPECT_EQ(gl.calls, (std::vector<std::string>{"GetDC", "ChoosePixelFormat", "SetPixelFormat",
                                                "wglCreateContext", "wglMakeCurrent"}));
  EXPECT_TRUE(w.renderingReady);
  EXPECT_TRUE(headless.backend().messageBoxes().empty());
}

TEST(ViewportSetUp, NoPixelFormatShowsOneBoxAndClosesWithoutAContext) {
  ScriptedGlBinding gl;
  // Zero is ChoosePixelFormat's failure value, so set-up stops at that step. The counts below show
  // that every later step is skipped, the device context is released once, and no delete is
  // attempted for a context that was never made.
  gl.chooseResult = 0;
  HeadlessViewport headless(&gl);
  TViewPort& w = headless.window();
  ASSERT_EQ(headless.backend().messageBoxes().size(), 1u);
  EXPECT_EQ(headless.backend().messageBoxes()[0].text, "ChoosePixelFormat failed");
  EXPECT_EQ(headless.backend().messageBoxes()[0].caption, "Error");
  EXPECT_EQ(gl.count("SetPixelFormat"), 0);
  EXPECT_EQ(gl.count("wglCreateContext"), 0) << "no context on a released device context";
  EXPECT_EQ(gl.count("ReleaseDC"), 1);
  EXPECT_EQ(gl.count("wglDeleteContext"), 0) << "FormClose skips the null context";
  EXPECT_TRUE(w.Closed());
  EXPECT_FALSE(w.Timer->Enabled());
  EXPECT_TRUE(w.setupFailed);

  Application->Run();  // returns at once: the main window has closed
  EXPECT_EQ(gl.count("SwapBuffers"), 0) << "no tick may draw without a context";
}

TEST(ViewportSetUp, PixelFormatThatCannotBeSetShowsItsOwnBox) {
  ScriptedGlBinding gl;
  // Each failing step puts its own name in the box text, so the message tells which call stopped
  // the set-up.
  gl.setResult = false;
  HeadlessViewport headless(&gl);
  ASSERT_EQ(headless.backend().messageBoxes().size(), 1u);
  EXPECT_EQ(headless.backend().messageBoxes()[0].text, "SetPixelFormat failed");
  EXPECT_EQ(headless.backend().messageBoxes()[0].caption, "Error");
  EXPECT_EQ(gl.count("wglCreateContext"), 0);
  EXPECT_TRUE(headless.window().Closed());
}

TEST(ViewportSetUp, ContextFailuresAreReportedInsteadOfLeavingABlackWindow) {
  ScriptedGlBinding gl;
  // This time the context itself cannot be made. There is none to delete, but the device context
  // taken before it must still be released.
  gl.createSucceeds = false;
  HeadlessViewport headless(&gl);
  ASSERT_EQ(headless.backend().messageBoxes().size(), 1u);
  EXPECT_EQ(headless.backend().messageBoxes()[0].text, "wglCreateContext failed");
  EXPECT_TRUE(headless.window().Closed());
  EXPECT_TRUE(headless.window().setupFailed);
  EXPECT_EQ(gl.count("wglDeleteContext"), 0);
  EXPECT_EQ(gl.count("ReleaseDC"), 1);

  ScriptedGlBinding gl2;
  // In this case the context exists before wglMakeCurrent fails, so the clean-up has to delete it
  // exactly once.
  gl2.makeCurrentResult = false;
  HeadlessViewport second(&gl2);
  ASSERT_EQ(second.backend().messageBoxes().size(), 1u);
  EXPECT_EQ(second.backend().messageBoxes()[0].text, "wglMakeCurrent failed");
  EXPECT_EQ(gl2.count("wglDeleteContext"), 1) << "the context that was made is given back";
}

TEST(ViewportSetUp, CloseStopsTheTimerThenDeletesAndReleasesInOrder) {
  ScriptedGlBinding gl;
  HeadlessViewport headless(&gl);
  TViewPort& w = headless.window();
  // The start-up calls are cleared so that only the close handler's own calls are compared.
  gl.calls.clear();
  w.Close();
  // The context is deleted before the device context it was made on is released.
  EXPECT_EQ(gl.calls, (std::vector<std::string>{"wglDeleteContext", "ReleaseDC"}));
  EXPECT_FALSE(w.Timer->Enabled());

  // Null handles: nothing to delete or release, the timer still stops.
  w.glContext = nullptr;
  w.deviceContext = nullptr;
  // The timer is turned on again, so that the check below shows FormClose itself disables it, and
  // not the earlier Close.
  w.Timer->SetEnabled(true);
  gl.calls.clear();
  TCloseAction action = TCloseAction::caHide;
  w.FormClose(&w, action);
  EXPECT_TRUE(gl.calls.empty());
  EXPECT_FALSE(w.Timer->Enabled());
}

TEST(ViewportSetUp, ClosingWhileTurningHandlesNoFurtherTick) {
  ScriptedGlBinding gl;
  HeadlessViewport headless(&gl);
  TViewPort& w = headless.window();
  HeadlessWindowBackend& backend = headless.backend();
  // The close is due 55 ms ahead on the headless clock. With the 10 ms timer that leaves room for
  // four or five frames, depending on where the first tick falls, and the bounds below accept
  // either count.
  backend.post(makeEvent(WindowEvent::Kind::Close, w.Handle()), backend.nowUs() + 55'000);
  Application->Run();
  EXPECT_TRUE(w.Closed());
  const int frames = gl.count("SwapBuffers");
  EXPECT_GE(frames, 4);
  EXPECT_LE(frames, 5);
  // Nothing after the close: the delete and release are the last calls.
  EXPECT_EQ(gl.calls.back(), "ReleaseDC");
  EXPECT_EQ(gl.calls[gl.calls.size() - 2], "wglDeleteContext");
}

TEST(ViewportSetUp, AResizeBeforeTheContextExistsTouchesNoGlState) {
  // A context of the test's own is current; the failed window must not touch it.
  HeadlessWindowBackend backend;
  // The test makes a real pbuffer context of its own, so the GL state it sets up can be read back
  // afterwards.
  EglBinding egl(EglBinding::Target::Pbuffer, backend);
  usePlatform(backend, egl);
  HWND native = backend.createWindow({});
  HDC dc = GetDC(native);
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  pfd.cColorBits = 24;
  ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
  HGLRC context = wglCreateContext(dc);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  // These values mark the current context; if the failed window's resize handler reached GL, it
  // would overwrite them.
  glViewport(1, 2, 3, 4);

  ScriptedGlBinding gl;
  // With no pixel format, the window never owns a context when FormResize runs. The inner block
  // destroys the window before the viewport is read.
  gl.chooseResult = 0;
  {
    HeadlessViewport headless(&gl);
    headless.window().FormResize(&headless.window());
  }
  std::array<GLint, 4> vp{};
  glGetIntegerv(GL_VIEWPORT, vp.data());
  EXPECT_EQ(vp, (std::array<GLint, 4>{1, 2, 3, 4}));

  // The platform is installed again so that the delete and release go through the EGL binding that
  // made these handles.
  usePlatform(backend, egl);
  wglDeleteContext(context);
  ReleaseDC(native, dc);
  backend.destroyWindow(native);
  useDefaultPlatform();
}

TEST(ViewportSetUp, MinimisedTheCameraMovesOnButNothingIsDrawn) {
  ScriptedGlBinding shownGl, minimisedGl;
  HeadlessViewport shown(&shownGl);
  // A reference run of 60 ticks on a shown window gives the view the camera should reach.
  const ViewState shownView = [&] {
    for (int tick = 0; tick < 60; ++tick) shown.window().TimerTimer(&shown.window());
    return shown.window().view;
  }();
  HeadlessViewport minimised(&minimisedGl);
  TViewPort& w = minimised.window();
  minimised.backend().setMinimized(w.Handle(), true);
  // The 50 minimised ticks plus the 10 shown ticks below make the same 60. The views can then
  // match byte for byte only if minimised ticks still advance the camera.
  for (int tick = 0; tick < 50; ++tick) w.TimerTimer(&w);
  EXPECT_EQ(minimisedGl.count("SwapBuffers"), 0) << "a minimised window draws nothing";
  EXPECT_TRUE(w.Timer->Enabled()) << "the ticks go on";
  minimised.backend().setMinimized(w.Handle(), false);
  for (int tick = 0; tick < 10; ++tick) w.TimerTimer(&w);
  EXPECT_EQ(minimisedGl.count("SwapBuffers"), 10);
  EXPECT_EQ(std::memcmp(&shownView, &w.view, sizeof(ViewState)), 0)
      << "back on screen, the view is the one it would have had: rotZ " << w.view.rotZ << ", not " << shownView.rotZ;
}

namespace {

// The message loop for 10.135 s with the window minimised or not, then a
// restore as a window system reports it (a resize) and 100 ms more. The
// headless clock makes the ticks exactly 10 ms apart.
struct RestoredRun {
  ViewState view{};
  // The number of timer ticks, drawn or not, that came before the restore fired.
  int ticksBeforeRestore = 0;
  // The SwapBuffers calls made after the restore, found as the difference from the count taken in
  // the restore handler.
  int framesAfterRestore = 0;
};

RestoredRun runAndRestore(bool minimised) {
  ScriptedGlBinding gl;
  HeadlessViewport headless(&gl);
  TViewPort& w = headless.window();
  HeadlessWindowBackend& backend = headless.backend();
  backend.setMinimized(w.Handle(), minimised);
  RestoredRun run;
  int ticks = 0, framesBefore = 0;
  const TNotifyEvent tick = w.Timer->OnTimer;
  // The form's own handler is wrapped so that every tick is counted before it runs.
  w.Timer->OnTimer = [&](TObject* sender) { ++ticks, tick(sender); };
  // A second timer with no owner fires after 10,135 ms and disables itself first, so the restore
  // happens only once.
  TTimer restore(nullptr);
  restore.SetInterval(10'135);
  restore.OnTimer = [&](TObject*) {
    restore.SetEnabled(false);
    run.ticksBeforeRestore = ticks;
    framesBefore = gl.count("SwapBuffers");
    backend.setMinimized(w.Handle(), false);
    // The resize is posted at once, ahead of the close 100 ms later; at 10 ms a tick, about ten
    // frames fit between them.
    backend.post(makeEvent(WindowEvent::Kind::Resize, w.Handle()));
    backend.post(makeEvent(WindowEvent::Kind::Close, w.Handle()), backend.nowUs() + 100'000);
  };
  Application->Run();
  run.view = w.view;
  run.framesAfterRestore = gl.count("SwapBuffers") - framesBefore;
  return run;
}

// The camera steps from the start view to `view`, up to `most`; -1 if never.
int stepsTo(const ViewState& view, int most) {
  // Starts from the initial view and compares the whole ViewState before each advanceCamera, so
  // step counts 0 through most are all tried, and only an exact match counts.
  ViewState at{};
  setInitialViewState(at);
  for (int steps = 0; steps <= most; ++steps, advanceCamera(at))
    if (std::memcmp(&at, &view, sizeof at) == 0) return steps;
  return -1;
}

}  // namespace

TEST(ViewportSetUp, MinimisedForLongTheTimerSleepsYetTheCameraKeepsItsPace) {
  const RestoredRun shown = runAndRestore(false);
  const RestoredRun minimised = runAndRestore(true);
  std::printf("ticks in 10.135 s: shown %d, minimised %d\n", shown.ticksBeforeRestore, minimised.ticksBeforeRestore);
  // A shown run at 10 ms gives about 1013 ticks. Minimised, fewer than a quarter of those may
  // come.
  EXPECT_LT(minimised.ticksBeforeRestore, shown.ticksBeforeRestore / 4) << "minimised, the timer sleeps";
  // The restore must bring drawing back at once: the minimised run may have at most one frame
  // fewer than the shown run in the 100 ms after it.
  EXPECT_GE(minimised.framesAfterRestore, shown.framesAfterRestore - 1) << "a restore wakes it at once";
  // 1200 leaves headroom above the roughly 1023 steps that 10.235 s gives at 10 ms a step.
  const int shownSteps = stepsTo(shown.view, 1200), minimisedSteps = stepsTo(minimised.view, 1200);
  EXPECT_GT(shownSteps, 1000);
  // The minimised timer fired far fewer times, yet the camera must have taken the same number of
  // steps, within one. The step count therefore follows the elapsed time, not the ticks.
  EXPECT_NEAR(minimisedSteps, shownSteps, 1) << "the ticks slept through move the camera all the same";
}
