// Projection, accumulation and the clamp of additive blending: each dot adds
// the shader's own 8-bit steps, so only the sub-pixel phase is approximated.
// Built with WebAssembly's SIMD (the worker's build) a block's row adds
// eight sums at a time, else one.
#include "render/page_splatter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

namespace {

constexpr int kLanes = 8;  // 16-bit sums in a vector

// A dense core can pile up more than 16 bits of steps: a sum stops at the
// top, which the clamp to 255 reads the same.
#ifdef __wasm_simd128__
void addRow(uint16_t* sums, const uint16_t* steps, int count) {
  for (int i = 0; i < count; i += kLanes)
    wasm_v128_store(sums + i, wasm_u16x8_add_sat(wasm_v128_load(sums + i), wasm_v128_load(steps + i)));
}
#else
void addRow(uint16_t* sums, const uint16_t* steps, int count) {
  for (int i = 0; i < count; ++i) sums[i] = static_cast<uint16_t>(std::min(sums[i] + steps[i], 0xffff));
}
#endif

// m * (x, y, z, w), summed in the order a GPU's dot product takes.
struct Vec4 {
  float x, y, z, w;
};
Vec4 transform(const Matrix4& m, const Vec4& v) {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

}  // namespace

void PageSplatter::configure(int width, int height, float dotSize) {
  if (dotSize != kernel_.dotSize) {
    kernel_ = shaderDotKernel(dotSize);
    const int side = kernel_.side, values = side * 2;
    rowValues_ = (values + kLanes - 1) / kLanes * kLanes;
    blocks_.assign(static_cast<size_t>(DotKernel::kPhases) * DotKernel::kPhases * side * rowValues_, 0);
    for (size_t row = 0; row < blocks_.size() / rowValues_; ++row)
      std::copy_n(kernel_.values.data() + row * values, values, blocks_.data() + row * rowValues_);
  }
  width_ = std::max(width, 0), height_ = std::max(height, 0);
  // Past the block's last pixel its row's padding adds zeros to a few more.
  const int padding = (rowValues_ - kernel_.side * 2) / 2 + 1;
  margin_ = 1 + std::max(-kernel_.first, kernel_.first + kernel_.side + padding);
  stride_ = (width_ + 2 * margin_) * 2;
  sums_.assign(static_cast<size_t>(stride_) * (height_ + 2 * margin_), 0);
  // Until a frame finishes there is nothing under way to finish.
  points_ = nullptr, count_ = next_ = 0;
  pointPixels_ = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
}

void PageSplatter::begin(const float* points, int count, const Matrix4& projection, const Matrix4& modelview) {
  points_ = points, count_ = count, next_ = 0;
  projection_ = projection, modelview_ = modelview;
  pointPixels_ = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
}

bool PageSplatter::splat(int count) {
  const int end = std::min(count_, next_ + std::max(count, 0));
  for (const float* p = points_ + static_cast<size_t>(next_) * 3; next_ < end; ++next_, p += 3) add(p[0], p[1], p[2]);
  return next_ == count_;
}

// The vertex shader's projection, the clip of a point by its centre, the
// viewport; the rasteriser's snap of the centre picks the pixel and phase.
void PageSplatter::add(float x, float y, float z) {
  const Vec4 c = transform(projection_, transform(modelview_, {x, y, z, 1.0f}));
  if (!(c.w > 0.0f && std::fabs(c.x) <= c.w && std::fabs(c.y) <= c.w && std::fabs(c.z) <= c.w)) return;
  const float halfWidth = 0.5f * static_cast<float>(width_), halfHeight = 0.5f * static_cast<float>(height_);
  const int fx = static_cast<int>((c.x / c.w * halfWidth + halfWidth) * DotKernel::kPhases + 0.5f);
  const int fy = static_cast<int>((c.y / c.w * halfHeight + halfHeight) * DotKernel::kPhases + 0.5f);
  const int px = fx >> DotKernel::kPhaseBits, py = fy >> DotKernel::kPhaseBits;
  PictureBox& b = pointPixels_;
  b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px + 1), std::max(b.y1, py + 1)};
  const int phase = (fy & (DotKernel::kPhases - 1)) * DotKernel::kPhases + (fx & (DotKernel::kPhases - 1));
  const uint16_t* block = blocks_.data() + static_cast<size_t>(phase) * kernel_.side * rowValues_;
  uint16_t* row = sums_.data() + static_cast<size_t>(py + kernel_.first + margin_) * stride_ +
                  static_cast<size_t>(px + kernel_.first + margin_) * 2;
  for (int r = 0; r < kernel_.side; ++r, row += stride_, block += rowValues_) addRow(row, block, rowValues_);
}

const SplatPicture& PageSplatter::finish() {
  const PictureBox& p = pointPixels_;
  PictureBox& box = picture_.box;
  box = p.x0 > p.x1 ? PictureBox{} : PictureBox{std::max(p.x0 + kernel_.first, 0), std::max(p.y0 + kernel_.first, 0),
                                                std::min(p.x1 + kernel_.first + kernel_.side, width_),
                                                std::min(p.y1 + kernel_.first + kernel_.side, height_)};
  if (box.empty()) box = {};
  picture_.pixels.resize(static_cast<size_t>(box.width()) * box.height() * 2);
  uint8_t* out = picture_.pixels.data();
  for (int y = box.y0; y < box.y1; ++y) {
    const uint16_t* sum = sums_.data() + static_cast<size_t>(y + margin_) * stride_ + static_cast<size_t>(box.x0 + margin_) * 2;
    for (int i = 0; i < box.width() * 2; ++i) *out++ = static_cast<uint8_t>(std::min<int>(sum[i], 255));
  }
  clearSpill();
  points_ = nullptr, count_ = next_ = 0;
  return picture_;
}

// Every sum the frame's dots reached, in the canvas or in its margins.
void PageSplatter::clearSpill() {
  const PictureBox& p = pointPixels_;
  if (p.x0 > p.x1) return;
  const int x0 = std::max(p.x0 + kernel_.first + margin_, 0);
  const int x1 = std::min(p.x1 + kernel_.first + kernel_.side + margin_, width_ + 2 * margin_);
  const int y0 = std::max(p.y0 + kernel_.first + margin_, 0);
  const int y1 = std::min(p.y1 + kernel_.first + kernel_.side + margin_, height_ + 2 * margin_);
  for (int y = y0; y < y1; ++y)
    std::memset(sums_.data() + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x0) * 2, 0,
                static_cast<size_t>(x1 - x0) * 2 * sizeof(uint16_t));
  pointPixels_ = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
}
