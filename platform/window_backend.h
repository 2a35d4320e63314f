// The narrow table through which the window layer reaches a real window
// system. sdl/ drives SDL2, win32/ Windows itself, web/ a page's canvas;
// headless/ is a stand-in whose clock and events a test controls. A backend
// carries out what it is told; the rules every window obeys are the window
// layer's (window_layer.h).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window_types.h"

// The platform's native handles, for the GL binding.
struct NativeHandles {
  enum class System { Unknown, X11, Wayland };
  System system = System::Unknown;
  void* display = nullptr;  // X11 Display* or wl_display*
  unsigned long x11Window = 0;  // X11: the window id
  void* waylandWindow = nullptr;  // Wayland: the wl_egl_window on the window's surface
  unsigned long visualId = 0;  // X11: the window's visual, 0 if unknown
};

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  // Throws Exception with the platform's reason when no display can be used.
  virtual void initialize() = 0;
  // A window where geometry.placement says: a window of its own at the
  // stored geometry (or full screen on its monitor), or a place a screen
  // saver's host gives it. Throws Exception when that place cannot be had.
  virtual HWND createWindow(const WindowGeometry& geometry) = 0;
  // From now on the client area is at most `largest` device pixels each way,
  // whatever the user or the window manager would make of it.
  virtual void limitClientSize(HWND window, int32_t largest) = 0;
  virtual void destroyWindow(HWND window) = 0;
  virtual void showWindow(HWND window) = 0;
  virtual void setCaption(HWND window, const std::string& caption) = 0;
  virtual void setIcon(HWND window, const IconImage& icon) = 0;
  // Where the system keeps an address for the window (a page), the fragment
  // that brings its state back; a desktop window has none.
  virtual void setLink(HWND, const std::string& /*fragment*/) {}
  virtual TRect clientRect(HWND window) = 0;
  // Full screen on the window's monitor, or back to the place and size it
  // had before; the new size comes as a resize event. A backend whose
  // windows cannot go full screen leaves them as they are.
  virtual void setFullScreen(HWND /*window*/, bool /*fullScreen*/) {}
  virtual bool isFullScreen(HWND /*window*/) { return false; }
  // Whether anything of the window can be seen: shown and not minimised.
  virtual bool isShowing(HWND window) = 0;
  virtual NativeHandles nativeHandles(HWND window) = 0;
  // Device pixels per pixel of a 96-DPI screen where the window is: 1 at
  // 100 %, 1.5 at 144 DPI, 2 at 200 %. Sizes the program keeps (the stored
  // geometry, the dot size) are for a scale of 1.
  virtual double scale(HWND window) = 0;
  // Waits up to timeoutUs (negative: without limit) until an event is
  // waiting, then appends every event waiting now to `events`, in the order
  // the window system sent them; false on timeout. It may return early,
  // never late by more than the system allows. Wheel turns come in notches.
  virtual bool waitEvents(int64_t timeoutUs, std::vector<WindowEvent>& events) = 0;
  // Microseconds on a monotonic clock: fine enough that a deadline rounded to
  // it never falls before the whole interval has passed.
  virtual int64_t nowUs() = 0;
  // A modal box with one OK button and no owner; false when none could be shown.
  virtual bool showMessageBox(const std::string& text, const std::string& caption) = 0;
  // Called before a failure is reported: when the display connection has
  // gone, that loss is what ends the program, and the failure only its echo.
  virtual void endIfDisplayLost() {}
  // The application's work that is due now: every queued event, then a tick
  // if one is due. Returns the wait until the next tick (negative: none). A
  // window system that runs loops of its own (Windows, while the window is
  // moved, sized or its menu is open, and at log-off) calls it from there.
  using DueWork = std::function<int64_t()>;
  virtual void setDueWork(DueWork) {}
};
