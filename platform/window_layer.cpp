// The window layer's rules: the size limit, the close that goes first, the
// wheel's step, whose input a window takes and when a screen saver ends.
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

bool EventQueue::take(WindowBackend& backend, int64_t timeoutUs, WindowEvent& event) {
  // What arrived meanwhile may hold a close that goes ahead of what waits.
  arrived_.clear();
  if (backend.waitEvents(waiting_.empty() ? timeoutUs : 0, arrived_)) admit(arrived_);
  if (waiting_.empty()) return false;
  event = waiting_.front();
  waiting_.pop_front();
  return true;
}

void EventQueue::admit(std::vector<WindowEvent>& events) {
  for (WindowEvent& event : events) {
    if (event.kind == WindowEvent::Kind::MouseWheel) event.wheelDelta = wheelDeltaOf(event.wheelNotches);
    if (event.kind == WindowEvent::Kind::Close)
      waiting_.push_front(event);
    else
      waiting_.push_back(event);
  }
}
