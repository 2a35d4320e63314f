// WebGlPicture: a splatted picture handed to WebGL. The lit box is written
// into a texture from its corner, and drawn as one quad on black; the
// texture grows with the largest box, never to the canvas for nothing.
#pragma once
#include <string>

#include "render/page_splatter.h"

class WebGlPicture {
 public:
  // On a new or restored context: the program, the quad and the texture.
  // The error names the stage and carries the compiler's log.
  bool build(std::string& error);
  // The viewport for the canvas.
  void resize(int width, int height);
  // Clears the canvas and draws the picture's box. Expects build's program,
  // buffer and texture bound, as nothing else is drawn on this context.
  void present(const SplatPicture& picture);

 private:
  void holdBox(int width, int height);

  unsigned program_ = 0, quad_ = 0, texture_ = 0;
  int box_ = -1, canvas_ = -1, textureSize_ = -1;  // uniform locations
  int width_ = 0, height_ = 0;
  int textureWidth_ = 0, textureHeight_ = 0;
};
