// The page's two ways of drawing a frame, behind one interface for
// webgl_path.cpp: WebGL's own points with the dot shader (webgl_points.cpp),
// for a GPU, and splatting on the CPU with the same dot, the picture handed
// to WebGL (webgl_splat_path.cpp), for a renderer that draws in software.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "galaxy/galaxy_cloud.h"
#include "render/view_state.h"

class WebGlDrawing {
 public:
  virtual ~WebGlDrawing() = default;
  // On a new or restored context: its objects and render state. The error
  // names the stage and carries the compiler's log.
  virtual bool build(std::string& error) = 0;
  // The canvas's size and the dot's, in device pixels.
  virtual void configure(int32_t width, int32_t height, float dotSize) = 0;
  // The galaxy's points were rewritten.
  virtual void pointsChanged() = 0;
  // The first ceil(count / 3) points seen from the view; whether a frame
  // was drawn (one still being made leaves the canvas as it was).
  virtual bool draw(const ViewState& view, const GalaxyCloud& galaxy) = 0;
  // How it draws, in a few words, for the page to say.
  virtual const char* way() const = 0;
  // The program ends.
  virtual void release() {}
};

std::unique_ptr<WebGlDrawing> makeWebGlPoints();
// workerDraws: the page handed the splatting worker its canvas, and the
// worker shows each picture itself.
std::unique_ptr<WebGlDrawing> makeWebGlSplatting(bool workerDraws);

// The first `points` points as the dot shader takes them: (x, y, thickness)
// floats, the desktop's order of the coordinates.
void dotShaderVertices(const GalaxyCloud& galaxy, int32_t points, std::vector<float>& out);
