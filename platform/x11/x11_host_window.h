// The window backend for drawing on an X11 window that another program made
// and owns (XScreenSaver's window, the root window, a window named by id):
// no window of its own and no input, only the host window's size, its
// visibility and its end, read through Xlib; a watchdog beside it for
// signals and the display connection, as for SDL's windows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/linux/watchdog.h"
#include "platform/window_backend.h"

class X11HostBackend final : public WindowBackend {
 public:
  ~X11HostBackend() override;
  // Opens the display that DISPLAY names.
  void initialize() override;
  // The host window of geometry.placement (0: the screen's root window);
  // throws Exception when there is no such window.
  HWND createWindow(const WindowGeometry& geometry) override;
  // The host's size is the host's to choose.
  void limitClientSize(HWND, int32_t) override {}
  // Stops watching the host window, which stays its owner's.
  void destroyWindow(HWND window) override;
  void showWindow(HWND) override {}
  // The host's title and icon are its owner's.
  void setCaption(HWND, const std::string&) override {}
  void setIcon(HWND, const IconImage&) override {}
  TRect clientRect(HWND window) override;
  bool isShowing(HWND window) override;
  NativeHandles nativeHandles(HWND window) override;
  double scale(HWND) override { return scale_; }
  // A resize when the host window changes size, a close when it is
  // destroyed or a signal asks for one.
  bool waitEvents(int64_t timeoutUs, std::vector<WindowEvent>& events) override;
  int64_t nowUs() override;
  // No box: nobody at a screen saver answers one; the line on standard
  // error says it all.
  bool showMessageBox(const std::string&, const std::string&) override { return false; }
  void endIfDisplayLost() override;

 private:
  bool takeEvents(std::vector<WindowEvent>& events);
  void translate(const void* xevent, std::vector<WindowEvent>& events);

  void* display_ = nullptr;  // Display*
  int connectionFd_ = -1;
  double scale_ = 1.0;
  HWND host_ = nullptr;  // the one host window being drawn on
  Watchdog watchdog_;
};
