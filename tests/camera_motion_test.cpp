// The camera's motion over long runs: every angle still moves by its
// velocity after a thousand million ticks (116 days and more at the 10 ms
// timer), and keeping it within half a turn turns the view by nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "render/view_state.h"

namespace {

// The turn of one tick, the short way round, in double.
double turnOf(float before, float after) { return std::remainder(double{after} - double{before}, 360.0); }

// A step is exact but for the rounding of the angles it starts and ends at.
double roundingOf(float before, float after) {
  const float larger = std::max(std::fabs(before), std::fabs(after));
  return std::nextafter(larger, INFINITY) - larger;
}

}  // namespace

TEST(CameraMotion, AfterAThousandMillionTicksEveryAngleStillMovesByItsVelocity) {
  ViewState view;
  setInitialViewState(view);  // 0.01, 0.01 and 0.1 degrees a tick
  view.rotYVel = -0.37f;
  view.zoomVel = 0.0f;
  const auto started = std::chrono::steady_clock::now();
  for (int64_t tick = 0; tick < 1'000'000'000; ++tick) advanceCamera(view);
  std::printf("1e9 ticks in %.1f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());

  for (int tick = 0; tick < 1000; ++tick) {
    const ViewState before = view;
    advanceCamera(view);
    const float pairs[][3] = {{before.rotX, view.rotX, view.rotXVel},
                              {before.rotY, view.rotY, view.rotYVel},
                              {before.rotZ, view.rotZ, view.rotZVel}};
    for (const auto& [from, to, velocity] : pairs) {
      ASSERT_LE(std::fabs(to), 180.0f) << "an angle stays within half a turn";
      ASSERT_NEAR(turnOf(from, to), velocity, roundingOf(from, to)) << "from " << from << " to " << to;
    }
  }
  EXPECT_EQ(view.cameraZ, -10.0f) << "the drift keeps its rule";
}

TEST(CameraMotion, WrappingAtHalfATurnIsExactAndTheFirstTurnKeepsItsBits) {
  ViewState view{};
  view.rotX = 179.95f, view.rotXVel = 0.1f;
  view.rotY = -179.99f, view.rotYVel = -0.02f;
  view.rotZ = 12.5f, view.rotZVel = 1000.25f;  // more than a turn a tick
  const float sumX = view.rotX + view.rotXVel, sumY = view.rotY + view.rotYVel;
  advanceCamera(view);
  EXPECT_EQ(view.rotX, sumX - 360.0f) << "past half a turn: the same angle a turn back, to the bit";
  EXPECT_EQ(view.rotY, sumY + 360.0f);
  EXPECT_EQ(double{view.rotZ}, std::remainder(double{12.5f + 1000.25f}, 360.0));

  view = ViewState{-10.0f, 3.0f, -7.5f, 0.0f, 0.5f, 0.01f, -0.01f, 0.1f};
  for (int tick = 0; tick < 1000; ++tick) {
    const ViewState before = view;
    advanceCamera(view);
    ASSERT_EQ(view.rotX, before.rotX + before.rotXVel) << "within half a turn an angle is a plain float sum";
    ASSERT_EQ(view.rotZ, before.rotZ + before.rotZVel);
  }
  view.cameraZ = 1e6f;
  advanceCamera(view);
  EXPECT_EQ(view.cameraZ, 1e6f + 0.5f) << "the drift is a distance, never wrapped";
}
