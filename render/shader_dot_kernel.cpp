// The dot shader of webgl_program.cpp worked on the CPU, pixel by pixel, in
// float as the GPU works it; the picture test holds the two together.
#include "render/shader_dot_kernel.h"

#include <algorithm>
#include <cmath>

namespace {

// The fragment shader's colour and alpha; its blending adds rgb * alpha.
constexpr float kRedGreen = 0.9f, kBlue = 0.7f, kAlpha = 0.1f;

// The shader's coverage of the pixel whose centre is (dx, dy) from the dot's.
float coverage(float dotSize, float dx, float dy) {
  return std::clamp(dotSize * 0.5f + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
}

// What one dot adds to an 8-bit channel: the blend's sum is stored to the
// nearest step, and on the steps already there that is the step nearest the
// addition.
uint8_t step(float colour, float cover) { return static_cast<uint8_t>(colour * (kAlpha * cover) * 255.0f + 0.5f); }

// The pixels (from the dot's own) any phase lights: the disc reaches half
// the dot and the rim's half pixel, from a centre anywhere in the pixel.
int widestReach(float dotSize) { return static_cast<int>(std::ceil(dotSize * 0.5f + 1.0f)); }

}  // namespace

DotKernel shaderDotKernel(float dotSize) {
  DotKernel kernel;
  kernel.dotSize = dotSize;
  const int reach = widestReach(dotSize), side = 2 * reach + 1;
  const int phases = DotKernel::kPhases * DotKernel::kPhases;
  // Every phase's square of side x side first, then trimmed to the pixels lit.
  std::vector<uint8_t> squares(static_cast<size_t>(phases) * side * side * 2);
  int low = reach, high = -reach;
  for (int p = 0; p < phases; ++p) {
    const float cx = static_cast<float>(p % DotKernel::kPhases) / DotKernel::kPhases;
    const float cy = static_cast<float>(p / DotKernel::kPhases) / DotKernel::kPhases;
    uint8_t* out = squares.data() + static_cast<size_t>(p) * side * side * 2;
    for (int y = -reach; y <= reach; ++y)
      for (int x = -reach; x <= reach; ++x, out += 2) {
        const float cover = coverage(dotSize, static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        out[0] = step(kRedGreen, cover);
        out[1] = step(kBlue, cover);
        if (out[0] || out[1]) low = std::min({low, x, y}), high = std::max({high, x, y});
      }
  }
  if (high < low) low = high = 0;  // a dot too small to add anything: one black pixel
  kernel.first = low;
  kernel.side = high - low + 1;
  kernel.values.reserve(static_cast<size_t>(phases) * kernel.blockValues());
  for (int p = 0; p < phases; ++p)
    for (int y = low; y <= high; ++y)
      for (int x = low; x <= high; ++x) {
        const uint8_t* in = squares.data() + ((static_cast<size_t>(p) * side + (y + reach)) * side + (x + reach)) * 2;
        kernel.values.insert(kernel.values.end(), in, in + 2);
      }
  return kernel;
}
