// WebGL 1 on the page's canvas: no alpha (the black clear is the page's
// black), no depth buffer (the window asks for one, but no drawing path of
// the page's reads depth, and a phone would keep one the size of its
// screen), no antialiasing, no extensions.
#include "platform/web/webgl_binding.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/web/frame_pacing.h"

namespace {

// The one device context: the canvas.
struct CanvasContext {};
CanvasContext g_canvas;

}  // namespace

// The reason the page's script heard from the browser's
// webglcontextcreationerror, or what the absence of WebGL itself says.
EM_JS(void, webglFailureReason, (char* text, int size), {
  const reason = typeof WebGLRenderingContext === 'undefined'
      ? 'this browser has no WebGL'
      : (Module.webglCreationError || 'the browser turned WebGL off or refused a context');
  stringToUTF8(reason, text, size);
});

// Whether the page hands the canvas to its splatting worker, which then
// draws every frame (web/galaxy_page.js): 1 if it did, 0 where the page
// keeps it, -1 with the reason where the worker could not draw on it.
EM_ASYNC_JS(int, handCanvasToWorker, (char* reason, int size), {
  const answer = Module.handCanvasToWorker ? await Module.handCanvasToWorker() : 'page';
  if (Module.programStopped) await new Promise(() => {});
  if (answer === 'worker') return 1;
  if (answer === 'page') return 0;
  stringToUTF8(answer, reason, size);
  return -1;
});

HDC WebGlBinding::getDC(HWND) { return reinterpret_cast<HDC>(&g_canvas); }

int WebGlBinding::choosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR&) {
  letPageRun();
  char reason[256];
  const int inWorker = handCanvasToWorker(reason, sizeof reason);
  if (inWorker != 0) EM_ASM({ if (Module.endGpuWarmUp) Module.endGpuWarmUp(); });
  if (inWorker > 0) return drawnInWorker_ = true, 1;
  if (inWorker < 0) {
    error_ = std::string("WebGL: ") + reason;
    return 0;
  }
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.majorVersion = 1;
  // The page uses WebGL 1 as it is; enabling every extension the browser has
  // would ask the GPU process for each, while the page waits.
  attributes.enableExtensionsByDefault = EM_FALSE;
  context_ = emscripten_webgl_create_context("#canvas", &attributes);
  EM_ASM({ if (Module.endGpuWarmUp) Module.endGpuWarmUp(); });
  if (context_ > 0) return 1;
  webglFailureReason(reason, sizeof reason);
  error_ = std::string("WebGL: ") + reason;
  return 0;
}

HGLRC WebGlBinding::createContext(HDC) {
  return context_ > 0 || drawnInWorker_ ? reinterpret_cast<HGLRC>(&g_canvas) : nullptr;
}

// The worker's context is its own: the page has none to make current.
bool WebGlBinding::makeCurrent(HDC, HGLRC context) {
  if (drawnInWorker_) return true;
  if (!context) return emscripten_webgl_make_context_current(0) == EMSCRIPTEN_RESULT_SUCCESS;
  const EMSCRIPTEN_RESULT result = emscripten_webgl_make_context_current(context_);
  if (result != EMSCRIPTEN_RESULT_SUCCESS) {
    error_ = "WebGL: the context cannot be made current";
    return false;
  }
  // And again between the new context and what the program builds on it.
  if (!madeCurrent_) madeCurrent_ = true, letPageRun();
  return true;
}

bool WebGlBinding::swapBuffers(HDC) {
  frameHandedOver();
  return true;
}

bool WebGlBinding::deleteContext(HGLRC) {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
  context_ = 0;
  return true;
}
