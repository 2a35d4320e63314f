// The mouse and touches through the real message loop on a headless window:
// the form library hands them to the window's handlers, the gesture model
// turns the view with the times the events came at, and only a gesture's end
// rebuilds the caption.
#include <gtest/gtest.h>

#include <string>

#include "headless_viewport.h"
#include "platform/forms/runtime.h"

namespace {

using Kind = WindowEvent::Kind;

class PointerInput : public ::testing::Test {
 protected:
  void SetUp() override {
    FormatSettings = TFormatSettings{};
    start = backend().nowUs() + 100'000;
  }
  TViewPort& w() { return headless.window(); }
  HeadlessWindowBackend& backend() { return headless.backend(); }
  HWND window() { return w().GetHandle(); }
  int64_t at(int ms) const { return start + ms * int64_t{1000}; }
  // The mouse from (x, y) right by dx pixels in `ms`, a move each 10 ms,
  // released `holdMs` after the last.
  void drag(int ms0, int x, int y, int dx, int ms, int holdMs = 0) {
    backend().postMouse(window(), Kind::MouseDown, x, y, at(ms0));
    for (int t = 10; t <= ms; t += 10) backend().postMouse(window(), Kind::MouseMove, x + dx * t / ms, y, at(ms0 + t));
    backend().postMouse(window(), Kind::MouseUp, x + dx, y, at(ms0 + ms + holdMs));
  }
  // Runs the message loop (a tick each 10 ms) until a close posted at `ms`.
  void runUntil(int ms) {
    backend().post(makeEvent(Kind::Close, window()), at(ms));
    Application->Run();
  }
  static std::string rotation(const std::string& caption) {
    const size_t from = caption.find("Rotation(");
    return caption.substr(from, caption.find(')', from) + 1 - from);
  }

  ScriptedGlBinding gl;
  HeadlessViewport headless{&gl};  // 800 x 600: 0.3 degrees a pixel
  int64_t start = 0;
};

}  // namespace

TEST_F(PointerInput, ADragTurnsTheViewAndOnlyItsReleaseRebuildsTheCaption) {
  drag(0, 100, 300, 200, 100);   // 60 degrees in 100 ms, released at once: 6 a tick
  drag(300, 600, 300, -100, 100, 200);  // left, then held still before the release
  backend().postMouse(window(), Kind::MouseMove, 50, 50, at(700));  // no button: steers nothing
  runUntil(800);
  const std::vector<std::string>& captions = backend().captionsSet();
  ASSERT_EQ(captions.size(), 2u) << "one caption per gesture, none for a press or a move";
  EXPECT_EQ(rotation(captions[0]), "Rotation(0.00:6.00:0.10)") << captions[0];
  EXPECT_EQ(rotation(captions[1]), "Rotation(0.00:0.00:0.10)") << "held still, then let go";
}

TEST_F(PointerInput, TwoFingersPinchAndACancelledTouchEndsWithoutAFlick) {
  backend().postTouch(window(), TTouchAction::taDown, 3, 300, 300, at(0));
  backend().postTouch(window(), TTouchAction::taDown, 4, 400, 300, at(0));
  for (int t = 10; t <= 50; t += 10) backend().postTouch(window(), TTouchAction::taMove, 4, 400 + 2 * t, 300, at(t));
  backend().postTouch(window(), TTouchAction::taUp, 4, 500, 300, at(50));
  // The finger left behind drags on, and the system takes it away.
  backend().postTouch(window(), TTouchAction::taMove, 3, 400, 300, at(60));
  backend().postTouch(window(), TTouchAction::taCancel, 3, 400, 300, at(70));
  runUntil(200);
  const std::vector<std::string>& captions = backend().captionsSet();
  ASSERT_EQ(captions.size(), 2u) << "the pinch's end and the cancel each rebuild the caption";
  EXPECT_GT(w().view.zoomVel, 0.0f) << "spreading drifts on towards you";
  EXPECT_EQ(captions[0].find("Zoom(0.00)"), std::string::npos) << captions[0];
  EXPECT_EQ(w().view.rotYVel, 0.0f) << "a cancelled drag leaves no flick";
}
