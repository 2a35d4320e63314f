// The page's splatting worker, galaxy_splatter.js: it keeps the shown points
// the page sends when they change, and splats each frame it is asked for
// into a picture it sends back (render/splat_messages.h). Where the page
// hands it the canvas itself, it shows each picture there instead, through
// WebGL of its own, and sends back only the frame's header: the page's
// thread then never waits for the GPU process, not even for the context.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/page_splatter.h"
#include "render/splat_messages.h"
#include "render/webgl_picture.h"

namespace {

std::vector<float> g_points;
PageSplatter g_splatter;
std::vector<char> g_reply;

// The canvas's context, where the page handed the canvas over (takeCanvas).
struct CanvasContext {
  bool held = false;
  WebGlPicture picture;
  int width = -1, height = -1;  // as the picture was last sized
} g_canvas;

// A lost context is kept from the browser, so that it comes back; its
// objects are built again at the first frame after.
EM_JS(int, createCanvasContext, (char* reason, int size), {
  const canvas = Module.galaxyCanvas;
  let refusal = "";
  canvas.addEventListener('webglcontextcreationerror', e => { refusal = e.statusMessage || ""; });
  canvas.addEventListener('webglcontextlost', e => { e.preventDefault(); Module.canvasLost = true; });
  canvas.addEventListener('webglcontextrestored', () => { Module.canvasLost = false; Module.canvasRestored = true; });
  const handle = GL.createContext(canvas, { majorVersion: 1, minorVersion: 0, alpha: false, depth: false,
    stencil: false, antialias: false, premultipliedAlpha: true, preserveDrawingBuffer: false,
    enableExtensionsByDefault: false });
  if (!handle) stringToUTF8(refusal || 'the worker was refused a WebGL context', reason, size);
  return handle;
});

EM_JS(int, canvasLost, (), { return Module.canvasLost ? 1 : 0; });
EM_JS(int, canvasRestoredNow, (), {
  const restored = Boolean(Module.canvasRestored);
  Module.canvasRestored = false;
  return restored ? 1 : 0;
});
EM_JS(void, setCanvasSize, (int width, int height), {
  Module.galaxyCanvas.width = width;
  Module.galaxyCanvas.height = height;
});
EM_JS(void, answerCanvas, (const char* refusal), { postMessage({ canvasTaken: UTF8ToString(refusal) }); });
// The page shows the reason in place of the canvas; the worker ends.
EM_JS(void, failWith, (const char* reason), { postMessage({ failed: UTF8ToString(reason) }); });

bool buildCanvasObjects(std::string& error) {
  g_canvas.width = g_canvas.height = -1;
  return g_canvas.picture.build(error);
}

// Shows the picture on the page's canvas, sized as the page asked; nothing
// while the context is lost.
void showOnCanvas(const SplatRequest& request, const SplatPicture& picture) {
  if (canvasLost()) return;
  std::string error;
  if (canvasRestoredNow() && !buildCanvasObjects(error)) {
    failWith(("WebGL: " + error).c_str());
    std::abort();
  }
  if (request.width != g_canvas.width || request.height != g_canvas.height) {
    setCanvasSize(request.width, request.height);
    g_canvas.picture.resize(request.width, request.height);
    g_canvas.width = request.width, g_canvas.height = request.height;
  }
  g_canvas.picture.present(picture);
}

}  // namespace

extern "C" {

// The page's canvas, in Module.galaxyCanvas (app/splat_worker_pre.js): the
// page hears whether the worker can draw on it, and if not, why.
EMSCRIPTEN_KEEPALIVE void takeCanvas(char*, int) {
  char reason[256] = "";
  const int context = createCanvasContext(reason, sizeof reason);
  std::string error;
  if (context > 0 && emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS &&
      buildCanvasObjects(error)) {
    g_canvas.held = true;
    return answerCanvas("");
  }
  answerCanvas(context > 0 ? error.c_str() : reason);
}

EMSCRIPTEN_KEEPALIVE void takePoints(char* data, int size) {
  g_points.resize(static_cast<size_t>(size) / sizeof(float));
  std::memcpy(g_points.data(), data, g_points.size() * sizeof(float));
}

EMSCRIPTEN_KEEPALIVE void splatFrame(char* data, int size) {
  SplatRequest request;
  if (size != static_cast<int>(sizeof request)) return;
  std::memcpy(&request, data, sizeof request);
  if (request.width != g_splatter.width() || request.height != g_splatter.height() ||
      request.dotSize != g_splatter.dotSize())
    g_splatter.configure(request.width, request.height, request.dotSize);
  const int held = static_cast<int>(g_points.size() / 3);
  g_splatter.begin(g_points.data(), std::min(request.count, held), request.projection, request.modelview);
  g_splatter.splat(INT_MAX);
  const SplatPicture& picture = g_splatter.finish();
  const SplatReplyHeader header{request.serial, picture.box};
  // Shown here, the picture does not travel.
  const size_t pixels = g_canvas.held ? 0 : picture.pixels.size();
  if (g_canvas.held) showOnCanvas(request, picture);
  g_reply.resize(sizeof header + pixels);
  std::memcpy(g_reply.data(), &header, sizeof header);
  std::copy_n(picture.pixels.begin(), pixels, g_reply.begin() + sizeof header);
  emscripten_worker_respond(g_reply.data(), static_cast<int>(g_reply.size()));
}

}  // extern "C"
