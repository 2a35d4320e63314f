// The browser's window backend: the page's one canvas, which fills the page
// at device resolution; keys from the document, the wheel and pointers
// (web_pointer.cpp) over the canvas, the page's visibility and the WebGL
// context's loss. Waiting hands control back to the browser (Asyncify)
// until an event comes or the time is up.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/window_backend.h"

class WebWindowBackend : public WindowBackend {
 public:
  void initialize() override;
  HWND createWindow(const WindowGeometry& geometry) override;
  // The canvas follows the page: the page's layout keeps it to the screen.
  void limitClientSize(HWND, int32_t) override {}
  void destroyWindow(HWND window) override;
  void showWindow(HWND window) override;
  // document.title and the page's status line.
  void setCaption(HWND window, const std::string& caption) override;
  // The page's address, in place: the galaxy in force opens from it.
  void setLink(HWND window, const std::string& fragment) override;
  // The browser's Fullscreen API, for the whole page, where it has one; its
  // own ways out (Escape, the back gesture) stay the browser's.
  void setFullScreen(HWND window, bool fullScreen) override;
  bool isFullScreen(HWND window) override;
  // The page carries the icon in its own files.
  void setIcon(HWND, const IconImage&) override {}
  TRect clientRect(HWND window) override;
  // Not while the page is hidden or the WebGL context is lost, nor before
  // the screen has shown the last frame (frame_pacing.h).
  bool isShowing(HWND window) override;
  // The page's devicePixelRatio.
  double scale(HWND window) override;
  NativeHandles nativeHandles(HWND) override { return {}; }
  // While the page is hidden it waits, whatever the timeout, until the page
  // shows again: nothing ticks or draws for a page nobody sees.
  bool waitEvents(int64_t timeoutUs, std::vector<WindowEvent>& events) override;
  int64_t nowUs() override;
  // The text in place of the canvas: the page has no modal boxes.
  bool showMessageBox(const std::string& text, const std::string& caption) override;

  // From the browser's event callbacks.
  void post(const WindowEvent& event);
  void postToWindow(WindowEvent event);  // to the page's one window
  void followPageSize();

 private:
  std::deque<WindowEvent> events_;
  HWND window_ = nullptr;
  int32_t width_ = 0, height_ = 0;  // the canvas, in device pixels
  double scale_ = 0.0;               // devicePixelRatio it was sized at
};
