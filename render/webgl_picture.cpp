// The quad that shows a splatted picture: one texel a pixel, read at the
// pixel's own centre, so the picture reaches the canvas unchanged.
#include "render/webgl_picture.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "render/webgl_program.h"

namespace {

constexpr const char* kVertexShader = R"(
attribute vec2 corner;     // (0, 0) to (1, 1)
uniform vec4 box;          // x0, y0, x1, y1 in pixels
uniform vec2 canvas;       // its width and height
uniform vec2 textureSize;  // the box sits at the texture's corner
varying vec2 place;
void main() {
  gl_Position = vec4(mix(box.xy, box.zw, corner) / canvas * 2.0 - 1.0, 0.0, 1.0);
  place = corner * (box.zw - box.xy) / textureSize;
}
)";

// A box thousands of pixels wide needs more than half floats to find its
// texel; where the fragment stage has no high precision the one there is serves.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
varying vec2 place;
void main() {
  vec4 sums = texture2D(picture, place);
  gl_FragColor = vec4(sums.r, sums.r, sums.a, 1.0);  // red and green are equal
}
)";

// The texture grows in these steps, so a galaxy that turns does not make a
// new one each frame.
constexpr int kTextureStep = 256;

}  // namespace

bool WebGlPicture::build(std::string& error) {
  program_ = linkWebGlProgram(kVertexShader, kFragmentShader, error);
  if (!program_) return false;
  glUseProgram(program_);
  box_ = glGetUniformLocation(program_, "box");
  canvas_ = glGetUniformLocation(program_, "canvas");
  textureSize_ = glGetUniformLocation(program_, "textureSize");
  glUniform1i(glGetUniformLocation(program_, "picture"), 0);
  const float corners[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
  glGenBuffers(1, &quad_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  const auto corner = static_cast<GLuint>(glGetAttribLocation(program_, "corner"));
  glEnableVertexAttribArray(corner);
  glVertexAttribPointer(corner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of two bytes a pixel
  glDisable(GL_BLEND);                    // the quad replaces the black
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  textureWidth_ = textureHeight_ = 0;
  return true;
}

void WebGlPicture::resize(int width, int height) {
  width_ = width, height_ = height;
  glViewport(0, 0, width, height);
  glUniform2f(canvas_, static_cast<float>(width), static_cast<float>(height));
}

void WebGlPicture::holdBox(int width, int height) {
  if (width <= textureWidth_ && height <= textureHeight_) return;
  textureWidth_ = std::max(textureWidth_, (width + kTextureStep - 1) / kTextureStep * kTextureStep);
  textureHeight_ = std::max(textureHeight_, (height + kTextureStep - 1) / kTextureStep * kTextureStep);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, textureWidth_, textureHeight_, 0, GL_LUMINANCE_ALPHA,
               GL_UNSIGNED_BYTE, nullptr);
  glUniform2f(textureSize_, static_cast<float>(textureWidth_), static_cast<float>(textureHeight_));
}

void WebGlPicture::present(const SplatPicture& picture) {
  glClear(GL_COLOR_BUFFER_BIT);
  const PictureBox& b = picture.box;
  if (b.empty() || b.x1 > width_ || b.y1 > height_) return;  // nothing lit, or drawn for another size
  holdBox(b.width(), b.height());
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, b.width(), b.height(), GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                  picture.pixels.data());
  glUniform4f(box_, static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
              static_cast<float>(b.y1));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
