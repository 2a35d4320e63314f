// The GL binding on GLX, for windows on X11. A software driver hands GLX's
// finished frames to the X server through shared memory where EGL sends
// every pixel down the connection, several times slower for a large window.
#pragma once
#include <string>
#include <vector>

#include "platform/gl_binding.h"
#include "platform/window_backend.h"

class GlxBinding final : public GlBinding {
 public:
  // The backend gives the window's display, X11 window and visual.
  explicit GlxBinding(WindowBackend& backend) : backend_(backend) {}

  HDC getDC(HWND window) override;
  int choosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR& request) override;
  bool setPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR& request) override;
  HGLRC createContext(HDC dc) override;
  bool makeCurrent(HDC dc, HGLRC context) override;
  bool swapBuffers(HDC dc) override;
  bool deleteContext(HGLRC context) override;
  bool releaseDC(HWND window, HDC dc) override;
  std::string lastError() const override { return lastError_; }

 private:
  bool fail(const std::string& what);
  bool failWithoutDC();

  WindowBackend& backend_;
  std::string lastError_;
};
