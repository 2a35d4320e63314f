// Where the window goes. A window of its own: the stored geometry is for 96
// DPI, so it is scaled to the DPI of the monitor the window lands on (823 x
// 740 becomes 1235 x 1110 at 144 DPI), then kept inside that monitor's work
// area; full screen, it covers its monitor and comes back to that place.
// A screen saver covers the whole desktop, or fills its preview window.
#include <cassert>
#include <string>

#include "platform/win32/win32_window_state.h"
#include "platform/window_placement.h"

namespace {

using Kind = WindowPlacement::Kind;

HINSTANCE thisProgram() { return GetModuleHandleW(nullptr); }

ScreenRect workAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return {};
  const RECT& r = monitor.rcWork;
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void placeForDpi(HWND window, const WindowGeometry& geometry) {
  const ScreenRect stored{geometry.left, geometry.top, geometry.width, geometry.height};
  const double scale = GetDpiForWindow(window) / double{USER_DEFAULT_SCREEN_DPI};
  const ScreenRect placed = fitIntoWorkArea(scaledRect(stored, scale), workAreaOf(window));
  SetWindowPos(window, nullptr, placed.left, placed.top, placed.width, placed.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND create(DWORD exStyle, DWORD style, const RECT& r, HWND parent, const WindowGeometry& geometry,
            Win32WindowState* state) {
  return CreateWindowExW(exStyle, kWindowClassName, wideText(geometry.caption).c_str(), style, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, parent, nullptr, thisProgram(), state);
}

// Every monitor: the virtual screen, above every other window and off the
// taskbar; what no monitor shows of it stays black.
HWND createOverDesktop(const WindowGeometry& geometry, Win32WindowState* state) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const RECT desktop{left, top, left + width, top + height};
  return create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, desktop, nullptr,
                geometry, state);
}

// The Screen Saver settings' preview: a child of a window of that dialog's
// process, filling it. It tells its parent nothing, so that it never waits
// on a process that is not listening.
HWND createInHost(const WindowGeometry& geometry, Win32WindowState* state) {
  HWND host = reinterpret_cast<HWND>(static_cast<uintptr_t>(geometry.placement.host));
  if (!IsWindow(host))
    throw Exception("Cannot show the preview: there is no window " + std::to_string(geometry.placement.host));
  RECT client{};
  GetClientRect(host, &client);
  return create(WS_EX_NOPARENTNOTIFY, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, host, geometry, state);
}

}  // namespace

HWND createPlacedWindow(const WindowGeometry& geometry, Win32WindowState* state) {
  state->placement = geometry.placement.kind;
  switch (geometry.placement.kind) {
    case Kind::WholeDesktop: return createOverDesktop(geometry, state);
    case Kind::InsideHost: return createInHost(geometry, state);
    case Kind::OnHost: assert(!"createPlacedWindow: another program's X11 window is not Windows' to draw on"); break;
    case Kind::Framed:
    case Kind::FullScreen: break;
  }
  const RECT stored{geometry.left, geometry.top, geometry.left + geometry.width, geometry.top + geometry.height};
  HWND window = create(0, kFramedStyle, stored, nullptr, geometry, state);
  if (!window) return nullptr;
  placeForDpi(window, geometry);
  if (geometry.placement.kind == Kind::FullScreen) enterFullScreen(window);
  return window;
}

// The frame goes and the window covers its monitor; where it was is kept.
void enterFullScreen(HWND window) {
  Win32WindowState* state = windowState(window);
  if (!state || state->fullScreen) return;
  state->framed.length = sizeof state->framed;
  GetWindowPlacement(window, &state->framed);
  // Made full screen before it was ever shown, it comes back shown.
  if (state->framed.showCmd == SW_HIDE) state->framed.showCmd = SW_SHOWNORMAL;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  state->fullScreen = true;
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW)) | WS_POPUP);
  const RECT& r = monitor.rcMonitor;
  SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void leaveFullScreen(HWND window) {
  Win32WindowState* state = windowState(window);
  if (!state || !state->fullScreen) return;
  state->fullScreen = false;
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_OVERLAPPEDWINDOW);
  SetWindowPlacement(window, &state->framed);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}
