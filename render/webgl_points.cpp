// WebGL's own points: a point sprite a point with the dot shader, one draw
// call a frame; the points live in one vertex buffer, written only when the
// galaxy's points change, and the camera's matrices turn and project them.
#include <GLES2/gl2.h>

#include "render/camera.h"
#include "render/webgl_drawing.h"
#include "render/webgl_program.h"

void dotShaderVertices(const GalaxyCloud& galaxy, int32_t points, std::vector<float>& out) {
  out.resize(static_cast<size_t>(points) * 3);
  for (size_t i = 0; i < static_cast<size_t>(points); ++i) {
    out[i * 3] = static_cast<float>(galaxy.points[i * 3 + 2]);
    out[i * 3 + 1] = static_cast<float>(galaxy.points[i * 3 + 1]);
    out[i * 3 + 2] = static_cast<float>(galaxy.points[i * 3]);
  }
}

namespace {

class WebGlPoints : public WebGlDrawing {
 public:
  const char* way() const override { return "points"; }
  bool build(std::string& error) override;
  void pointsChanged() override { uploaded_ = -1; }
  void configure(int32_t width, int32_t height, float dotSize) override;
  // Every frame is drawn.
  bool draw(const ViewState& view, const GalaxyCloud& galaxy) override;

 private:
  WebGlProgram program_;
  unsigned buffer_ = 0;
  int32_t uploaded_ = -1;  // points in the buffer; -1: to be written
  std::vector<float> vertices_;
};

// Black clear, additive blending, the program and its buffer bound.
bool WebGlPoints::build(std::string& error) {
  if (!buildWebGlProgram(program_, error)) return false;
  glGenBuffers(1, &buffer_);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glUseProgram(program_.program);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(static_cast<GLuint>(program_.position));
  glVertexAttribPointer(static_cast<GLuint>(program_.position), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  uploaded_ = -1;
  return true;
}

void WebGlPoints::configure(int32_t width, int32_t height, float dotSize) {
  glViewport(0, 0, width, height);
  glUniformMatrix4fv(program_.projection, 1, GL_FALSE, canvasProjection(width, height).data());
  glUniform1f(program_.dotSize, dotSize);
}

bool WebGlPoints::draw(const ViewState& view, const GalaxyCloud& galaxy) {
  // The same bound as the desktop's: ceil(count / 3) points.
  const int32_t shown = (galaxy.count + 2) / 3;
  // Hidden with F3 the count is 0; shown again it may need more than was sent.
  if (uploaded_ < 0 || shown > uploaded_) {
    dotShaderVertices(galaxy, shown, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STATIC_DRAW);
    uploaded_ = shown;
  }
  glClear(GL_COLOR_BUFFER_BIT);
  glUniformMatrix4fv(program_.modelview, 1, GL_FALSE, cameraModelview(view).data());
  if (shown > 0) glDrawArrays(GL_POINTS, 0, shown);
  return true;
}

}  // namespace

std::unique_ptr<WebGlDrawing> makeWebGlPoints() { return std::make_unique<WebGlPoints>(); }
