// The viewer's GL binding on Linux: GLX for a window on X11 (a software
// driver shows its frames through shared memory there), EGL on Wayland and
// wherever the X server offers no GLX. Chosen at each window's device
// context; every later call goes to the binding that gave it.
#pragma once
#include "platform/egl/egl_binding.h"
#include "platform/glx/glx_binding.h"

class LinuxGlBinding final : public GlBinding {
 public:
  explicit LinuxGlBinding(WindowBackend& backend)
      : backend_(backend), glx_(backend), egl_(EglBinding::Target::Window, backend) {}

  HDC getDC(HWND window) override;
  int choosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR& request) override {
    return active_->choosePixelFormat(dc, request);
  }
  bool setPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR& request) override {
    return active_->setPixelFormat(dc, index, request);
  }
  HGLRC createContext(HDC dc) override { return active_->createContext(dc); }
  bool makeCurrent(HDC dc, HGLRC context) override { return active_->makeCurrent(dc, context); }
  bool swapBuffers(HDC dc) override { return active_->swapBuffers(dc); }
  bool deleteContext(HGLRC context) override { return active_->deleteContext(context); }
  bool releaseDC(HWND window, HDC dc) override { return active_->releaseDC(window, dc); }
  std::string lastError() const override { return active_->lastError(); }

 private:
  WindowBackend& backend_;
  GlxBinding glx_;
  EglBinding egl_;
  GlBinding* active_ = &egl_;
};
