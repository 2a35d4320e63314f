// Window-layer decisions that do not need a screen: the order events are
// taken in, the wheel's step, the time of input and a release that never
// came, double clicks, where the window goes on a small work area,
// which GL config fits the window, and the reason kept when no device
// context could be had.
#include <gtest/gtest.h>

#include "platform/egl/egl_binding.h"
#include "platform/egl/pixel_format_match.h"
#include "platform/glx/glx_binding.h"
#include "platform/headless/headless_window.h"
#include "platform/linux/linux_gl_binding.h"
#include "platform/window_layer.h"
#include "platform/window_placement.h"

namespace {

// Builds a KeyDown event carrying the given code, so queued events can be told apart by the order
// they come out in.
WindowEvent key(uint16_t code) {
  WindowEvent event = makeEvent(WindowEvent::Kind::KeyDown);
  event.key = code;
  return event;
}

// Builds a wheel event from a raw notch count; the queue turns that count into wheelDelta.
WindowEvent wheel(double notches) {
  WindowEvent event = makeEvent(WindowEvent::Kind::MouseWheel);
  event.wheelNotches = notches;
  return event;
}

}  // namespace

TEST(EventQueue, ACloseGoesAheadOfWhatWaitsAndTheRestKeepsItsOrder) {
  HeadlessWindowBackend backend;
  EventQueue queue;
  backend.post(key('A'));
  backend.post(key('B'));
  backend.post(makeEvent(WindowEvent::Kind::Close));
  backend.post(key('C'));
  std::vector<WindowEvent::Kind> kinds;
  std::vector<uint16_t> keys;
  WindowEvent event;
  // A timeout of 0 makes take return false once nothing waits, which ends the loop after the four
  // posted events.
  while (queue.take(backend, 0, event)) {
    kinds.push_back(event.kind);
    if (event.kind == WindowEvent::Kind::KeyDown) keys.push_back(event.key);
  }
  ASSERT_EQ(kinds.size(), 4u);
  // The close was posted third but is taken first, while A, B and C keep the order they were
  // posted in.
  EXPECT_EQ(kinds.front(), WindowEvent::Kind::Close);
  EXPECT_EQ(keys, (std::vector<uint16_t>{'A', 'B', 'C'}));

  // A close that arrives while earlier events are still handed out goes ahead of them too.
  backend.post(key('D'));
  backend.post(key('E'));
  ASSERT_TRUE(queue.take(backend, 0, event));
  EXPECT_EQ(event.key, 'D');
  // This close is posted after D has been taken but while E still waits, and it is still handed
  // out before E.
  backend.post(makeEvent(WindowEvent::Kind::Close));
  ASSERT_TRUE(queue.take(backend, 0, event));
  EXPECT_EQ(event.kind, WindowEvent::Kind::Close);
}

TEST(EventQueue, AWheelTurnComesIn120thsOfANotchAndNeverAsZero) {
  HeadlessWindowBackend backend;
  EventQueue queue;
  std::vector<int32_t> deltas;
  for (double notches : {1.0, -2.0, 0.25, 0.001, -0.001, 8.0}) backend.post(wheel(notches));
  WindowEvent event;
  while (queue.take(backend, 0, event)) deltas.push_back(event.wheelDelta);
  // One notch is 120 units, so 0.25 gives 30 and 8 gives 960. 0.001 would round to 0 but comes out
  // as 1, and -0.001 as -1, keeping the direction of even a tiny turn.
  EXPECT_EQ(deltas, (std::vector<int32_t>{120, -240, 30, 1, -1, 960}));
}

