// The shaders of the WebGL path and their build. The driver's smoothed point
// is a disc whose rim fades out over one pixel; the sprite is a little larger
// than the dot to leave room for that rim.
#include "render/webgl_program.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <initializer_list>
#include <vector>

namespace {

constexpr const char* kVertexShader = R"(
attribute vec3 position;
uniform mat4 projection;
uniform mat4 modelview;
uniform mediump float dotSize;  // as the fragment shader declares it
void main() {
  gl_Position = projection * (modelview * vec4(position, 1.0));
  gl_PointSize = dotSize + 2.0;
}
)";

// The one colour of every point; its alpha of 0.1 lets overlaps add up.
// shader_dot_kernel.cpp works the same on the CPU for splatting.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform float dotSize;
void main() {
  vec2 offset = (gl_PointCoord - 0.5) * (dotSize + 2.0);
  float coverage = clamp(dotSize * 0.5 + 0.5 - length(offset), 0.0, 1.0);
  if (coverage <= 0.0) discard;
  gl_FragColor = vec4(0.9, 0.9, 0.7, 0.1 * coverage);
}
)";

template <class GetLength, class GetLog>
std::string infoLog(GLuint object, GetLength getLength, GetLog getLog) {
  GLint length = 0;
  getLength(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
  getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

GLuint compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Why a program did not link: a stage's compiler log where one failed.
std::string linkFailure(GLuint program, GLuint vertex, GLuint fragment) {
  for (const GLuint shader : {vertex, fragment}) {
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
      return std::string(shader == vertex ? "vertex" : "fragment") + " shader: " + infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
  }
  return "shader program does not link: " + infoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

// Linking is the GPU process's work, and asking for its outcome waits until
// it is done: where the browser can tell without waiting
// (KHR_parallel_shader_compile), the page's thread is let go meanwhile. A
// stopped program does not go on. A worker's thread may wait.
#ifdef GALAXY_WORKER
void letLinkFinish(GLuint) {}
#else
EM_ASYNC_JS(void, letLinkFinish, (GLuint program), {
  const parallel = GLctx.getExtension('KHR_parallel_shader_compile');
  if (!parallel) return;
  GLctx.flush();
  const linked = GL.programs[program];
  while (!GLctx.isContextLost() && !GLctx.getProgramParameter(linked, parallel.COMPLETION_STATUS_KHR))
    await new Promise(resolve => setTimeout(resolve, 4));
  if (Module.programStopped) await new Promise(() => {});
});
#endif

}  // namespace

// Only the link's status is asked for: each question waits for the GPU
// process to answer, and a program links only if both stages compiled.
unsigned linkWebGlProgram(const char* vertexShader, const char* fragmentShader, std::string& error) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexShader);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentShader);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  letLinkFinish(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) error = linkFailure(program, vertex, fragment);
  glDeleteShader(vertex);  // the program keeps them while it lives
  glDeleteShader(fragment);
  if (linked) return program;
  glDeleteProgram(program);
  return 0;
}

bool buildWebGlProgram(WebGlProgram& out, std::string& error) {
  const GLuint program = linkWebGlProgram(kVertexShader, kFragmentShader, error);
  if (!program) return false;
  out.program = program;
  out.position = glGetAttribLocation(program, "position");
  out.projection = glGetUniformLocation(program, "projection");
  out.modelview = glGetUniformLocation(program, "modelview");
  out.dotSize = glGetUniformLocation(program, "dotSize");
  return true;
}
