// Preloaded into the viewer (LD_PRELOAD) by the measuring scripts: counts
// the frames it presents. Every eglSwapBuffers or glXSwapBuffers writes the
// count so far and the monotonic time in ns, as one line, over the file
// GALAXY_SWAP_LOG names; the viewer itself is not changed.
#include <EGL/egl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using EglSwapBuffers = EGLBoolean (*)(EGLDisplay, EGLSurface);
using GlxSwapBuffers = void (*)(Display*, GLXDrawable);

int logFile() {
  static const int fd = [] {
    const char* path = std::getenv("GALAXY_SWAP_LOG");
    return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  }();
  return fd;
}

void countSwap() {
  static long long swaps = 0;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[64];
  // Fixed width, so each line covers the one before it whole.
  const int length = std::snprintf(line, sizeof line, "%12lld %20lld\n", ++swaps,
                                   static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  if (logFile() >= 0 && pwrite(logFile(), line, static_cast<size_t>(length), 0) < 0) std::perror("swap_counter");
}

}  // namespace

extern "C" EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
  static const auto next = reinterpret_cast<EglSwapBuffers>(dlsym(RTLD_NEXT, "eglSwapBuffers"));
  const EGLBoolean swapped = next(display, surface);
  countSwap();
  return swapped;
}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static const auto next = reinterpret_cast<GlxSwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  next(display, drawable);
  countSwap();
}
