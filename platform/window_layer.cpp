// The window layer's rules: the size limit, the close that goes first, the
// wheel's step, the time of untimed input and the release that never came,
// whose input a window takes and when a screen saver ends.
#include "platform/window_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

HWND createLimitedWindow(WindowBackend& backend, const WindowGeometry& geometry) {
  HWND window = backend.createWindow(geometry);
  backend.limitClientSize(window, kLargestClientSide);
  return window;
}

int32_t wheelDeltaOf(double notches) {
  if (!(notches != 0.0) || !std::isfinite(notches)) return 0;
  const double delta = std::clamp(std::round(notches * kWheelDelta), -1e9, 1e9);
  if (delta == 0.0) return notches > 0.0 ? 1 : -1;
  return static_cast<int32_t>(delta);
}

bool takesInput(const WindowPlacement& placement) { return canGoFullScreen(placement); }

bool canGoFullScreen(const WindowPlacement& placement) {
  using Kind = WindowPlacement::Kind;
  return placement.kind == Kind::Framed || placement.kind == Kind::FullScreen;
}

bool SaverPointerWatch::movedAway(TPoint screenPos) {
  if (!first_) first_ = screenPos;
  const int64_t dx = int64_t{screenPos.x} - first_->x;
  const int64_t dy = int64_t{screenPos.y} - first_->y;
  return std::max(std::abs(dx), std::abs(dy)) > kJitterPixels;
}

bool DoubleClickCounter::press(int64_t timeUs, TPoint pos) {
  const bool continues = run_ > 0 && timeUs >= lastUs_ && timeUs - lastUs_ <= kTimeUs &&
                         std::abs(int64_t{pos.x} - last_.x) <= kDistancePixels &&
                         std::abs(int64_t{pos.y} - last_.y) <= kDistancePixels;
  run_ = continues ? run_ + 1 : 1;
  lastUs_ = timeUs;
  last_ = pos;
  return run_ % 2 == 0;
}

bool EventQueue::take(WindowBackend& backend, int64_t timeoutUs, WindowEvent& event) {
  // What arrived meanwhile may hold a close that goes ahead of what waits.
  arrived_.clear();
  if (backend.waitEvents(waiting_.empty() ? timeoutUs : 0, arrived_)) admit(arrived_, backend.nowUs());
  if (waiting_.empty()) return false;
  event = waiting_.front();
  waiting_.pop_front();
  return true;
}

void EventQueue::admit(std::vector<WindowEvent>& events, int64_t nowUs) {
  for (WindowEvent& event : events) {
    if (event.timeUs == kUntimed) event.timeUs = nowUs;
    if (event.kind == WindowEvent::Kind::MouseWheel) event.wheelDelta = wheelDeltaOf(event.wheelNotches);
    if (releaseWasLost(event)) {
      WindowEvent lost = makeEvent(WindowEvent::Kind::MouseCaptureLost, event.window);
      lost.timeUs = event.timeUs;
      waiting_.push_back(lost);
    }
    if (event.kind == WindowEvent::Kind::Close)
      waiting_.push_front(event);
    else
      waiting_.push_back(event);
  }
}

// Whether the event shows that a press of the left button in its window
// ended without a release: it moves with the button up.
bool EventQueue::releaseWasLost(const WindowEvent& event) {
  using Kind = WindowEvent::Kind;
  const bool left = event.button == TMouseButton::mbLeft;
  const auto held = std::find(leftHeld_.begin(), leftHeld_.end(), event.window);
  if (held == leftHeld_.end()) {
    if (event.kind == Kind::MouseDown && left) leftHeld_.push_back(event.window);
    return false;
  }
  const bool released = (event.kind == Kind::MouseUp && left) || event.kind == Kind::MouseCaptureLost;
  const bool movedWithoutIt = event.kind == Kind::MouseMove && !(event.shift & ssLeft);
  if (released || movedWithoutIt) leftHeld_.erase(held);
  return movedWithoutIt;
}
