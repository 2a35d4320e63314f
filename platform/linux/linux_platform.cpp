// On Linux the program runs on SDL2, with GLX on X11 and EGL on Wayland; a
// window another program made (a screen saver's, on X11) is drawn on
// through Xlib and GLX, as SDL cannot take a window it did not make without
// taking its input too. Its screen saver follows XScreenSaver's conventions.
#include "platform/glx/glx_binding.h"
#include "platform/linux/linux_gl_binding.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_window.h"
#include "platform/x11/x11_host_window.h"

Platform defaultPlatform(const WindowPlacement& placement) {
  if (placement.kind == WindowPlacement::Kind::OnHost) {
    static X11HostBackend host;
    static GlxBinding hostBinding{host};
    return {&host, &hostBinding};
  }
  static SdlWindowBackend backend;
  static LinuxGlBinding binding{backend};
  return {&backend, &binding};
}

ScreenSaverConventions screenSaverConventions() { return ScreenSaverConventions::XScreenSaver; }
