// The window system's time of the event at hand, and its clock on ours.
#include "platform/linux/input_times.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace {

std::optional<uint32_t> g_time;

}  // namespace

void noteWindowSystemTime(uint32_t milliseconds) { g_time = milliseconds; }
void forgetWindowSystemTime() { g_time.reset(); }
std::optional<uint32_t> windowSystemTime() { return g_time; }

void noteX11EventTime(const void* xevent) {
  const auto& e = *static_cast<const XEvent*>(xevent);
  switch (e.type) {
    case ButtonPress:
    case ButtonRelease: noteWindowSystemTime(static_cast<uint32_t>(e.xbutton.time)); break;
    case MotionNotify: noteWindowSystemTime(static_cast<uint32_t>(e.xmotion.time)); break;
    default: forgetWindowSystemTime(); break;
  }
}

int64_t InputClock::localUs(uint32_t milliseconds, int64_t arrivalUs) {
  // The clock wraps every 49.7 days; events come in order, so the step from
  // the last one, taken as signed, is the real one.
  const int32_t stepMs = started_ ? static_cast<int32_t>(milliseconds - last_) : 0;
  unwrappedMs_ = started_ ? unwrappedMs_ + stepMs : milliseconds;
  last_ = milliseconds;
  const int64_t offset = arrivalUs - unwrappedMs_ * 1000;
  offsetUs_ = started_ ? std::min(offsetUs_ + std::max(stepMs, 0), offset) : offset;
  started_ = true;
  // Never later than it arrived, whatever a late correction of the offset says.
  return std::min(unwrappedMs_ * 1000 + offsetUs_, arrivalUs);
}
