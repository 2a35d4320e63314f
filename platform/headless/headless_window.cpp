// The headless backend's windows, clock and event queue.
#include "platform/headless/headless_window.h"

#include <algorithm>

namespace {

// The state behind a headless HWND; createWindow allocates it and destroyWindow deletes it.
struct HeadlessWindow final : NativeWindow {
  std::string caption;
  TRect client;
  int32_t largest = 0;  // 0: no limit
  bool visible = false;
  bool minimized = false;
  bool fullScreen = false;
  TRect framed;  // the client area a full-screen window comes back to
};

HeadlessWindow& headless(HWND window) { return *static_cast<HeadlessWindow*>(window); }

// Caps a side at largest when a limit is set: limited(1920, 1024) is 1024, and limited(800, 0) is
// 800.
int32_t limited(int32_t side, int32_t largest) { return largest > 0 ? std::min(side, largest) : side; }

}  // namespace

HWND HeadlessWindowBackend::createWindow(const WindowGeometry& geometry) {
  auto window = new HeadlessWindow;
  window->caption = geometry.caption;
  // The client size comes from the backend's settings, not from geometry; only the caption is
  // taken from geometry.
  window->client = {0, 0, clientWidth_, clientHeight_};
  // The newest window receives the Close that waitEvents makes up when nothing is left to do.
  last_ = window;
  ++live_;
  return window;
}

void HeadlessWindowBackend::limitClientSize(HWND window, int32_t largest) {
  HeadlessWindow& w = headless(window);
  w.largest = largest;
  // Applies the limit to the current size at once, so it can only shrink the client area, never
  // grow it.
  w.client = {0, 0, limited(w.client.right, largest), limited(w.client.bottom, largest)};
}

void HeadlessWindowBackend::destroyWindow(HWND window) {
  if (!window) return;
  delete &headless(window);
  if (last_ == window) last_ = nullptr;
  --live_;
}

void HeadlessWindowBackend::showWindow(HWND window) { headless(window).visible = true; }

void HeadlessWindowBackend::setCaption(HWND window, const std::string& caption) {
  headless(window).caption = caption;
  captionsSet_.push_back(caption);
}

void HeadlessWindowBackend::setIcon(HWND, const IconImage&) {}

TRect HeadlessWindowBackend::clientRect(HWND window) { return headless(window).client; }

void HeadlessWindowBackend::setFullScreen(HWND window, bool fullScreen) {
  HeadlessWindow& w = headless(window);
  // Setting the current state again changes nothing and posts no Resize.
  if (w.fullScreen == fullScreen) return;
  w.fullScreen = fullScreen;
  if (fullScreen) w.framed = w.client;
  // Going full screen saves the client area and takes the screen, capped by the limit: a 1920 by
  // 1080 screen with limit 1024 gives 1024 by 1024. Leaving full screen restores the saved area.
  w.client = fullScreen ? TRect{0, 0, limited(screenWidth_, w.largest), limited(screenHeight_, w.largest)} : w.framed;
  post(makeEvent(WindowEvent::Kind::Resize, window));
}

bool HeadlessWindowBackend::isFullScreen(HWND window) { return headless(window).fullScreen; }

// Headless windows have no screen to be hidden from: they draw, as the
// snapshot tool needs, until minimised.
bool HeadlessWindowBackend::isShowing(HWND window) { return !headless(window).minimized; }

void HeadlessWindowBackend::setMinimized(HWND window, bool minimized) { headless(window).minimized = minimized; }

bool HeadlessWindowBackend::waitEvents(int64_t timeoutUs, std::vector<WindowEvent>& events) {
  // Time here is simulated, and a negative timeout waits for ever. If the first event is due
  // within the wait, the clock jumps to it and every event due by then is delivered. At now 1000
  // with timeout 500, an event at 1200 comes out with now set to 1200.
  if (!events_.empty() && (timeoutUs < 0 || events_.front().first <= now_ + timeoutUs)) {
    now_ = std::max(now_, events_.front().first);
    while (!events_.empty() && events_.front().first <= now_) {
      events.push_back(events_.front().second);
      events_.pop_front();
    }
    return true;
  }
  if (timeoutUs < 0) {
    // An empty queue and an endless wait would block for ever, so a Close for the newest window
    // ends the run instead.
    events.push_back(makeEvent(WindowEvent::Kind::Close, last_));
    return true;
  }
  // When nothing is due in time, the clock advances by the whole timeout, e.g. from 1000 to 1500
  // when the next event is at 1600.
  now_ += timeoutUs;
  return false;
}

bool HeadlessWindowBackend::showMessageBox(const std::string& text, const std::string& caption) {
  boxes_.push_back({text, caption});
  return true;
}

void HeadlessWindowBackend::post(const WindowEvent& event, int64_t atUs) {
  // upper_bound keeps the queue sorted by time, and events posted for the same time come out in
  // the order they were posted.
  auto later = std::upper_bound(events_.begin(), events_.end(), atUs,
                                [](int64_t t, const auto& queued) { return t < queued.first; });
  events_.insert(later, {atUs, event});
}

void HeadlessWindowBackend::postMouse(HWND window, WindowEvent::Kind kind, int32_t x, int32_t y, int64_t atUs) {
  if (kind == WindowEvent::Kind::MouseDown || kind == WindowEvent::Kind::MouseUp)
    leftDown_ = kind == WindowEvent::Kind::MouseDown;
  WindowEvent event = makeEvent(kind, window);
  event.button = TMouseButton::mbLeft;
  event.shift = leftDown_ ? ssLeft : 0;
  event.mousePos = {x, y};
  post(event, atUs);
}

void HeadlessWindowBackend::postTouch(HWND window, TTouchAction action, int64_t id, double x, double y,
                                      int64_t atUs) {
  WindowEvent event = makeEvent(WindowEvent::Kind::Touch, window);
  event.touch = {id, x, y};
  event.touchAction = action;
  post(event, atUs);
}

void HeadlessWindowBackend::resizeClient(HWND window, int32_t width, int32_t height) {
  HeadlessWindow& w = headless(window);
  // Clamped to the window's limit like every other resize, and then a Resize event is queued.
  w.client = {0, 0, limited(width, w.largest), limited(height, w.largest)};
  post(makeEvent(WindowEvent::Kind::Resize, window));
}

std::string HeadlessWindowBackend::caption(HWND window) const { return headless(window).caption; }

bool HeadlessWindowBackend::visible(HWND window) const { return headless(window).visible; }
