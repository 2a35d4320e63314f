// One frame's drawing on each path, on a headless software context (Mesa
// llvmpipe) at 815 x 713, and at twice that with dots twice as large (a
// screen at 200 %): the driver's own points against splatting. The CPU
// column is the whole process's: the driver's threads and the side thread.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/view_port.h"
#include "platform/forms/application.h"
#include "platform/egl/egl_binding.h"
#include "platform/headless/headless_window.h"
#include "platform/platform.h"
#include "render/driver_points.h"
#include "render/render_path.h"
#include "render/splat_kernel.h"

namespace {

// Points drawn: the default galaxy (6,734 of its 20,200), and with F3 none.
constexpr int kDefaults = -1, kHidden = 0;

// A window with the splatting path, at a screen's scale. Its galaxy is the
// default one, or one of 995,460 points (706 rings of 4 arms) of which the
// first pointsDrawn are drawn: the count is set past the million a galaxy
// may have, to reach the driver's cost for every point generated.
struct SplatWindow {
  explicit SplatWindow(int pointsDrawn, int scale = 1) {
    setenv("GALAXY_TEST_DRAW_PATH", "splat", 1);
    usePlatform(backend, binding);
    backend.setClientSize(815 * scale, 713 * scale);
    backend.setScale(scale);
    Application->CreateForm(mainWindow);
    unsetenv("GALAXY_TEST_DRAW_PATH");
    GalaxyCloud& galaxy = mainWindow->galaxy;
    if (pointsDrawn == kDefaults) return;
    galaxy.rings = 706, galaxy.arms = 4;
    galaxy.generate();
    galaxy.count = 3 * pointsDrawn;
  }
  ~SplatWindow() {
    mainWindow->Close();
    Application->DestroyForms();
    mainWindow = nullptr;
    useDefaultPlatform();
  }
  TViewPort& window() const { return *mainWindow; }
  HeadlessWindowBackend backend;
  EglBinding binding{EglBinding::Target::Pbuffer, backend};
};

void countPoints(benchmark::State& state, const TViewPort& w) {
  state.counters["points"] = (w.galaxy.count + 2) / 3;
}

void driverPoints(benchmark::State& state) {
  SplatWindow headless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TViewPort& w = headless.window();
  drawDriverPoints(w.view, w.galaxy);  // the driver's first-use costs go before the clock
  for (auto _ : state) {
    drawDriverPoints(w.view, w.galaxy);
    advanceCamera(w.view);
    glFinish();
  }
  countPoints(state, w);
}

void splatting(benchmark::State& state) {
  SplatWindow headless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TViewPort& w = headless.window();
  // The first frames, with their one-off costs, go before the clock.
  for (int i = 0; i < 2; ++i) drawFrame(w.view, w.galaxy, [] { glFinish(); });
  for (auto _ : state) drawFrame(w.view, w.galaxy, [] { glFinish(); });
  countPoints(state, w);
}

// What measuring the point costs where no cache holds it (a first start, a
// new driver, a change of scale).
void measuringThePoint(benchmark::State& state) {
  SplatWindow headless(kDefaults);
  for (auto _ : state) benchmark::DoNotOptimize(measureSplatKernel(kDotSize).values.data());
}

// Points drawn, and the scale: the default galaxy and F3 also at 200 %.
void pointCounts(benchmark::internal::Benchmark* b) {
  for (int points : {kHidden, kDefaults, 20200, 333334, 995460}) b->Args({points, 1});
  for (int points : {kHidden, kDefaults}) b->Args({points, 2});
  b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

}  // namespace

BENCHMARK(measuringThePoint)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(driverPoints)->Apply(pointCounts);
BENCHMARK(splatting)->Apply(pointCounts);
