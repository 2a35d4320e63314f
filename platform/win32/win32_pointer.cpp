// The mouse, pens and touch screens on Windows as the window layer's pointer
// events. The mouse, and a pen, which Windows turns into the mouse, come as
// mouse messages, the window holding the capture from a press to the last
// release; a finger comes as WM_POINTER messages, handled here so that
// Windows makes no mouse of it.
#include <windowsx.h>

#include "platform/win32/win32_window_state.h"

namespace {

void queueEvent(HWND window, const WindowEvent& event) {
  if (Win32WindowState* state = windowState(window)) state->sink->events.push_back(event);
}

TShiftState mouseShift(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (GetKeyState(VK_MENU) & 0x8000) shift |= ssAlt;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  return shift;
}

int64_t nowUs() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return performanceCounterUs(counter.QuadPart);
}

// Windows times a mouse message on GetTickCount's clock, in steps of 10 to
// 16 ms: coarser than the moves of a flick. A message that waited longer
// than such a step (the thread was drawing) is dated back by its age; a
// fresh one is timed as it is handled.
int64_t mouseMessageTimeUs() {
  const DWORD ageMs = GetTickCount() - static_cast<DWORD>(GetMessageTime());
  return ageMs > 16 ? nowUs() - int64_t{ageMs} * 1000 : nowUs();
}

WindowEvent mouseEvent(HWND window, WindowEvent::Kind kind, WPARAM wParam, LPARAM lParam) {
  WindowEvent event = makeEvent(kind, window);
  event.shift = mouseShift(wParam);
  event.mousePos = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // client area, device pixels
  event.timeUs = mouseMessageTimeUs();
  return event;
}

TMouseButton buttonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: return TMouseButton::mbRight;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
  }
}

TTouchAction touchActionOf(UINT message, const POINTER_INFO& info) {
  if (message == WM_POINTERDOWN) return TTouchAction::taDown;
  if (message == WM_POINTERUPDATE) return TTouchAction::taMove;
  return info.pointerFlags & POINTER_FLAG_CANCELED ? TTouchAction::taCancel : TTouchAction::taUp;
}

}  // namespace

void mouseButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  WindowEvent event = mouseEvent(window, down ? WindowEvent::Kind::MouseDown : WindowEvent::Kind::MouseUp, wParam,
                                 lParam);
  event.button = buttonOf(message);
  queueEvent(window, event);
  // Held, the mouse is the window's beyond its edges too, until the last
  // button is up.
  if (down) SetCapture(window);
  if (!down && !(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == window) ReleaseCapture();
}

void mouseMoved(HWND window, WPARAM wParam, LPARAM lParam) {
  queueEvent(window, mouseEvent(window, WindowEvent::Kind::MouseMove, wParam, lParam));
}

// Another window took the mouse (lParam) in the middle of a press, and with
// it the release. After the window's own last release this finds no press,
// and changes nothing.
void mouseCaptureChanged(HWND window, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) != window)
    queueEvent(window, makeEvent(WindowEvent::Kind::MouseCaptureLost, window));
}

bool touchPointer(HWND window, UINT message, WPARAM wParam) {
  const UINT32 id = GET_POINTERID_WPARAM(wParam);
  POINTER_INPUT_TYPE type = PT_POINTER;
  if (!GetPointerType(id, &type) || type != PT_TOUCH) return false;
  WindowEvent event = makeEvent(WindowEvent::Kind::Touch, window);
  event.touch.id = id;
  if (message == WM_POINTERCAPTURECHANGED) {  // the system took the finger away
    event.touchAction = TTouchAction::taCancel;
    queueEvent(window, event);
    return true;
  }
  POINTER_INFO info{};
  if (!GetPointerInfo(id, &info)) return false;
  POINT place = info.ptPixelLocation;
  ScreenToClient(window, &place);
  event.touch.x = place.x, event.touch.y = place.y;
  event.touchAction = touchActionOf(message, info);
  // Timed by the system when the finger moved, on the backend's own clock.
  if (info.PerformanceCount) event.timeUs = performanceCounterUs(static_cast<int64_t>(info.PerformanceCount));
  queueEvent(window, event);
  return true;
}
