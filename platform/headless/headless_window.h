// The headless window backend: windows without a screen, a clock that moves
// only when waited on, events posted by the caller, message boxes recorded
// instead of shown. Tests and the snapshot tool render through it.
#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_backend.h"

class HeadlessWindowBackend : public WindowBackend {
 public:
  struct MessageBox {
    std::string text;
    std::string caption;
  };

  void initialize() override {}
  HWND createWindow(const WindowGeometry& geometry) override;
  void limitClientSize(HWND window, int32_t largest) override;
  void destroyWindow(HWND window) override;
  void showWindow(HWND window) override;
  void setCaption(HWND window, const std::string& caption) override;
  void setIcon(HWND window, const IconImage& icon) override;
  void setLink(HWND, const std::string& fragment) override { linksSet_.push_back(fragment); }
  TRect clientRect(HWND window) override;
  // Full screen, the client area is the screen's (setScreenSize); leaving,
  // it is what it was. Either way a resize is posted.
  void setFullScreen(HWND window, bool fullScreen) override;
  bool isFullScreen(HWND window) override;
  bool isShowing(HWND window) override;
  NativeHandles nativeHandles(HWND) override { return {}; }
  double scale(HWND) override { return scale_; }
  // Delivers the posted events due by the earliest one within the timeout,
  // moving the clock to it; otherwise moves the clock by the timeout. With
  // no limit and nothing posted it reports a close request: a headless
  // session never hangs.
  bool waitEvents(int64_t timeoutUs, std::vector<WindowEvent>& events) override;
  int64_t nowUs() override { return now_; }
  bool showMessageBox(const std::string& text, const std::string& caption) override;

  // Control from the test. Times in microseconds on the headless clock.
  void post(const WindowEvent& event, int64_t atUs);
  void post(const WindowEvent& event) { post(event, now_); }
  // Pointer input as a window system reports it, untimed, so the window
  // layer times it as it arrives: the mouse's left button (down, move, up)
  // in device pixels of the client area, the button held from its down to
  // its up; a finger on a touch screen.
  void postMouse(HWND window, WindowEvent::Kind kind, int32_t x, int32_t y, int64_t atUs);
  void postTouch(HWND window, TTouchAction action, int64_t id, double x, double y, int64_t atUs);
  void advance(int64_t us) { now_ += us; }
  // A new client size for the window, as the user or a window manager would
  // ask for it (held to the window's limit); posts the resize event.
  void resizeClient(HWND window, int32_t width, int32_t height);
  void setClientSize(int32_t width, int32_t height) { clientWidth_ = width, clientHeight_ = height; }
  void setScreenSize(int32_t width, int32_t height) { screenWidth_ = width, screenHeight_ = height; }
  // The scale every window reports from now on.
  void setScale(double scale) { scale_ = scale; }

  const std::vector<MessageBox>& messageBoxes() const { return boxes_; }
  // Minimises or restores the window, as its user would.
  void setMinimized(HWND window, bool minimized);
  std::string caption(HWND window) const;
  // Every caption handed to a window, in order, kept after the window is gone.
  const std::vector<std::string>& captionsSet() const { return captionsSet_; }
  // Every link handed to a window, in order.
  const std::vector<std::string>& linksSet() const { return linksSet_; }
  bool visible(HWND window) const;
  HWND lastWindow() const { return last_; }
  int liveWindows() const { return live_; }

 private:
  int64_t now_ = 0;
  int32_t clientWidth_ = 800;  // client size of the next window created
  int32_t clientHeight_ = 600;
  int32_t screenWidth_ = 1280;  // the monitor a full-screen window covers
  int32_t screenHeight_ = 1024;
  double scale_ = 1.0;
  std::deque<std::pair<int64_t, WindowEvent>> events_;  // ordered by time
  std::vector<MessageBox> boxes_;
  std::vector<std::string> captionsSet_;
  std::vector<std::string> linksSet_;
  HWND last_ = nullptr;
  int live_ = 0;
  bool leftDown_ = false;  // between a posted mouse down and its up
};
