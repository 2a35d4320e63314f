// DotKernel: what the page's dot shader adds to the pixels around one point,
// for each sub-pixel position of the point, worked out from the shader's own
// formula: the page draws its dots itself, so nothing has to be measured.
#pragma once
#include <cstdint>
#include <vector>

struct DotKernel {
  // Sub-pixel positions per axis: a rasteriser snaps a point's centre to
  // 1/16 of a pixel (SwiftShader does; others to finer steps, which the
  // nearest of these stands in for).
  static constexpr int kPhaseBits = 4;
  static constexpr int kPhases = 1 << kPhaseBits;
  float dotSize = 0.0f;
  // The block's first pixel, from the one the point lies in (the same each
  // way, as the dot is round), and its side in pixels.
  int first = 0, side = 0;
  // Per phase (y * kPhases + x): the block's rows bottom-up, two values a
  // pixel: the 8-bit step the dot adds to red and green (they are equal) and
  // the one it adds to blue.
  std::vector<uint8_t> values;

  int blockValues() const { return side * side * 2; }
};

// The shader's dot of dotSize pixels: a disc whose rim fades over one pixel,
// in the colour (0.9, 0.9, 0.7) at alpha 0.1, added by the blending.
DotKernel shaderDotKernel(float dotSize);
