// The shared event wait: poll on the watchdog's wake-up and the connection.
#include "platform/linux/event_wait.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

namespace {

void sleepUntilTraffic(Watchdog& watchdog, int connectionFd, int64_t timeoutUs) {
  pollfd fds[2] = {{watchdog.wakeFd(), POLLIN, 0}, {connectionFd, POLLIN, 0}};
  // Rounds up: 1500 µs polls 2 ms, and 1 µs polls 1 ms rather than 0; a negative timeout becomes
  // -1, poll's wait without limit.
  const int64_t timeoutMs = timeoutUs < 0 ? -1 : (timeoutUs + 999) / 1000;
  // Poll's result is ignored, since the caller's loop asks take() again either way.
  poll(fds, 2, static_cast<int>(std::min<int64_t>(timeoutMs, INT32_MAX)));
  if (fds[0].revents & POLLIN) watchdog.clearWake();
}

}  // namespace

int64_t monotonicNowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

bool waitForDisplayEvents(Watchdog& watchdog, int connectionFd, int64_t timeoutUs, const std::function<bool()>& take) {
  const int64_t deadline = timeoutUs < 0 ? -1 : monotonicNowUs() + timeoutUs;
  for (;;) {
    // take() runs before any deadline check, so even a zero timeout looks once for events.
    if (take()) return true;
    // Recomputed each pass, since traffic that yields no events ends the sleep early.
    const int64_t left = deadline < 0 ? -1 : deadline - monotonicNowUs();
    if (deadline >= 0 && left <= 0) return false;
    sleepUntilTraffic(watchdog, connectionFd, left);
  }
}
