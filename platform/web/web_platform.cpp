// In the browser the program runs on the page's canvas and WebGL.
#include "platform/platform.h"
#include "platform/web/web_window.h"
#include "platform/web/webgl_binding.h"

Platform defaultPlatform() {
  static WebWindowBackend backend;
  static WebGlBinding binding;
  return {&backend, &binding};
}
