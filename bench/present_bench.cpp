// The ways a software driver can be handed a finished picture, each with the
// frame's clear, on a headless llvmpipe context at 815 x 713: glDrawPixels
// in RGB (what splatting uses), RGBA and BGRA, and a texture the size of the
// window updated in the box and drawn as one quad. The box is the default
// galaxy's (about 200 x 150) or the whole window. The CPU column is the
// whole process's, the driver's threads included.
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "app/view_port.h"
#include "platform/forms/application.h"
#include "platform/egl/egl_binding.h"
#include "platform/headless/headless_window.h"
#include "platform/platform.h"

namespace {

constexpr int kWidth = 815, kHeight = 713;

// A window whose context has the render state, pixel coordinates for
// drawing, and a picture of lit bytes to hand over.
struct PictureWindow {
  PictureWindow() {
    usePlatform(backend, binding);
    backend.setClientSize(kWidth, kHeight);
    Application->CreateForm(mainWindow);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 7);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, kWidth);
  }
  ~PictureWindow() {
    mainWindow->Close();
    Application->DestroyForms();
    mainWindow = nullptr;
    useDefaultPlatform();
  }
  HeadlessWindowBackend backend;
  EglBinding binding{EglBinding::Target::Pbuffer, backend};
  std::vector<uint8_t> picture = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4);
};

// The box handed over: range(0) 0 for the default galaxy's, 1 for all.
struct Box {
  explicit Box(const benchmark::State& state)
      : w(state.range(0) ? kWidth : 200), h(state.range(0) ? kHeight : 150), x((kWidth - w) / 2), y((kHeight - h) / 2) {}
  int w, h, x, y;
};

void drawPixels(benchmark::State& state, GLenum format) {
  PictureWindow window;
  const Box box(state);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2i(box.x, box.y);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, box.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, box.y);
    glDrawPixels(box.w, box.h, format, GL_UNSIGNED_BYTE, window.picture.data());
    glFinish();
  }
}

void textureQuad(benchmark::State& state) {
  PictureWindow window;
  const Box box(state);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const float s0 = static_cast<float>(box.x) / kWidth, s1 = static_cast<float>(box.x + box.w) / kWidth;
  const float t0 = static_cast<float>(box.y) / kHeight, t1 = static_cast<float>(box.y + box.h) / kHeight;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, box.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, box.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.w, box.h, GL_RGBA, GL_UNSIGNED_BYTE, window.picture.data());
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0), glVertex2i(box.x, box.y);
    glTexCoord2f(s1, t0), glVertex2i(box.x + box.w, box.y);
    glTexCoord2f(s1, t1), glVertex2i(box.x + box.w, box.y + box.h);
    glTexCoord2f(s0, t1), glVertex2i(box.x, box.y + box.h);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glFinish();
  }
  glDeleteTextures(1, &texture);
}

}  // namespace

BENCHMARK_CAPTURE(drawPixels, rgb, GL_RGB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(drawPixels, rgba, GL_RGBA)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(drawPixels, bgra, GL_BGRA)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(textureQuad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
