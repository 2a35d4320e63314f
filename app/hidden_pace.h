// HiddenPace: the frame timer of a window nothing of which can be seen.
// The camera moves on a step a tick, so that the window comes back to the
// view it would have had; but a window hidden for a while (minimised, on
// another workspace) need not wake a hundred times a second for that. It
// sleeps a quarter of a second at a time and, waking, takes the steps of
// the ticks it slept through, one by one, as they would have come.
#pragma once
#include <cstdint>

#include "platform/forms/timer.h"

class HiddenPace {
 public:
  static constexpr int64_t kSleepAfterUs = 1'000'000;  // hidden this long, it sleeps
  static constexpr uint32_t kSleepMs = 250;            // a sleep between wakes

  // A tick at nowUs with nothing of the window shown: the camera steps it
  // owes. Puts the timer to sleep once the window has been hidden long enough.
  int64_t stepsAt(TTimer& timer, int64_t nowUs);
  bool asleep() const { return tickMs_ != 0; }
  // Something of the window can be seen at nowUs: the steps of the ticks
  // slept through since the last wake, due before nowUs; then a tick a step
  // again, the next one a tick from now.
  int64_t wake(TTimer& timer, int64_t nowUs);

 private:
  int64_t stepsSlept(int64_t nowUs);

  int64_t hiddenSinceUs_ = -1;
  int64_t steppedToUs_ = 0;  // the time the steps taken have reached
  uint32_t tickMs_ = 0;      // the timer's own interval, while it sleeps
};
