// The window's GL set-up on the page's canvas: the pixel format step creates
// the WebGL context, so a browser without WebGL fails where a desktop
// without a fitting format does, with the browser's reason. Or it hands the
// canvas to the page's splatting worker, whose own context then draws every
// frame (render/webgl_path.cpp finds it in Module.canvasInWorker).
#pragma once
#include <string>

#include "platform/gl_binding.h"

class WebGlBinding : public GlBinding {
 public:
  HDC getDC(HWND window) override;
  int choosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR& request) override;
  bool setPixelFormat(HDC, int index, const PIXELFORMATDESCRIPTOR&) override { return index == 1; }
  HGLRC createContext(HDC dc) override;
  bool makeCurrent(HDC dc, HGLRC context) override;
  // The browser shows the frame at its next animation frame, once the page
  // hands control back; until then no other is drawn.
  bool swapBuffers(HDC) override;
  bool deleteContext(HGLRC context) override;
  bool releaseDC(HWND, HDC) override { return true; }
  std::string lastError() const override { return error_; }

 private:
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  bool drawnInWorker_ = false;
  bool madeCurrent_ = false;
  std::string error_;
};
