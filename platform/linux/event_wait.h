// The event wait both Linux backends share (SDL's windows and another
// program's X11 window): what is waiting now, else a sleep on the display
// connection and the watchdog's wake-up until one of them has something or
// the time is up; and the monotonic clock the ticks are counted on.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/linux/watchdog.h"

// Microseconds on the monotonic clock.
int64_t monotonicNowUs();

// Calls `take` (true once it found events) until it finds some or
// `timeoutUs` (negative: no limit) has passed, sleeping in between until the
// connection has something to read or a signal asked for a close. False on
// timeout. Sleeps are rounded up to whole milliseconds, so a wait never ends
// before its deadline and never spins on a wait of zero.
bool waitForDisplayEvents(Watchdog& watchdog, int connectionFd, int64_t timeoutUs, const std::function<bool()>& take);
