// PageSplatter: the page's galaxy drawn on the CPU. Points are projected as
// the vertex shader projects them and each dot's steps (DotKernel) added into
// 16-bit sums, then clamped into a picture: the shader's picture without its
// cost per point. Used in a worker, or on the page's thread a slice at a time.
#pragma once
#include <cstdint>
#include <vector>

#include "render/camera.h"
#include "render/shader_dot_kernel.h"

// Pixels [x0, x1) x [y0, y1) of the canvas, rows counted from the bottom.
struct PictureBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

// A finished frame: the lit box, rows bottom-up, two bytes a pixel (red and
// green, which are equal, then blue), as LUMINANCE_ALPHA takes them. The
// rest of the canvas is black.
struct SplatPicture {
  PictureBox box;
  std::vector<uint8_t> pixels;
};

class PageSplatter {
 public:
  // Buffers for a canvas of that size and the kernel of that dot; splatting
  // itself allocates nothing but the picture's growth.
  void configure(int width, int height, float dotSize);
  int width() const { return width_; }
  int height() const { return height_; }
  float dotSize() const { return kernel_.dotSize; }

  // A frame of `count` points (x, y, thickness floats, as the vertex shader
  // takes them) through the camera's matrices. The points are read in place
  // until the frame is finished.
  void begin(const float* points, int count, const Matrix4& projection, const Matrix4& modelview);
  // Adds up to `count` more points; true once every point is in.
  bool splat(int count);
  // Clamps the sums into the picture, as blending saturates, and clears them.
  const SplatPicture& finish();
  // The last frame finished.
  const SplatPicture& picture() const { return picture_; }

 private:
  void add(float x, float y, float z);
  void clearSpill();

  DotKernel kernel_;
  // The kernel's blocks as 16-bit steps, each row padded with zeros to
  // whole vectors of eight, so a row adds in vector steps where there are.
  std::vector<uint16_t> blocks_;
  int rowValues_ = 0;
  int width_ = 0, height_ = 0;
  int margin_ = 0;  // pixels around the canvas that edge dots spill into
  int stride_ = 0;  // sums per buffer row, two a pixel
  std::vector<uint16_t> sums_;
  const float* points_ = nullptr;
  int count_ = 0, next_ = 0;
  Matrix4 projection_{}, modelview_{};
  PictureBox pointPixels_;  // the pixels the frame's points lie in
  SplatPicture picture_;
};
