// When input really happened. X servers and Wayland compositors stamp each
// pointer event with their own millisecond clock; SDL reads events only
// between frames and stamps them as it reads them, so a drag's last moves and
// its release may seem a frame apart when they were milliseconds apart. The
// window system's time of the event being handed to SDL is kept here, and
// turned into ours.
#pragma once
#include <cstdint>
#include <optional>

// While an event of the window system is handed to SDL: its own time.
void noteWindowSystemTime(uint32_t milliseconds);
// An X event (XEvent*) as SDL takes it: a button's or the pointer's notes
// its time, any other forgets the last one.
void noteX11EventTime(const void* xevent);
void forgetWindowSystemTime();
std::optional<uint32_t> windowSystemTime();

// A window system's 32-bit millisecond times on our microsecond clock. The
// two clocks need not share an origin: the offset is the smallest seen
// between an event's time and its arrival (the delay of the promptest
// event), let rise by a thousandth of the time that passes, so that a clock
// running a little slower than ours (a remote display's) is followed too.
class InputClock {
 public:
  int64_t localUs(uint32_t milliseconds, int64_t arrivalUs);

 private:
  bool started_ = false;
  uint32_t last_ = 0;
  int64_t unwrappedMs_ = 0;  // the window system's time, never wrapping
  int64_t offsetUs_ = 0;
};
