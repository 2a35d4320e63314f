// What the page and its splatting worker (app/splat_worker.cpp) send each
// other, as plain bytes. The shown points go as they are, (x, y, thickness)
// floats, whenever they change.
#pragma once
#include <cstdint>

#include "render/camera.h"
#include "render/page_splatter.h"

// One frame to splat, numbered so that the page can tell a picture drawn
// for an earlier size or galaxy.
struct SplatRequest {
  int32_t serial = 0;
  int32_t width = 0, height = 0;
  int32_t count = 0;  // of the points the worker holds, the first `count`
  float dotSize = 0.0f;
  Matrix4 projection{}, modelview{};
};

// The reply starts with this; the picture's pixels follow.
struct SplatReplyHeader {
  int32_t serial = 0;
  PictureBox box;
};
