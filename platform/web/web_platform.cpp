// In the browser the program runs on the page's canvas and WebGL.
#include "platform/platform.h"
#include "platform/web/web_window.h"
#include "platform/web/webgl_binding.h"

Platform defaultPlatform(const WindowPlacement& /*placement*/) {
  static WebWindowBackend backend;
  static WebGlBinding binding;
  return {&backend, &binding};
}

// The page is no screen saver.
ScreenSaverConventions screenSaverConventions() { return ScreenSaverConventions::None; }
