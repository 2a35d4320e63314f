// The desktop's drawing path: OpenGL 1.1's fixed render state, and each frame
// drawn by the driver's points or, where the driver rasterises in software
// and its cost per point would set the frame rate, by splatting.
#include "render/render_path.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "render/desktop_path.h"
#include "render/driver_points.h"
#include "render/splat_path.h"

namespace {

// One window, one context: the path is made with the context's render state.
std::unique_ptr<SplatPath> g_splatPath;

// Width over height in floating point; a window sized to nothing has no
// height, and 1 stands in for it.
double aspectOf(int32_t width, int32_t height) {
  return static_cast<double>(width) / static_cast<double>(height > 0 ? height : 1);
}

// For the current context. Tests force a path with GALAXY_TEST_DRAW_PATH set
// to "splat" or "fixed", to hold the two to the same picture.
bool splattingSuitsCurrentContext() {
  if (const char* forced = std::getenv("GALAXY_TEST_DRAW_PATH")) {
    if (std::strcmp(forced, "splat") == 0) return true;
    if (std::strcmp(forced, "fixed") == 0) return false;
  }
  return isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

}  // namespace

bool isSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "GDI Generic"})
    if (std::strstr(renderer, name)) return true;
  return false;
}

SplatPath* activeSplatPath() { return g_splatPath.get(); }

void setupRenderPath(int32_t width, int32_t height, float dotSize) {
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_BLEND);
  // The only colour ever set: overlapping faint points add up to a glow.
  glColor4f(0.9f, 0.9f, 0.7f, 0.1f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glMatrixMode(GL_PROJECTION);
  // A new context's projection is the identity, so no glLoadIdentity here.
  gluPerspective(45.0, aspectOf(width, height), 1.0, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glPointSize(dotSize);
  // For the point size just set and the viewport as it is.
  g_splatPath = splattingSuitsCurrentContext() ? std::make_unique<SplatPath>() : nullptr;
}

void setRenderViewport(int32_t width, int32_t height) {
  // The driver caps the viewport; the aspect must be that of the viewport
  // it really uses. The window is kept within that cap, so this bites only
  // where a window manager ignored the window's maximum size.
  GLint largest[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
  if (largest[0] > 0 && largest[1] > 0) width = std::min(width, largest[0]), height = std::min(height, largest[1]);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, aspectOf(width, height), 1.0, 100.0);
  glMatrixMode(GL_MODELVIEW);  // drawFrame reloads the modelview matrix itself
  if (g_splatPath) g_splatPath->resizeToViewport();
}

void setRenderDotSize(float dotSize) {
  GLfloat current = 0.0f;
  glGetFloatv(GL_POINT_SIZE, &current);
  if (current == dotSize) return;
  // Splatting takes the driver's point at its new size before its next frame.
  glPointSize(dotSize);
}

void releaseRenderPath() { g_splatPath.reset(); }

// Immediate mode reads the points afresh at every frame.
void pointsChanged() {}

void drawScene(const ViewState& view, const GalaxyCloud& galaxy) {
  if (g_splatPath) return g_splatPath->drawScene(view, galaxy);
  drawDriverPoints(view, galaxy);
}
