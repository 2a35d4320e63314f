// Projection and accumulation. Additive blending of 8-bit steps clamps each
// channel at 255 and never takes anything away, so adding with saturation
// point by point gives the driver's own result in the picture's own bytes.
#include "render/splat_raster.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// 16 bytes of a row at a time: the step the kernel's rows are padded to.
inline void addRow(uint8_t* out, const uint8_t* step, int bytes) {
#if defined(__SSE2__)
  for (int i = 0; i < bytes; i += 16) {
    const __m128i sum = _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(step + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
  }
#else
  for (int i = 0; i < bytes; ++i) {
    const int sum = out[i] + step[i];
    out[i] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
  }
#endif
}

}  // namespace

SplatBlocks::SplatBlocks(const SplatKernel& kernel)
    : pointSize(kernel.pointSize),
      left(kernel.left),
      bottom(kernel.bottom),
      width(kernel.width),
      height(kernel.height),
      rowBytes((kernel.width * 3 + 15) / 16 * 16) {
  if (!kernel.measured()) return;
  const int phases = SplatKernel::kPhases * SplatKernel::kPhases, rowValues = width * 3;
  values.assign(static_cast<size_t>(phases) * height * rowBytes, 0);
  for (int phase = 0; phase < phases; ++phase) {
    const uint8_t* from = kernel.values.data() + static_cast<size_t>(phase) * kernel.blockSize();
    for (int r = 0; r < height; ++r)
      std::memcpy(values.data() + (static_cast<size_t>(phase) * height + r) * rowBytes, from + r * rowValues, rowValues);
  }
}

// The driver's steps: clip by the point's centre, divide, map to the
// viewport, snap to 1/256 pixel; the snapped position's pixel and top bits
// pick where and which measured block goes.
int projectPoints(const SplatProjection& p, const double* points, int begin, int end, SplatEntry* out,
                  PixelBox& box, uint32_t* rowCounts) {
  const float* m = p.clip;
  constexpr int kPhaseShift = 8 - SplatKernel::kPhaseBits;  // of 256 steps a pixel
  constexpr int kPhaseMask = SplatKernel::kPhases - 1;
  int written = 0;
  for (int k = begin; k < end; k += 3) {
    const float x = static_cast<float>(points[k + 2]), y = static_cast<float>(points[k + 1]),
                z = static_cast<float>(points[k]);
    const float cx = m[0] * x + m[4] * y + m[8] * z + m[12];
    const float cy = m[1] * x + m[5] * y + m[9] * z + m[13];
    const float cz = m[2] * x + m[6] * y + m[10] * z + m[14];
    const float cw = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (!(cw > 0.0f && std::fabs(cx) <= cw && std::fabs(cy) <= cw && std::fabs(cz) <= cw)) continue;
    const int fx = static_cast<int>((cx / cw * p.halfWidth + p.halfWidth) * 256.0f);
    const int fy = static_cast<int>((cy / cw * p.halfHeight + p.halfHeight) * 256.0f);
    const int px = fx >> 8, py = fy >> 8;
    box = box.merged({px, py, px + 1, py + 1});
    const int row = py + p.blockBottom + p.margin;
    out[written++] = {static_cast<uint32_t>(row * p.stride + (px + p.blockLeft + p.margin) * 3), static_cast<uint16_t>(row),
                      static_cast<uint16_t>(((fy >> kPhaseShift) & kPhaseMask) * SplatKernel::kPhases +
                                            ((fx >> kPhaseShift) & kPhaseMask))};
    if (rowCounts) ++rowCounts[row];
  }
  return written;
}

void addBlocks(const SplatBlocks& blocks, const SplatEntry* entries, int count, SplatImage& image, int rowBegin,
               int rowEnd) {
  const int height = blocks.height, rowBytes = blocks.rowBytes, stride = image.stride;
  uint8_t* bytes = image.bytes.data();
  for (int i = 0; i < count; ++i) {
    const SplatEntry e = entries[i];
    const int first = std::max(static_cast<int>(e.row), rowBegin) - e.row;
    const int last = std::min(e.row + height, rowEnd) - e.row;
    const uint8_t* step = blocks.block(e.phase) + first * rowBytes;
    uint8_t* out = bytes + e.at + static_cast<size_t>(first) * stride;
    for (int r = first; r < last; ++r, step += rowBytes, out += stride) addRow(out, step, rowBytes);
  }
}

void clearBox(SplatImage& image, const PixelBox& box, int rowBegin, int rowEnd) {
  if (box.empty()) return;
  const size_t from = static_cast<size_t>(box.x0) * 3, length = static_cast<size_t>(box.x1 - box.x0) * 3;
  for (int y = std::max(box.y0, rowBegin); y < std::min(box.y1, rowEnd); ++y)
    std::memset(image.bytes.data() + static_cast<size_t>(y) * image.stride + from, 0, length);
}
