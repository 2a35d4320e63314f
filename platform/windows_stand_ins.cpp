// Off Windows, the Windows-named calls of the window's GL set-up, routed to
// the GL binding in use, and the message box to the window backend.
#include "platform/gl_binding.h"
#include "platform/platform.h"
#include "platform/window_backend.h"

HDC GetDC(HWND window) { return glBinding().getDC(window); }
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
  return glBinding().choosePixelFormat(dc, *request);
}
int SetPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR* request) {
  return glBinding().setPixelFormat(dc, index, *request) ? 1 : 0;
}
HGLRC wglCreateContext(HDC dc) { return glBinding().createContext(dc); }
int wglMakeCurrent(HDC dc, HGLRC context) { return glBinding().makeCurrent(dc, context) ? 1 : 0; }
int SwapBuffers(HDC dc) { return glBinding().swapBuffers(dc) ? 1 : 0; }
int wglDeleteContext(HGLRC context) { return glBinding().deleteContext(context) ? 1 : 0; }
int ReleaseDC(HWND window, HDC dc) { return glBinding().releaseDC(window, dc) ? 1 : 0; }

int MessageBoxA(HWND /*owner*/, const char* text, const char* caption, unsigned /*type*/) {
  return windowBackend().showMessageBox(text, caption) ? 1 /*IDOK*/ : 0;
}

std::string lastWglError() {
  windowBackend().endIfDisplayLost();  // a GL failure on a display that has gone only echoes the loss
  return glBinding().lastError();
}
