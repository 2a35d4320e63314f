// The splatting path's arithmetic, apart from GL: a point projected as the
// driver places it (to 1/256 pixel), and the driver's measured point added
// into an 8-bit RGB image with the clamp of additive blending.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/splat_kernel.h"

// Pixels [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
struct PixelBox {
  int x0, y0, x1, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  PixelBox merged(const PixelBox& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

// The kernel laid out to be added a row at a time: per phase (y * kPhases +
// x) the block's rows bottom-up, each rowBytes long (whole 16-byte steps),
// zero past the block's width.
struct SplatBlocks {
  float pointSize = 0.0f;
  int left = 0, bottom = 0, width = 0, height = 0;
  int rowBytes = 0;
  std::vector<uint8_t> values;

  SplatBlocks() = default;
  explicit SplatBlocks(const SplatKernel& kernel);
  bool ready() const { return !values.empty(); }
  const uint8_t* block(int phase) const { return values.data() + static_cast<size_t>(phase) * height * rowBytes; }
};

// The picture, RGB bytes, rows bottom-up, with a margin of pixels all round
// that the blocks of points at the edges spill into. A row is stride bytes,
// room for a block's last 16-byte step included.
struct SplatImage {
  int width = 0, height = 0, margin = 0, stride = 0;
  std::vector<uint8_t> bytes;
  int rows() const { return height + 2 * margin; }
};

// One projected point: the image's byte where its block's bottom-left pixel
// lies, that pixel's row, and the point's sub-pixel phase.
struct SplatEntry {
  uint32_t at;
  uint16_t row, phase;
};

// Window pixels from galaxy points: projection times modelview
// (column-major) and the viewport's size; where blocks go in the image.
struct SplatProjection {
  const float* clip;
  float halfWidth, halfHeight;
  int blockLeft, blockBottom, margin, stride;
};

// Points [begin, end) (coordinate indices, three a point, stored (z, y, x))
// as entries, in order, leaving out those the driver clips; returns how many
// were written. Widens box by the pixel of each, and counts each entry in
// rowCounts (by its row) where that is given.
int projectPoints(const SplatProjection& p, const double* points, int begin, int end, SplatEntry* out,
                  PixelBox& box, uint32_t* rowCounts);
// Adds each entry's block into image rows [rowBegin, rowEnd) only, so that
// two threads can share a frame by bands of rows.
void addBlocks(const SplatBlocks& blocks, const SplatEntry* entries, int count, SplatImage& image, int rowBegin,
               int rowEnd);
// Zeroes the box's pixels (image coordinates, margins included) in rows
// [rowBegin, rowEnd).
void clearBox(SplatImage& image, const PixelBox& box, int rowBegin, int rowEnd);
