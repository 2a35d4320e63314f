/*
 * X11 windows try GLX first and fall back to EGL when GLX returns no device context.
 */
#include "platform/linux/linux_gl_binding.h"

HDC LinuxGlBinding::getDC(HWND window) {
  if (backend_.nativeHandles(window).system == NativeHandles::System::X11) {
    active_ = &glx_;
    if (HDC dc = glx_.getDC(window)) return dc;
  }
  active_ = &egl_;
  return egl_.getDC(window);
}
