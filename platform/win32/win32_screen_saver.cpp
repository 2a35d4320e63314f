// The screen saver's ways with messages, ahead of the viewer's own. Over the
// desktop it shows no cursor and ends, acting on nothing, at the first key,
// click or real movement of the mouse, or when another program comes
// forward; Windows' own call to start a screen saver finds one running. As
// a preview it ends when the window it was shown in goes.
#include <windowsx.h>

#include "platform/win32/win32_window_state.h"

namespace {

using Kind = WindowPlacement::Kind;

void end(Win32WindowState& state, HWND window) {
  state.sink->events.push_back(makeEvent(WindowEvent::Kind::Close, window));
}

bool isPress(UINT message) {
  switch (message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_XBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK: case WM_XBUTTONDBLCLK:
    case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL:
      return true;
    default:
      return false;
  }
}

bool overDesktop(Win32WindowState& state, HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (isPress(message)) return end(state, window), true;
  switch (message) {
    case WM_MOUSEMOVE:
      if (state.saverPointer.movedAway({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) end(state, window);
      return true;
    case WM_SETCURSOR: SetCursor(nullptr); return result = TRUE, true;
    case WM_ACTIVATEAPP: if (!wParam) end(state, window); return false;
    case WM_SYSCOMMAND: return (wParam & 0xFFF0) == SC_SCREENSAVE;
    default: return false;
  }
}

}  // namespace

bool screenSaverMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  Win32WindowState* state = windowState(window);
  if (!state) return false;
  if (state->placement == Kind::WholeDesktop) return overDesktop(*state, window, message, wParam, lParam, result);
  // Destroyed with the window it was shown in: the preview is over.
  if (state->placement == Kind::InsideHost && message == WM_DESTROY && !state->destroying) end(*state, window);
  return false;
}
