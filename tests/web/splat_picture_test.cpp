// The page's splatting against the dot shader drawing the same frame itself,
// in the browser: the shader draws on one canvas, the splatted picture is
// shown on the other, and the two are read back and compared. Each frame's
// difference goes to window.splatFrames, for splat_picture_test.mjs to
// judge; window.splatPicture is set when all are done.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "galaxy/presets.h"
#include "render/camera.h"
#include "render/render_path.h"
#include "render/webgl_picture.h"
#include "render/webgl_drawing.h"

namespace {

// A difference above this counts as off.
constexpr int kFarOff = 16;

// One frame's difference over the pixels either picture lights: the mean
// of each pixel's largest channel difference, /255, and the pixels off.
EM_JS(void, recordFrame, (const char* what, int lit, double mean, int farOff), {
  window.splatFrames.push({ what: UTF8ToString(what), lit, mean, farOff });
});

EM_JS(void, reportDone, (), { window.splatPicture = { done: true }; });

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE makeContext(const char* canvas) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;  // as the page's
  attributes.antialias = EM_FALSE;
  attributes.majorVersion = 1;
  return emscripten_webgl_create_context(canvas, &attributes);
}

// Both canvases at one size, each with its own context and objects.
struct Drawing {
  int width = 0, height = 0;
  float dotSize = 0.0f;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE shaderContext = 0, splatContext = 0;
  std::unique_ptr<WebGlDrawing> points = makeWebGlPoints();
  WebGlPicture picture;
  PageSplatter splatter;
  std::vector<float> vertices;
  std::vector<uint8_t> shaderPixels, splatPixels;  // RGBA, as read back

  void read(std::vector<uint8_t>& pixels) const {
    pixels.resize(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
};

// Over the pixels either picture lights: how many, the sum of each one's
// largest channel difference, and how many are far off.
struct Difference {
  int lit = 0, farOff = 0;
  long total = 0;
};

Difference difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  Difference d;
  for (size_t p = 0; p < a.size(); p += 4) {
    if (!(a[p] | a[p + 1] | a[p + 2] | b[p] | b[p + 1] | b[p + 2])) continue;
    const auto channel = [&](size_t c) { return std::abs(a[p + c] - b[p + c]); };
    const int largest = std::max({channel(0), channel(1), channel(2)});
    ++d.lit, d.total += largest, d.farOff += largest > kFarOff;
  }
  return d;
}

void expectSamePicture(Drawing& d, const ViewState& view, const GalaxyCloud& galaxy, const std::string& what) {
  emscripten_webgl_make_context_current(d.shaderContext);
  d.points->pointsChanged();
  d.points->draw(view, galaxy);
  d.read(d.shaderPixels);
  emscripten_webgl_make_context_current(d.splatContext);
  const int shown = (galaxy.count + 2) / 3;
  dotShaderVertices(galaxy, shown, d.vertices);
  d.splatter.begin(d.vertices.data(), shown, canvasProjection(d.width, d.height), cameraModelview(view));
  d.splatter.splat(shown);
  d.picture.present(d.splatter.finish());
  d.read(d.splatPixels);
  const Difference diff = difference(d.shaderPixels, d.splatPixels);
  char frame[120];
  std::snprintf(frame, sizeof frame, "%s %dx%d dot %g rotZ %.1f", what.c_str(), d.width, d.height,
                static_cast<double>(d.dotSize), static_cast<double>(view.rotZ));
  recordFrame(frame, diff.lit, diff.lit ? static_cast<double>(diff.total) / diff.lit : 0.0, diff.farOff);
}

void advance(ViewState& view, int ticks) {
  for (int i = 0; i < ticks; ++i) advanceCamera(view);
}

// The desktop's cases: the defaults, every preset, a nearly full galaxy
// drifting away until its core saturates, and close up, where dots lie
// beyond every edge.
void compareAtSize(int width, int height, float dotSize) {
  for (const char* canvas : {"#shader", "#splat"}) emscripten_set_canvas_element_size(canvas, width, height);
  auto d = std::make_unique<Drawing>();
  d->width = width, d->height = height, d->dotSize = dotSize;
  d->shaderContext = makeContext("#shader"), d->splatContext = makeContext("#splat");
  auto galaxy = std::make_unique<GalaxyCloud>();  // 24 MB, with the defaults
  std::string error;
  emscripten_webgl_make_context_current(d->shaderContext);
  if (!d->points->build(error)) return recordFrame(error.c_str(), 0, 0.0, 0);
  d->points->configure(width, height, dotSize);
  emscripten_webgl_make_context_current(d->splatContext);
  if (!d->picture.build(error)) return recordFrame(error.c_str(), 0, 0.0, 0);
  d->picture.resize(width, height);
  d->splatter.configure(width, height, dotSize);

  ViewState view{};
  setInitialViewState(view);
  expectSamePicture(*d, view, *galaxy, "defaults");
  advance(view, 450);
  expectSamePicture(*d, view, *galaxy, "defaults");
  for (int preset = 1; preset <= 8; ++preset) {
    const GalaxyPreset& p = kPresets[static_cast<size_t>(preset - 1)];
    galaxy->applyPreset(p.rings, p.arms, p.twist);
    advance(view, 97 * preset);
    expectSamePicture(*d, view, *galaxy, "preset " + std::to_string(preset));
  }
  galaxy->applyPreset(815, kPresets[6].arms, kPresets[6].twist);  // 997,560 of the million
  expectSamePicture(*d, view, *galaxy, "815 rings");
  view.zoomVel = -0.1f;
  advance(view, 300);
  expectSamePicture(*d, view, *galaxy, "815 rings, drifted away");
  view.cameraZ = -2.0f;
  expectSamePicture(*d, view, *galaxy, "815 rings, close up");
  emscripten_webgl_destroy_context(d->shaderContext);
  emscripten_webgl_destroy_context(d->splatContext);
}

}  // namespace

int main() {
  compareAtSize(807, 701, kDotSize);
  compareAtSize(500, 900, kDotSize);
  compareAtSize(600, 800, 3.0f * kDotSize);  // a phone's scale of 3
  reportDone();
}
