/*
 * The constructor's thread initializes and then terminates a surfaceless Mesa EGL display and
 * releases its EGL state; the destructor joins that thread.
 */
#include "platform/linux/gl_driver_preload.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

GlDriverPreload::GlDriverPreload()
    : thread_([] {
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) eglTerminate(display);
        eglReleaseThread();
      }) {}

GlDriverPreload::~GlDriverPreload() { thread_.join(); }
