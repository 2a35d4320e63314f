// The page's drawing path: on a GPU WebGL draws the points; on a software
// renderer they are splatted on the CPU and the picture handed over
// (webgl_drawing.h). Nothing in a frame asks the GPU anything: in a browser
// every such question waits for all the work queued before it. A lost
// context is known from its own event, and its objects are rebuilt at the
// first frame after it comes back.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "render/render_path.h"
#include "render/splat_worker_client.h"
#include "render/webgl_drawing.h"

namespace {

struct WebGlPath {
  std::unique_ptr<WebGlDrawing> drawing;  // chosen for the context
  const char* way = "";                   // as the page was last told
  float dotSize = kDotSize;
  int32_t width = 0, height = 0;
};

WebGlPath g_path;

// The renderer's own name where the browser tells it: Chromium and Firefox
// through WEBGL_debug_renderer_info, Firefox also as RENDERER. Empty where
// it is hidden. The page's warm-up worker has asked already, where it could
// (web/gpu_warmup.js): asking again would wait for the GPU process.
EM_JS(void, webglRendererName, (char* text, int size), {
  if (Module.gpuRenderer) return stringToUTF8(Module.gpuRenderer, text, size);
  const info = GLctx.getExtension('WEBGL_debug_renderer_info');
  stringToUTF8(info ? String(GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "", text, size);
});

// Where the name is hidden: a browser that refuses a context to a page
// that will not take a major performance caveat renders in software.
EM_JS(int, refusesWithoutCaveat, (), {
  const probe = document.createElement('canvas').getContext('webgl', { failIfMajorPerformanceCaveat: true });
  if (!probe) return 1;
  const lose = probe.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();  // the probe's context goes at once
  return 0;
});

// Where the page handed its canvas to the splatting worker
// (platform/web/webgl_binding.cpp), which then draws, with its own context.
EM_JS(int, canvasInWorker, (), { return Module.canvasInWorker ? 1 : 0; });

// The loss of the current context, from its canvas's event. (The worker
// watches its own.)
EM_JS(void, watchContextLoss, (), {
  if (Module.canvasInWorker) return;
  const canvas = GLctx.canvas;
  if (!canvas.galaxyLossWatched) {
    canvas.galaxyLossWatched = true;
    canvas.addEventListener('webglcontextlost', () => { Module.galaxyObjectsLost = true; });
  }
  Module.galaxyObjectsLost = false;
});

EM_JS(int, objectsLost, (), { return Module.galaxyObjectsLost ? 1 : 0; });

// The page's frame clock (platform/web/frame_pacing.h) holds the next frame
// back for the screen only after a frame that was drawn.
EM_JS(void, markFrameDrawn, (), {
  if (Module.frameClock) Module.frameClock.drawn = true;
});

// What the page draws with, for the page (and its tests) to read.
EM_JS(void, describeDrawing, (const char* path, float dotSize), {
  Module.drawing = { path: UTF8ToString(path), dotSize };
});

// By the names the page knows (web/browser_support.js), as its warm-up does.
EM_JS(int, drawsInSoftware, (const char* name), { return browserSupport.drawsInSoftware(UTF8ToString(name)) ? 1 : 0; });

bool splattingSuitsContext() {
  char name[256];
  webglRendererName(name, sizeof name);
  if (!*name) return refusesWithoutCaveat() != 0;
  return drawsInSoftware(name) != 0;
}

void describe() {
  g_path.way = g_path.drawing->way();
  describeDrawing(g_path.way, g_path.dotSize);
}

void configure() {
  if (!objectsLost()) g_path.drawing->configure(g_path.width, g_path.height, g_path.dotSize);
}

// The objects of the path, on a new or restored context.
void buildObjects() {
  std::string error;
  if (!g_path.drawing->build(error)) {
    std::fprintf(stderr, "galaxy: WebGL: %s\n", error.c_str());
    std::abort();  // the page shows the reason in place of the canvas
  }
  watchContextLoss();
  configure();
  describe();
}

}  // namespace

void setupRenderPath(int32_t width, int32_t height, float dotSize) {
  g_path.dotSize = dotSize;
  g_path.width = width;
  g_path.height = height;
  if (canvasInWorker()) {
    g_path.drawing = makeWebGlSplatting(true);
  } else if (splattingSuitsContext()) {
    g_path.drawing = makeWebGlSplatting(false);
  } else {
    g_path.drawing = makeWebGlPoints();
    SplatWorker::endUnused();
  }
  buildObjects();
}

void setRenderViewport(int32_t width, int32_t height) {
  g_path.width = width;
  g_path.height = height;
  configure();  // or when the objects are built again
}

void setRenderDotSize(float dotSize) {
  if (dotSize == g_path.dotSize) return;
  g_path.dotSize = dotSize;
  describe();
  configure();
}

void pointsChanged() {
  if (g_path.drawing) g_path.drawing->pointsChanged();
}

void releaseRenderPath() {
  if (g_path.drawing) g_path.drawing->release();
}

// Expects the context not to be lost (the window shows only while it is not).
void drawScene(const ViewState& view, const GalaxyCloud& galaxy) {
  if (objectsLost()) buildObjects();
  if (g_path.drawing->draw(view, galaxy)) markFrameDrawn();
  if (std::strcmp(g_path.way, g_path.drawing->way()) != 0) describe();  // its worker stopped
}
