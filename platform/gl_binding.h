// Off Windows, the window's OpenGL binding in the shape the window class uses
// it: device context, pixel format, rendering context, buffer swap. egl/ maps
// these steps onto EGL, web/ onto WebGL; tests can put a binding of their
// own in its place.
#pragma once
#include <string>

#include "platform/windows_names.h"

class GlBinding {
 public:
  virtual ~GlBinding() = default;
  // A device context for the window's client area; null on failure.
  virtual HDC getDC(HWND window) = 0;
  // 1-based index of the best matching format, 0 when there is none.
  virtual int choosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR& request) = 0;
  virtual bool setPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR& request) = 0;
  virtual HGLRC createContext(HDC dc) = 0;
  virtual bool makeCurrent(HDC dc, HGLRC context) = 0;
  virtual bool swapBuffers(HDC dc) = 0;
  // A context current on this thread is made not current first.
  virtual bool deleteContext(HGLRC context) = 0;
  virtual bool releaseDC(HWND window, HDC dc) = 0;
  // The decoded reason of the last failure, for diagnostics.
  virtual std::string lastError() const = 0;
};
