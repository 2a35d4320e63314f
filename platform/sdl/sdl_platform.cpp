// On Linux the program runs on SDL2 and EGL, on X11 or Wayland.
#include "platform/egl/egl_binding.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_window.h"

Platform defaultPlatform() {
  static SdlWindowBackend backend;
  static EglBinding binding{EglBinding::Target::Window, backend};
  return {&backend, &binding};
}
