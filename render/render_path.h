// What every build's drawing path gives the window: the fixed render state,
// the projection that follows the client size, and drawFrame. The desktop
// implements it in desktop_path.cpp, the browser in webgl_path.cpp.
#pragma once
#include <cstdint>

#include "galaxy/galaxy_cloud.h"
#include "render/view_state.h"

// The dot of one point, in pixels at a scale of 1.
inline constexpr float kDotSize = 5.0f;

// Expects a new, current context. Sets the render state (black clear, one
// colour, additive blending, a dot of dotSize pixels) and the projection.
void setupRenderPath(int32_t width, int32_t height, float dotSize);
// The dot's size changes with the screen's scale.
void setRenderDotSize(float dotSize);
// The viewport and the projection for a client area of that size.
void setRenderViewport(int32_t width, int32_t height);
// The context is about to be deleted: what the path made for it goes first
// (splatting's second core among it), while the window closes.
void releaseRenderPath();
// The galaxy's points were rewritten: a path that keeps its own copy of them
// takes the new ones before its next frame.
void pointsChanged();

// Expects the set-up above on the current context, the matrix mode at
// modelview. Draws the first ceil(count / 3) points: the bound compares
// coordinate indices with a point count, so the inner rings show.
void drawScene(const ViewState& view, const GalaxyCloud& galaxy);

// One picture of the galaxy, one step of the camera, then the buffer swap
// the window supplies.
template <class Present>
void drawFrame(ViewState& view, const GalaxyCloud& galaxy, Present&& present) {
  drawScene(view, galaxy);
  advanceCamera(view);
  present();
}