TEST(EventQueue, UntimedInputIsTimedAsItArrivesAndAReleaseThatNeverCameEndsThePress) {
  using Kind = WindowEvent::Kind;
  HeadlessWindowBackend backend;
  EventQueue queue;
  HWND window = backend.createWindow({});
  // The last argument is the time the backend delivers the event. An event without its own timeUs
  // is stamped with that arrival time.
  backend.postMouse(window, Kind::MouseDown, 10, 10, 5'000);
  WindowEvent timed = makeEvent(Kind::MouseMove, window);
  timed.shift = ssLeft;
  timed.timeUs = 1'234;  // the window system's own time for it
  backend.post(timed, 7'000);
  // Another program took the pointer and the release: the next move comes
  // without the button, twice.
  backend.post(makeEvent(Kind::MouseMove, window), 9'000);
  backend.post(makeEvent(Kind::MouseMove, window), 11'000);
  std::vector<std::pair<Kind, int64_t>> taken;
  WindowEvent event;
  while (queue.take(backend, 100'000, event)) taken.emplace_back(event.kind, event.timeUs);
  EXPECT_EQ(taken, (std::vector<std::pair<Kind, int64_t>>{{Kind::MouseDown, 5'000},
                                                          {Kind::MouseMove, 1'234},
                                                          {Kind::MouseCaptureLost, 9'000},
                                                          {Kind::MouseMove, 9'000},
                                                          {Kind::MouseMove, 11'000}}));
  backend.destroyWindow(window);
}

TEST(WindowPlacement, StoredGeometryStaysWhereTheWorkAreaHoldsIt) {
  const ScreenRect stored{172, 170, 823, 740};
  // 172 + 823 = 995 and 170 + 740 = 910, so a work area of 995 by 910 holds the frame exactly.
  EXPECT_EQ(fitIntoWorkArea(stored, {0, 0, 1280, 1024}), stored);
  EXPECT_EQ(fitIntoWorkArea(stored, {0, 0, 995, 910}), stored) << "an exact fit is a fit";
  EXPECT_EQ(fitIntoWorkArea(stored, {}), stored) << "an unknown work area changes nothing";
}

TEST(WindowPlacement, TooSmallWorkAreaMovesTheFrameInsideThenShrinksIt) {
  const ScreenRect stored{172, 170, 823, 740};
  EXPECT_EQ(fitIntoWorkArea(stored, {0, 0, 800, 600}), (ScreenRect{0, 0, 800, 600}));
  EXPECT_EQ(fitIntoWorkArea(stored, {0, 0, 320, 240}), (ScreenRect{0, 0, 320, 240}));
  // 1024 holds 172 + 823 = 995, but 768 does not hold 170 + 740 = 910. The top therefore moves to
  // 768 - 740 = 28, and the size stays.
  EXPECT_EQ(fitIntoWorkArea(stored, {0, 0, 1024, 768}), (ScreenRect{172, 28, 823, 740}))
      << "only moved up: the size fits";
  // 740 does not fit in 738. The top is first moved down to the area's top of 30, then the height
  // is cut to 738; the width fits from 172 and is kept.
  EXPECT_EQ(fitIntoWorkArea(stored, {0, 30, 1280, 738}), (ScreenRect{172, 30, 823, 738}))
      << "below a top panel, moved then shrunk";
}

namespace {

// A double-buffered window format asking for 24 colour bits and 16 depth bits, shared by the tests
// below.
PIXELFORMATDESCRIPTOR windowRequest() {
  PIXELFORMATDESCRIPTOR request{};
  request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  request.cColorBits = 24;
  request.cDepthBits = 16;
  return request;
}

}  // namespace

TEST(PixelFormatMatch, OnlyConfigsOfTheWindowsVisualAndTheClosestFirst) {
  const std::vector<ConfigTraits> configs = {
      {8, 8, 8, 8, 24, 8, 0x22},  // 32-bit visual
      {8, 8, 8, 0, 24, 8, 0x21},
      {8, 8, 8, 0, 16, 0, 0x21},
      {5, 6, 5, 0, 16, 0, 0x30},  // a 16-bit screen's visual
      {5, 6, 5, 0, 0, 0, 0x30},
      {10, 10, 10, 2, 16, 0, 0x21},
  };
  // The results are indices into configs. Only the rows whose last value is the visual asked for,
  // 0x21 here, are kept: rows 1, 2 and 5, with row 2 ranked closest to the request.
  EXPECT_EQ(rankConfigs(configs, windowRequest(), 0x21), (std::vector<int>{2, 1, 5}));
  EXPECT_EQ(rankConfigs(configs, windowRequest(), 0x30), (std::vector<int>{3, 4}))
      << "fewer colour bits than asked are taken when the screen has no more";
  // No row carries 0x99, so nothing is returned.
  EXPECT_TRUE(rankConfigs(configs, windowRequest(), 0x99).empty()) << "an 8-bit screen's visual";
  // A visual of 0 lifts the visual filter, and row 2 still ranks first among all six rows.
  EXPECT_EQ(rankConfigs(configs, windowRequest(), 0).front(), 2) << "headless: any visual";
}

TEST(GlBindings, AFailedDeviceContextKeepsItsReasonThroughTheNextSteps) {
  HeadlessWindowBackend backend;  // a window with no native window behind it
  EglBinding egl(EglBinding::Target::Window, backend);
  GlxBinding glx(backend);
  LinuxGlBinding either(backend);  // neither X11 nor Wayland: EGL's turn
  const std::pair<GlBinding*, std::string> cases[] = {
      {&egl, "EGL: the window has no X11 or Wayland window to draw into"},
      {&glx, "GLX: the window has no X11 window to draw into"},
      {&either, "EGL: the window has no X11 or Wayland window to draw into"}};
  HWND window = backend.createWindow({});
  // Each binding must fail getDC, and the nulls passed on to the next two steps must not replace
  // that first reason: after createContext, lastError still names the device-context failure.
  for (const auto& [binding, reason] : cases) {
    EXPECT_EQ(binding->getDC(window), nullptr);
    const PIXELFORMATDESCRIPTOR request = windowRequest();
    EXPECT_EQ(binding->choosePixelFormat(nullptr, request), 0);
    EXPECT_EQ(binding->createContext(nullptr), nullptr);
    EXPECT_EQ(binding->lastError(), reason);
  }
  backend.destroyWindow(window);
}

TEST(DoubleClickCounter, EverySecondPressOfARunCloseInTimeAndPlaceIsADoubleClick) {
  DoubleClickCounter counter;
  constexpr int64_t ms = 1000;
  // Only the second press of each run counts as a double click. From 240 ms to 740 ms + 1 µs is
  // just over 500 ms, while the next gap is 499.999 ms, so the time limit lies at 500 ms. A
  // 33-pixel move breaks the run and a 32-pixel one does not.
  const struct {
    int64_t timeUs;
    TPoint pos;
    bool doubleClick;
    const char* what;
  } presses[] = {
      {0, {100, 100}, false, "the first press"},
      {80 * ms, {102, 99}, true, "a second press, 80 ms later and 2 pixels off"},
      {160 * ms, {100, 100}, false, "the third press of the run"},
      {240 * ms, {100, 100}, true, "the fourth"},
      {740 * ms + 1, {100, 100}, false, "just over the double-click time later"},
      {1240 * ms, {100, 100}, true, "just within it"},
      {1300 * ms, {100, 100}, false, "a third press"},
      {1350 * ms, {133, 100}, false, "33 pixels away"},
      {1400 * ms, {133, 132}, true, "32 pixels away"},
      {1390 * ms, {133, 132}, false, "a press stamped before the last"},
  };
  for (const auto& p : presses) EXPECT_EQ(counter.press(p.timeUs, p.pos), p.doubleClick) << p.what;
}

TEST(SaverPointerWatch, JitterAroundWhereThePointerWasFirstSeenKeepsTheSaverAMovementEndsIt) {
  SaverPointerWatch watch;
  // The first position seen becomes the anchor and never counts as a movement.
  EXPECT_FALSE(watch.movedAway({640, 512})) << "where the pointer stands as the saver appears";
  for (TPoint jitter : {TPoint{643, 509}, TPoint{636, 516}, TPoint{640, 512}})
    EXPECT_FALSE(watch.movedAway(jitter)) << jitter.x << "," << jitter.y;
  // Offsets of up to 4 pixels on each axis from the anchor are jitter; 5 pixels in any direction
  // ends the saver, including a move to negative coordinates.
  EXPECT_TRUE(watch.movedAway({640, 517})) << "five pixels down";
  SaverPointerWatch other;
  other.movedAway({0, 0});
  EXPECT_TRUE(other.movedAway({-5, 0})) << "five pixels left";
}
