// The rules every window obeys whatever the window system, kept here once:
// the form library goes through this layer, and each backend only carries
// out what it is told.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/window_backend.h"

// The largest client area, each way, in device pixels: an 8K screen fits; a
// software renderer dies allocating buffers far larger than this.
inline constexpr int32_t kLargestClientSide = 8192;
// One notch of the wheel in the deltas the program sees, as Windows counts.
inline constexpr int32_t kWheelDelta = 120;

// A new native window, held to the largest client area from the start.
HWND createLimitedWindow(WindowBackend& backend, const WindowGeometry& geometry);

// The wheel delta of a turn by `notches`: never zero for a turn, however fine.
int32_t wheelDeltaOf(double notches);

// Whether the user's keys, wheel and clicks are the window's to act on: a
// window of its own, full screen or not. A screen saver over the desktop only
// ends on them, and a window in another program's window leaves them to it.
bool takesInput(const WindowPlacement& placement);
// Only a window of its own goes full screen and back.
bool canGoFullScreen(const WindowPlacement& placement);

// A screen saver ends on the user's first key, click or movement. The window
// system reports the pointer where it stands as the saver appears, and a
// mouse jitters on a desk: a movement counts once the pointer is more than a
// few pixels from where the saver first saw it.
class SaverPointerWatch {
 public:
  static constexpr int32_t kJitterPixels = 4;
  // True when the pointer, now at `screenPos`, has moved away for real.
  bool movedAway(TPoint screenPos);

 private:
  std::optional<TPoint> first_;
};

// Double clicks, for a window system that leaves counting them to us: a
// press of the left button within the double-click time and distance of the
// one before continues a run, and every second press of a run is a double
// click, as on Windows. Presses are taken at the time they happened, so a
// program busy between the two cannot split a double click.
class DoubleClickCounter {
 public:
  static constexpr int64_t kTimeUs = 500'000;
  static constexpr int32_t kDistancePixels = 32;
  // True when the press at `timeUs`, at `pos`, is a double click.
  bool press(int64_t timeUs, TPoint pos);

 private:
  int64_t lastUs_ = 0;
  TPoint last_{};
  int run_ = 0;
};

// A backend's events in the order the program takes them: a close request
// goes ahead of everything else waiting, as nothing waiting can matter once
// the program is closing and the user should not wait for it. An event the
// window system did not time is timed as it arrives. A press of the left
// button whose release the window system never reported (another program
// grabbed the pointer meanwhile) ends as a lost capture at the first move
// without the button, so the pointer never drags with no button held.
class EventQueue {
 public:
  // Like WindowBackend::waitEvents, one event at a time.
  bool take(WindowBackend& backend, int64_t timeoutUs, WindowEvent& event);
  // Events taken from the backend and not handed out yet are dropped.
  void clear() {
    waiting_.clear();
    leftHeld_.clear();
  }

 private:
  void admit(std::vector<WindowEvent>& events, int64_t nowUs);
  bool releaseWasLost(const WindowEvent& event);

  std::deque<WindowEvent> waiting_;
  std::vector<HWND> leftHeld_;  // windows with the left button pressed in them
  std::vector<WindowEvent> arrived_;  // kept to reuse its storage
};
