// Maps the window's pixel-format and context steps onto GLX. Handles are
// this file's own structures behind the opaque HDC and HGLRC; failures come
// back as the call's result, with the reason kept in lastError().
#include "platform/glx/glx_binding.h"

#include <GL/glx.h>

#include <memory>
#include <vector>

#include "platform/egl/pixel_format_match.h"

namespace {

// An HDC from this binding points to this struct, which getDC makes and releaseDC deletes.
// choosePixelFormat fills matches and setPixelFormat sets chosen and drawable; a pixel format
// index n means matches[n-1].
struct GlxSurface {
  Display* display = nullptr;
  int screen = 0;
  Window window = 0;
  VisualID visualId = 0;  // the config must draw with this visual
  std::vector<GLXFBConfig> matches;  // best first
  GLXFBConfig chosen = nullptr;
  GLXWindow drawable = 0;
};

// Keeps the display next to the context, because deleteContext receives only the HGLRC.
struct GlxContext {
  Display* display = nullptr;
  GLXContext context = nullptr;
};

// A null handle gives a null pointer, which each caller checks before use.
GlxSurface* surfaceOf(HDC dc) { return reinterpret_cast<GlxSurface*>(dc); }
GlxContext* contextOf(HGLRC context) { return reinterpret_cast<GlxContext*>(context); }

// Every double-buffered RGBA config that can draw into a window; the ranking
// then picks the closest in colour and depth.
std::vector<int> configAttributes() {
  // A None-terminated attribute list in which each colour channel needs at least one bit.
  return {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
          GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1, None};
}

ConfigTraits traitsOf(Display* display, GLXFBConfig config) {
  // A failed query leaves the attribute at 0.
  auto get = [&](int attribute) {
    int value = 0;
    glXGetFBConfigAttrib(display, config, attribute, &value);
    return value;
  };
  return {get(GLX_RED_SIZE),   get(GLX_GREEN_SIZE), get(GLX_BLUE_SIZE),
          get(GLX_ALPHA_SIZE), get(GLX_DEPTH_SIZE), get(GLX_STENCIL_SIZE),
          static_cast<unsigned long>(get(GLX_VISUAL_ID))};
}

}  // namespace

// Records the reason and returns false. Callers that return a handle or an index write return
// fail(...), nullptr to return that value instead.
bool GlxBinding::fail(const std::string& what) {
  lastError_ = "GLX: " + what;
  return false;
}

// A call on a device context that could not be had keeps the reason why.
bool GlxBinding::failWithoutDC() {
  // getDC clears lastError_ and sets its own reason on failure, so a later call with the resulting
  // null HDC reports that reason. The generic text appears only when no reason was kept.
  if (lastError_.empty()) lastError_ = "GLX: No device context";
  return false;
}

HDC GlxBinding::getDC(HWND window) {
  // Cleared first so that failWithoutDC can tell whether this call left a reason.
  lastError_.clear();
  const NativeHandles native = backend_.nativeHandles(window);
  if (native.system != NativeHandles::System::X11 || !native.display)
    return fail("the window has no X11 window to draw into"), nullptr;
  auto* display = static_cast<Display*>(native.display);
  int errorBase = 0, eventBase = 0;
  if (!glXQueryExtension(display, &errorBase, &eventBase))
    return fail("the X server offers no OpenGL (GLX is missing)"), nullptr;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, native.x11Window, &attributes)) return fail("the X11 window is gone"), nullptr;
  auto surface = std::make_unique<GlxSurface>();
  surface->display = display;
  surface->screen = XScreenNumberOfScreen(attributes.screen);
  surface->window = native.x11Window;
  // The visual the backend names wins; otherwise the one the X11 window was created with is used.
  surface->visualId = native.visualId ? native.visualId : XVisualIDFromVisual(attributes.visual);
  // Each call allocates a new surface, which only releaseDC frees.
  return reinterpret_cast<HDC>(surface.release());
}

