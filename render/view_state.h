// ViewState: the camera and its per-tick motion, all single-precision floats.
#pragma once
#include <cmath>

// Positions first, then their velocities in the same order: the advance
// step pairs them by position.
struct ViewState {
  float cameraZ{};  // translation along the view axis; negative is in front
  float rotX{};     // degrees
  float rotY{};
  float rotZ{};
  float zoomVel{};  // per tick
  float rotXVel{};
  float rotYVel{};
  float rotZVel{};
};

// The start values; rotZ keeps whatever it had (zero in a new window).
inline void setInitialViewState(ViewState& view) {
  view.cameraZ = -10.0f;
  view.rotX = 0.0f;
  view.rotY = 0.0f;
  view.zoomVel = 0.0f;
  view.rotXVel = 0.01f;
  view.rotYVel = 0.01f;
  view.rotZVel = 0.1f;
}

// An angle and that angle +- 360 degrees are the same rotation. A float
// angle left to grow loses the fine part of its steps: after days a step of
// 0.01 degree shrinks, grows, then vanishes. Kept within half a turn of zero
// every step keeps the size it has in the first turn, for ever. The wrap is
// IEEE remainder, which is exact: it turns the view by nothing, and an angle
// already within half a turn keeps its bits.
inline float withinHalfTurn(float degrees) {
  if (degrees >= -180.0f && degrees <= 180.0f) return degrees;
  return std::remainder(degrees, 360.0f);
}

// One tick of motion, each sum in float. The drift is a distance, not an
// angle: it keeps its sum whatever its size.
inline void advanceCamera(ViewState& view) {
  view.cameraZ += view.zoomVel;
  view.rotX = withinHalfTurn(view.rotX + view.rotXVel);
  view.rotY = withinHalfTurn(view.rotY + view.rotYVel);
  view.rotZ = withinHalfTurn(view.rotZ + view.rotZVel);
}
