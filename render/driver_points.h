// The driver's own immediate-mode points: the desktop's picture wherever the
// driver rasterises in hardware, and the one splatting is held to.
#pragma once
#include "galaxy/galaxy_cloud.h"
#include "render/view_state.h"

// Clears, loads the camera and sends the first ceil(count / 3) points, one
// vertex call each. Expects the matrix mode at modelview.
void drawDriverPoints(const ViewState& view, const GalaxyCloud& galaxy);
