// What the Win32 backend's files share about one window: where its messages
// go, its size limit and its placement, kept in the window's user data.
#pragma once
#include <deque>
#include <string>

#include "platform/window_backend.h"
#include "platform/window_layer.h"

inline constexpr wchar_t kWindowClassName[] = L"GalaxyViewPort";
// A window of its own: sizable, with a caption bar, system menu and buttons.
inline constexpr DWORD kFramedStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

// The backend's side of the window procedure: the queue messages become
// events on, and the application's due work, which the procedure runs itself
// while Windows' own loops (moving, sizing, a menu, log-off) hold the thread.
struct Win32EventSink {
  std::deque<WindowEvent> events;
  WindowBackend::DueWork dueWork;
  int windowsLoops = 0;  // how many of Windows' own loops run now; ours pumps no message then
};

struct Win32WindowState {
  Win32EventSink* sink = nullptr;
  int32_t largestClientSide = 0;  // the client area's limit each way; 0: none
  WindowPlacement::Kind placement = WindowPlacement::Kind::Framed;
  bool fullScreen = false;
  WINDOWPLACEMENT framed{};        // where a full-screen window goes back to
  SaverPointerWatch saverPointer;  // over the desktop: the movement that ends the saver
  bool destroying = false;         // destroyed by the backend, not by a host window that went
};

// The state CreateWindowEx was given; null before WM_NCCREATE and after
// WM_NCDESTROY, which deletes it.
inline Win32WindowState* windowState(HWND window) {
  return reinterpret_cast<Win32WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The viewer's window procedure (win32_messages.cpp).
LRESULT CALLBACK viewerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Windows' own loops, which hold the thread while the window is moved or
// sized or its menu is open, and log-off (win32_modal_loops.cpp).
void enterWindowsLoop(HWND window);
void leaveWindowsLoop(HWND window);
bool insideWindowsLoop(HWND window);
void runDueWork(HWND window);
void closeForEndOfSession(HWND window);
inline constexpr UINT_PTR kTickTimer = 1;

// The window where its placement says: a window of its own at the stored
// geometry, scaled to its monitor's DPI and kept inside the monitor's work
// area (full screen if asked); over the whole desktop; or a child filling
// its host's client area. Null when Windows would not make it
// (win32_placement.cpp).
HWND createPlacedWindow(const WindowGeometry& geometry, Win32WindowState* state);
// Full screen on the window's monitor, and back to its place and size.
void enterFullScreen(HWND window);
void leaveFullScreen(HWND window);

// A screen saver's messages, ahead of the window procedure's own: true when
// handled, with the procedure's result (win32_screen_saver.cpp).
bool screenSaverMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// A reading of the performance counter in microseconds: the backend's clock,
// on which Windows also times pointer input (win32_window.cpp).
int64_t performanceCounterUs(int64_t counter);

// The mouse, pens and touch screens (win32_pointer.cpp), for the window
// procedure: a button's press or release, a move, the capture changing
// hands, and a WM_POINTER message, which is handled (true) for a touch.
void mouseButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void mouseMoved(HWND window, WPARAM wParam, LPARAM lParam);
void mouseCaptureChanged(HWND window, LPARAM lParam);
bool touchPointer(HWND window, UINT message, WPARAM wParam);

// UTF-8 to the system's UTF-16 and back.
std::wstring wideText(const std::string& text);
std::string utf8Text(const std::wstring& text);
