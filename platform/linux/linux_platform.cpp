// On Linux the program runs on SDL2 and EGL, on X11 or Wayland; a window
// another program made (a screen saver's, on X11) is drawn on through Xlib
// and EGL, as SDL cannot take a window it did not make without taking its
// input too. Its screen saver follows XScreenSaver's conventions.
#include "platform/egl/egl_binding.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_window.h"
#include "platform/x11/x11_host_window.h"

Platform defaultPlatform(const WindowPlacement& placement) {
  if (placement.kind == WindowPlacement::Kind::OnHost) {
    static X11HostBackend host;
    static EglBinding hostBinding{EglBinding::Target::Window, host};
    return {&host, &hostBinding};
  }
  static SdlWindowBackend backend;
  static EglBinding binding{EglBinding::Target::Window, backend};
  return {&backend, &binding};
}

ScreenSaverConventions screenSaverConventions() { return ScreenSaverConventions::XScreenSaver; }
