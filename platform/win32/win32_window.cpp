// The Win32 backend: the window class and its one window, the wait for a
// message or the next tick, full screen, the clock and the message box.
#include "platform/win32/win32_window.h"

#include <windows.h>
#include <timeapi.h>  // after windows.h, which it needs

#include <algorithm>

#include "platform/win32/win32_window_state.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

HINSTANCE thisProgram() { return GetModuleHandleW(nullptr); }

void registerWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // One device context for the window's life, as OpenGL wants it; a second
  // click in quick succession comes as a double click.
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = viewerWindowProc;
  windowClass.hInstance = thisProgram();
  windowClass.hIcon = LoadIconW(thisProgram(), L"MAINICON");
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kWindowClassName;
  if (!RegisterClassExW(&windowClass)) throw Exception("Cannot register the window class");
}

}  // namespace

std::wstring wideText(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string utf8Text(const std::wstring& text) {
  const int wideLength = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

Win32WindowBackend::~Win32WindowBackend() {
  if (wakeTimer_) CloseHandle(wakeTimer_);
  if (finerTimerPeriod_) timeEndPeriod(1);
}

void Win32WindowBackend::initialize() {
  if (initialized_) return;
  registerWindowClass();
  // A high-resolution timer ends a wait within a fraction of a millisecond;
  // the default one only at the system's 15.6 ms timer period.
  wakeTimer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  if (!wakeTimer_) {
    // Before Windows 10 version 1803 there is no such timer: a 1 ms system
    // timer period keeps the ordinary one off the 15.6 ms steps.
    wakeTimer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    finerTimerPeriod_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  }
  if (!wakeTimer_) throw Exception("Cannot create the frame timer");
  initialized_ = true;
}

HWND Win32WindowBackend::createWindow(const WindowGeometry& geometry) {
  auto* state = new Win32WindowState;
  state->sink = &sink_;
  HWND window = nullptr;
  try {
    window = createPlacedWindow(geometry, state);
  } catch (...) {
    delete state;
    throw;
  }
  if (!window) {
    delete state;
    throw Exception("Cannot create the window");
  }
  // A later WGL call that fails without a reason of its own must not report
  // whatever creating the window left behind.
  SetLastError(ERROR_SUCCESS);
  return window;
}

// Windows asks for the limit whenever the window is sized (WM_GETMINMAXINFO).
void Win32WindowBackend::limitClientSize(HWND window, int32_t largest) {
  if (Win32WindowState* state = windowState(window)) state->largestClientSide = largest;
  RECT client{};
  GetClientRect(window, &client);
  if (client.right <= largest && client.bottom <= largest) return;
  RECT outer{0, 0, std::min<LONG>(client.right, largest), std::min<LONG>(client.bottom, largest)};
  AdjustWindowRectExForDpi(&outer, kFramedStyle, FALSE, 0, GetDpiForWindow(window));
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32WindowBackend::destroyWindow(HWND window) {
  if (!window) return;
  if (Win32WindowState* state = windowState(window)) state->destroying = true;
  DestroyWindow(window);  // a window its host destroyed already has gone
  // Nothing queued for a window that is gone may reach the form library.
  std::erase_if(sink_.events, [window](const WindowEvent& e) { return e.window == window; });
}

void Win32WindowBackend::showWindow(HWND window) {
  // A window of its own is minimised or maximised if the shortcut says so;
  // a screen saver is shown as it is placed.
  const Win32WindowState* state = windowState(window);
  const bool ofItsOwn = !state || state->placement == WindowPlacement::Kind::Framed ||
                        state->placement == WindowPlacement::Kind::FullScreen;
  ShowWindow(window, ofItsOwn ? SW_SHOWDEFAULT : SW_SHOW);
  UpdateWindow(window);
}

void Win32WindowBackend::setFullScreen(HWND window, bool fullScreen) {
  if (fullScreen)
    enterFullScreen(window);
  else
    leaveFullScreen(window);
}

bool Win32WindowBackend::isFullScreen(HWND window) {
  const Win32WindowState* state = windowState(window);
  return state && state->fullScreen;
}

void Win32WindowBackend::setCaption(HWND window, const std::string& caption) {
  SetWindowTextW(window, wideText(caption).c_str());
}

// The program's MAINICON resource holds the same picture in every size
// Windows asks for; the window takes the two it shows at its DPI.
void Win32WindowBackend::setIcon(HWND window, const IconImage&) {
  const UINT dpi = GetDpiForWindow(window);
  auto icon = [dpi](int metric) {
    const int size = GetSystemMetricsForDpi(metric, dpi);
    return reinterpret_cast<LPARAM>(LoadImageW(thisProgram(), L"MAINICON", IMAGE_ICON, size, size, LR_SHARED));
  };
  SendMessageW(window, WM_SETICON, ICON_BIG, icon(SM_CXICON));
  SendMessageW(window, WM_SETICON, ICON_SMALL, icon(SM_CXSMICON));
}

TRect Win32WindowBackend::clientRect(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.left, client.top, client.right, client.bottom};
}

bool Win32WindowBackend::isShowing(HWND window) { return IsWindowVisible(window) && !IsIconic(window); }

// Inside one of Windows' own loops that loop reads the messages; this only
// hands out what the window procedure has queued, and never sleeps.
bool Win32WindowBackend::waitEvents(int64_t timeoutUs, std::vector<WindowEvent>& events) {
  std::deque<WindowEvent>& queued = sink_.events;
  if (sink_.windowsLoops == 0) {
    dispatchMessages();
    if (queued.empty() && timeoutUs != 0) {
      sleepUntilMessage(timeoutUs);
      dispatchMessages();
    }
  }
  if (queued.empty()) return false;
  events.insert(events.end(), queued.begin(), queued.end());
  queued.clear();
  return true;
}

// Moving, sizing and the window menu start their loops from in here, and
// run the due work from the window procedure until they end.
void Win32WindowBackend::dispatchMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Sleeps until a message arrives or the timeout has passed; no CPU meanwhile.
void Win32WindowBackend::sleepUntilMessage(int64_t timeoutUs) {
  if (timeoutUs < 0) {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return;
  }
  LARGE_INTEGER due;
  due.QuadPart = -timeoutUs * 10;  // relative, in units of 100 ns
  SetWaitableTimer(wakeTimer_, &due, 0, nullptr, nullptr, FALSE);
  MsgWaitForMultipleObjectsEx(1, &wakeTimer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

int64_t performanceCounterUs(int64_t counter) {
  static const int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  // Whole seconds and the rest apart, so the product never overflows.
  const int64_t seconds = counter / frequency;
  return seconds * 1'000'000 + (counter % frequency) * 1'000'000 / frequency;
}

int64_t Win32WindowBackend::nowUs() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return performanceCounterUs(counter.QuadPart);
}

bool Win32WindowBackend::showMessageBox(const std::string& text, const std::string& caption) {
  return MessageBoxW(nullptr, wideText(text).c_str(), wideText(caption).c_str(), MB_OK) != 0;
}
