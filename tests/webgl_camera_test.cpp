// The browser's camera against the desktop's: the matrices camera.cpp computes
// for WebGL and those the desktop's own calls leave in a real GL's stack.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "headless_viewport.h"
#include "render/camera.h"
#include "render/gl_camera.h"

namespace {

// Float rounding, in steps of the larger of 1 and the element: camera.cpp
// takes the driver's order of operations, so more is a real drift.
constexpr float kRoundingSteps = 4.0f;

Matrix4 glMatrix(GLenum which) {
  Matrix4 m{};
  glGetFloatv(which, m.data());
  return m;
}

// Returns the largest difference found, in rounding steps.
float expectSameMatrix(const Matrix4& browser, const Matrix4& desktop, const std::string& what) {
  float largest = 0.0f;
  for (int i = 0; i < 16; ++i) {
    const float steps = std::fabs(browser[i] - desktop[i]) / (std::max(1.0f, std::fabs(desktop[i])) * FLT_EPSILON);
    largest = std::max(largest, steps);
    EXPECT_LE(steps, kRoundingSteps) << what << ", column " << i / 4 << " row " << i % 4 << ": browser "
                                     << browser[i] << ", desktop " << desktop[i];
  }
  return largest;
}

}  // namespace

TEST(WebGlCamera, MatchesTheDesktopMatricesForEveryViewAndAspect) {
  ForcedDrawPath driverPoints("fixed");  // the matrices only, no splat buffers
  HeadlessViewport headless;
  TViewPort& w = headless.window();
  float largest = 0.0f;
  for (auto [width, height] : {std::pair{800, 600}, std::pair{600, 800}, std::pair{823, 740}, std::pair{1, 1},
                               std::pair{4000, 3}, std::pair{3, 4000}}) {
    w.setupProjection(width, height);
    const std::string what = "projection " + std::to_string(width) + "x" + std::to_string(height);
    largest = std::max(largest, expectSameMatrix(cameraProjection(static_cast<double>(width) / height),
                                                 glMatrix(GL_PROJECTION_MATRIX), what));
  }
  // Turns about every axis at once, so their order and each sign count;
  // angles of many turns (a drag may leave one until the next tick wraps
  // it), and the drift passes the near plane.
  const ViewState views[] = {{-10.0f, 0.01f, 0.01f, 0.1f},      {-10.0f, 12.0f, 33.0f, -47.0f},
                             {-2.5f, -95.0f, 190.0f, 271.5f},   {0.5f, 179.9f, -0.3f, 90.0f},
                             {-37.2f, 1234.56f, -2345.67f, 3456.78f}, {-99.0f, 36001.2f, 36000.7f, 360012.5f}};
  for (const ViewState& view : views) {
    loadCamera(view);
    char what[96];
    std::snprintf(what, sizeof what, "modelview at z %g, turns %g, %g, %g", static_cast<double>(view.cameraZ),
                  static_cast<double>(view.rotX), static_cast<double>(view.rotY), static_cast<double>(view.rotZ));
    largest = std::max(largest, expectSameMatrix(cameraModelview(view), glMatrix(GL_MODELVIEW_MATRIX), what));
  }
  std::printf("largest difference from the desktop's matrices: %.1f rounding steps\n", static_cast<double>(largest));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
