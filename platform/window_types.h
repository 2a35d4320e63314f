// The types the window backends and the form library above them share:
// rectangles, points, modifier state, mouse buttons and touches, where a
// window goes (its stored geometry and placement) and its icon, the events a
// backend reports, and the error type a failed step throws.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/windows_names.h"

// Modifier and mouse-button state that comes with input events.
enum TShiftFlag : uint16_t {
  ssShift = 1 << 0,
  ssAlt = 1 << 1,
  ssCtrl = 1 << 2,
  ssLeft = 1 << 3,
  ssRight = 1 << 4,
  ssMiddle = 1 << 5,
};
using TShiftState = uint16_t;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// One finger on a touch screen, for as long as it touches: its id is its
// own among the fingers down, its place in device pixels of the client area.
struct TTouch {
  int64_t id = 0;
  double x = 0.0;
  double y = 0.0;
};
enum class TTouchAction { taDown, taMove, taUp, taCancel };

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct TRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// How the window is placed on the screen, chosen once as the program starts:
// a window of its own, or a place that a screen saver's host gives it.
struct WindowPlacement {
  enum class Kind {
    Framed,        // a window of its own at the stored geometry
    FullScreen,    // a window of its own over its monitor; it leaves for the stored geometry
    WholeDesktop,  // over every monitor, no cursor, ended by the user's first touch
    InsideHost,    // a child window filling the host window's client area (a preview)
    OnHost,        // drawn on the host window itself, another program's (0: the root window)
  };
  Kind kind = Kind::Framed;
  uint64_t host = 0;  // the host window's native id
};

struct WindowGeometry {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;  // outer size, frame included
  int32_t height = 0;
  std::string caption;
  WindowPlacement placement;
};

// A 16-colour picture: one palette index (0-15) per pixel, rows top down.
struct IconImage {
  int width = 0;
  int height = 0;
  const uint32_t* palette = nullptr;  // 16 entries, 0xRRGGBB
  const char* const* rows = nullptr;  // each row: width hex digits

  int index(int x, int y) const {
    const char c = rows[y][x];
    return (c <= '9' ? c - '0' : c - 'a' + 10) & 15;
  }
  uint32_t colour(int x, int y) const { return palette[index(x, y)]; }
};

// The time of an event the window system did not time: the window layer
// stamps it as it arrives.
inline constexpr int64_t kUntimed = INT64_MIN;

struct WindowEvent {
  // MouseCaptureLost: the system took the mouse away in the middle of a
  // press (another window took the capture); no release will come.
  enum class Kind {
    Nothing, Resize, KeyDown, MouseWheel, MouseDown, MouseMove, MouseUp, MouseCaptureLost, Touch, DoubleClick, Close
  };
  Kind kind = Kind::Nothing;
  HWND window = nullptr;  // null: a request for the whole program, such as SIGTERM
  uint16_t key = 0;       // Windows virtual-key code, 0 for a key without one
  TShiftState shift = 0;
  // A backend reports a wheel turn in notches, positive away from the user,
  // fractions for a fine-grained wheel; the window layer turns it into the
  // delta the program sees.
  double wheelNotches = 0.0;
  int32_t wheelDelta = 0;  // 120 a notch, as Windows counts
  // The wheel: the pointer on the screen. A mouse button or move: the
  // pointer in device pixels of the client area.
  TPoint mousePos;
  TMouseButton button = TMouseButton::mbLeft;
  TTouch touch;
  TTouchAction touchAction = TTouchAction::taDown;
  // Microseconds on the backend's clock (nowUs): when the window system saw
  // the input, where it says so.
  int64_t timeUs = kUntimed;
};

inline WindowEvent makeEvent(WindowEvent::Kind kind, HWND window = nullptr) {
  WindowEvent event;
  event.kind = kind;
  event.window = window;
  return event;
}

// What a failed step of the window layer throws, with the platform's reason;
// anything derived from it that escapes start-up or the message loop is shown
// to the user.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};
