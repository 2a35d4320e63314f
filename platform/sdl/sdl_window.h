// The window backend on SDL2, on X11 or Wayland: one native window, its
// events translated into ours, the message box; a watchdog beside it for
// signals and the display connection.
#pragma once
#include <optional>
#include <vector>

#include "platform/linux/display_loss.h"
#include "platform/linux/watchdog.h"
#include "platform/linux/x11_keys.h"
#include "platform/window_backend.h"

class SdlWindowBackend final : public WindowBackend {
 public:
  ~SdlWindowBackend() override;
  void initialize() override;
  HWND createWindow(const WindowGeometry& geometry) override;
  void limitClientSize(HWND window, int32_t largest) override;
  void destroyWindow(HWND window) override;
  void showWindow(HWND window) override;
  void setCaption(HWND window, const std::string& caption) override;
  void setIcon(HWND window, const IconImage& icon) override;
  TRect clientRect(HWND window) override;
  void setFullScreen(HWND window, bool fullScreen) override;
  bool isFullScreen(HWND window) override;
  bool isShowing(HWND window) override;
  NativeHandles nativeHandles(HWND window) override;
  double scale(HWND window) override;
  // A close request from a signal is seen whatever SDL holds; one from the
  // window manager or the title bar's button even when SDL's queue is full.
  bool waitEvents(int64_t timeoutUs, std::vector<WindowEvent>& events) override;
  int64_t nowUs() override;
  bool showMessageBox(const std::string& text, const std::string& caption) override;
  void endIfDisplayLost() override;
  // An X event as SDL takes it from the connection (xevent: XEvent*), in
  // the order they come.
  void readX11Event(const void* xevent);

 private:
  void openDisplay();
  void handOverWaylandConnection(const std::optional<DisplayAddress>& compositor);
  void settleHandOver(bool onWayland);
  void noteQueuedCloses();
  void watchConnectionOf(HWND window);
  void readX11Keys(void* display);
  bool takeEvents(std::vector<WindowEvent>& events);
  [[noreturn]] void endOnLostDisplay();

  bool initialized_ = false;
  bool closeQueued_ = false;  // SDL has queued a close behind other events
  Watchdog watchdog_;
  std::optional<DisplayAddress> server_;  // where SDL found its display server
  // Any crash while the display is gone is that loss, from SDL's start-up on.
  std::optional<DisplayCrashGuard> crashGuard_;
  // The display connection: on Wayland from before SDL's start-up (the
  // program makes it and hands it to SDL), on X11 once a window has one.
  int connectionFd_ = -1;
  DisplayProtocol protocol_ = DisplayProtocol::X11;
  void* waylandDisplay_ = nullptr;
  // On X11 keys are read from the X events, by the keymap in force when
  // each came; SDL's own reading keeps the keymap it started with.
  std::optional<X11Keys> x11Keys_;
  std::vector<HWND> windows_;
};
