#include "app/hidden_pace.h"

#include <algorithm>

int64_t HiddenPace::stepsAt(TTimer& timer, int64_t nowUs) {
  if (hiddenSinceUs_ < 0) hiddenSinceUs_ = nowUs;
  if (asleep()) return stepsSlept(nowUs);
  steppedToUs_ = nowUs;
  if (nowUs - hiddenSinceUs_ >= kSleepAfterUs && timer.Interval() > 0 && timer.Interval() < kSleepMs) {
    tickMs_ = timer.Interval();
    timer.SetInterval(kSleepMs);
  }
  return 1;
}

int64_t HiddenPace::wake(TTimer& timer, int64_t nowUs) {
  hiddenSinceUs_ = -1;
  if (!asleep()) return 0;
  // A tick due just now is the caller's own: it draws that step.
  const int64_t steps = stepsSlept(nowUs - 1);
  timer.SetInterval(tickMs_);
  tickMs_ = 0;
  return steps;
}

// Whole ticks only: the part of one left over counts towards the next wake.
int64_t HiddenPace::stepsSlept(int64_t nowUs) {
  const int64_t tickUs = int64_t{tickMs_} * 1000;
  const int64_t steps = std::max<int64_t>(nowUs - steppedToUs_, 0) / tickUs;
  steppedToUs_ += steps * tickUs;
  return steps;
}