int GlxBinding::choosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR& request) {
  GlxSurface* surface = surfaceOf(dc);
  if (!surface) return failWithoutDC(), 0;
  lastError_.clear();
  // Only RGBA requests are served, matching the GLX_RGBA_BIT in configAttributes.
  if (request.iPixelType != PFD_TYPE_RGBA) return fail("colour-index pixel formats do not exist"), 0;
  const std::vector<int> attributes = configAttributes();
  int found = 0;
  GLXFBConfig* configs = glXChooseFBConfig(surface->display, surface->screen, attributes.data(), &found);
  std::vector<ConfigTraits> traits;
  for (int i = 0; i < found; ++i) traits.push_back(traitsOf(surface->display, configs[i]));
  surface->matches.clear();
  // A new choice replaces the matches of an earlier one; rankConfigs gives indices into configs,
  // best first.
  for (int i : rankConfigs(traits, request, surface->visualId)) surface->matches.push_back(configs[i]);
  // Only the array that glXChooseFBConfig returned is freed, after its entries have been copied
  // into matches.
  if (configs) XFree(configs);
  // Always 1 on success: the best match, since setPixelFormat counts from 1.
  if (!surface->matches.empty()) return 1;
  if (found == 0) return fail("the X server offers no OpenGL config (no usable OpenGL driver)"), 0;
  return fail("no OpenGL config can draw with the window's visual (a colour depth the driver does not support?)"), 0;
}

bool GlxBinding::setPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR& /*request*/) {
  GlxSurface* surface = surfaceOf(dc);
  if (!surface) return failWithoutDC();
  // With three matches, index 2 selects matches[1], while 0 or 4 is rejected. A second call after
  // a success fails, so a surface gets one pixel format.
  if (index < 1 || static_cast<size_t>(index) > surface->matches.size()) return fail("no such pixel format");
  if (surface->drawable) return fail("the window's pixel format is already set");
  GLXFBConfig config = surface->matches[static_cast<size_t>(index - 1)];
  surface->drawable = glXCreateWindow(surface->display, config, surface->window, nullptr);
  if (!surface->drawable) return fail("Failed to create the window surface");
  // chosen is set only once the drawable exists, so createContext still refuses after a failed
  // glXCreateWindow.
  surface->chosen = config;
  return true;
}

HGLRC GlxBinding::createContext(HDC dc) {
  GlxSurface* surface = surfaceOf(dc);
  if (!surface) return failWithoutDC(), nullptr;
  if (!surface->chosen) return fail("No pixel format set"), nullptr;
  // A context of the classic kind: OpenGL's compatibility profile, where
  // the fixed-function pipeline lives.
  GLXContext context = glXCreateNewContext(surface->display, surface->chosen, GLX_RGBA_TYPE, nullptr, True);
  if (!context) return fail("Failed to create an OpenGL context (no usable OpenGL driver?)"), nullptr;
  return reinterpret_cast<HGLRC>(new GlxContext{surface->display, context});
}

bool GlxBinding::makeCurrent(HDC dc, HGLRC context) {
  GlxSurface* surface = surfaceOf(dc);
  if (!context) {
    // When releasing with no surface, the display of the current context is used. If no display is
    // current there is nothing to release, and that counts as success.
    Display* display = surface ? surface->display : glXGetCurrentDisplay();
    return !display || glXMakeContextCurrent(display, None, None, nullptr) || fail("Failed to release the context");
  }
  if (!surface) return failWithoutDC();
  // Draws and reads through the same GLX window; the || turns a failed call into fail's false with
  // a reason.
  return glXMakeContextCurrent(surface->display, surface->drawable, surface->drawable, contextOf(context)->context) ||
         fail("Failed to make the context current");
}

bool GlxBinding::swapBuffers(HDC dc) {
  GlxSurface* surface = surfaceOf(dc);
  if (!surface) return failWithoutDC();
  if (!surface->drawable) return fail("No pixel format set");
  glXSwapBuffers(surface->display, surface->drawable);
  return true;
}

bool GlxBinding::deleteContext(HGLRC handle) {
  GlxContext* context = contextOf(handle);
  if (!context) return fail("No context");
  // A context that is current on this thread is released first, as GlBinding requires.
  if (glXGetCurrentContext() == context->context) glXMakeContextCurrent(context->display, None, None, nullptr);
  glXDestroyContext(context->display, context->context);
  delete context;
  return true;
}

bool GlxBinding::releaseDC(HWND /*window*/, HDC dc) {
  GlxSurface* surface = surfaceOf(dc);
  if (!surface) return failWithoutDC();
  // Only the GLX window is destroyed; the X11 window belongs to the backend, and freeing any
  // context is deleteContext's job.
  if (surface->drawable) glXDestroyWindow(surface->display, surface->drawable);
  delete surface;
  return true;
}
