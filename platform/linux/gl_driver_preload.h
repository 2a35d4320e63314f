// Loading the GL driver is a good part of a start: llvmpipe's alone takes
// some 13 ms. While one of these lives, the driver loads on a thread of its
// own, through an EGL display that needs no window system, so that the
// window's binding finds it in the process. Drivers stay loaded once loaded
// (Mesa's are marked so), and the display is ended with the thread, which
// the destructor waits for.
#pragma once
#include <thread>

class GlDriverPreload {
 public:
  GlDriverPreload();
  ~GlDriverPreload();
  GlDriverPreload(const GlDriverPreload&) = delete;
  GlDriverPreload& operator=(const GlDriverPreload&) = delete;

 private:
  std::thread thread_;
};
