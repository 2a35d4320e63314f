// Drawing on another program's X11 window: the window is watched, never
// changed. Xlib calls only, on a display connection of our own; GLX draws
// into the window through the same connection.
#include "platform/x11/x11_host_window.h"

#include <X11/Xlib.h>
#include <X11/Xmd.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
// After Xmd.h, whose types it uses.
#include <GL/glxproto.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/linux/display_loss.h"
#include "platform/linux/event_wait.h"
#include "platform/linux/x11_frame.h"
#include "platform/linux/x11_scale.h"

namespace {

struct HostWindow final : NativeWindow {
  Window id = 0;
  int width = 0, height = 0;
  bool viewable = false;
  unsigned long visualId = 0;
};

HostWindow& hostOf(HWND window) { return *static_cast<HostWindow*>(window); }
Display* xdisplay(void* display) { return static_cast<Display*>(display); }

std::string hex(unsigned long id) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", id);
  return text;
}

// The host window can go at any moment, and a frame on its way then meets a
// window, or the drawable behind it, that is no more: those requests fail,
// and the window's end arrives as an event. So does the driver's freeing of
// a graphics context it could not make on the window that went. Any other
// failure is said, and the program goes on, as a screen saver should.
// GLX's own errors are numbered from the extension's first error code.
int g_glxFirstError = -1;

bool failsAsTheWindowGoes(const XErrorEvent& error) {
  if (error.error_code == BadWindow || error.error_code == BadDrawable || error.error_code == BadMatch) return true;
  if (g_glxFirstError >= 0) {
    const int glxError = error.error_code - g_glxFirstError;
    if (glxError == GLXBadDrawable || glxError == GLXBadCurrentWindow || glxError == GLXBadWindow) return true;
  }
  return error.error_code == BadGC && error.request_code == X_FreeGC;
}

int onXError(Display* display, XErrorEvent* error) {
  if (failsAsTheWindowGoes(*error)) return 0;
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "galaxy: X error: %s (request %d)\n", text, error->request_code);
  return 0;
}

std::string whyNoXServer() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "no X server (DISPLAY is not set)";
  return std::string("no X server at DISPLAY=") + display;
}

}  // namespace

X11HostBackend::~X11HostBackend() {
  if (!display_) return;
  // Until the process has let go of the display, a close still has its deadline.
  watchdog_.forget();
  XCloseDisplay(xdisplay(display_));
  watchdog_.finish();
}

void X11HostBackend::initialize() {
  if (display_) return;
  noteViewerProcess();
  watchdog_.start();
  std::signal(SIGPIPE, SIG_IGN);  // a write to a server that has gone must fail, not kill us
  exitWhenXConnectionIsLost();
  XSetErrorHandler(onXError);
  display_ = XOpenDisplay(nullptr);
  if (!display_) throw Exception("Cannot open the display: " + whyNoXServer());
  int glxOpcode = 0, glxFirstEvent = 0;
  if (!XQueryExtension(xdisplay(display_), "GLX", &glxOpcode, &glxFirstEvent, &g_glxFirstError)) g_glxFirstError = -1;
  connectionFd_ = ConnectionNumber(xdisplay(display_));
  watchdog_.watch(connectionFd_, DisplayProtocol::X11, nullptr);
  scale_ = x11DesktopScale(display_);
}

HWND X11HostBackend::createWindow(const WindowGeometry& geometry) {
  Display* d = xdisplay(display_);
  const Window id = geometry.placement.host ? geometry.placement.host : DefaultRootWindow(d);
  // Watched before it is looked at: a window that goes in between is then
  // either not found or seen to go.
  XSelectInput(d, id, StructureNotifyMask);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(d, id, &attributes))
    throw Exception("Cannot draw on the window " + hex(id) + ": there is no such window");
  if (attributes.c_class == InputOnly)
    throw Exception("Cannot draw on the window " + hex(id) + ": it is an input-only window");
  auto* host = new HostWindow;
  host->id = id;
  host->width = attributes.width;
  host->height = attributes.height;
  host->viewable = attributes.map_state == IsViewable;
  host->visualId = XVisualIDFromVisual(attributes.visual);
  host_ = host;
  return host;
}

void X11HostBackend::destroyWindow(HWND window) {
  if (!window) return;
  XSelectInput(xdisplay(display_), hostOf(window).id, NoEventMask);
  XFlush(xdisplay(display_));
  if (host_ == window) host_ = nullptr;
  delete &hostOf(window);
}

TRect X11HostBackend::clientRect(HWND window) { return {0, 0, hostOf(window).width, hostOf(window).height}; }

bool X11HostBackend::isShowing(HWND window) { return hostOf(window).viewable; }

NativeHandles X11HostBackend::nativeHandles(HWND window) {
  NativeHandles native;
  native.system = NativeHandles::System::X11;
  native.display = display_;
  native.x11Window = hostOf(window).id;
  native.visualId = hostOf(window).visualId;  // the GL config must draw with the host's visual
  return native;
}

bool X11HostBackend::waitEvents(int64_t timeoutUs, std::vector<WindowEvent>& events) {
  return waitForDisplayEvents(watchdog_, connectionFd_, timeoutUs, [&] { return takeEvents(events); });
}

bool X11HostBackend::takeEvents(std::vector<WindowEvent>& events) {
  const size_t before = events.size();
  if (watchdog_.takeCloseRequest()) events.push_back(makeEvent(WindowEvent::Kind::Close));
  Display* d = xdisplay(display_);
  while (XPending(d) > 0) {
    XEvent event;
    XNextEvent(d, &event);
    translate(&event, events);
  }
  return events.size() > before;
}

void X11HostBackend::translate(const void* xevent, std::vector<WindowEvent>& events) {
  const XEvent& e = *static_cast<const XEvent*>(xevent);
  if (!host_) return;
  HostWindow& host = hostOf(host_);
  switch (e.type) {
    case ConfigureNotify:
      if (e.xconfigure.window != host.id || (e.xconfigure.width == host.width && e.xconfigure.height == host.height))
        break;
      host.width = e.xconfigure.width;
      host.height = e.xconfigure.height;
      events.push_back(makeEvent(WindowEvent::Kind::Resize, host_));
      break;
    case MapNotify:
      // Shown again: a resize, as Windows reports a restore.
      if (e.xmap.window != host.id) break;
      host.viewable = true;
      events.push_back(makeEvent(WindowEvent::Kind::Resize, host_));
      break;
    case UnmapNotify: host.viewable = host.viewable && e.xunmap.window != host.id; break;
    case DestroyNotify:
      // The host is done with us: the screen saver ends as a closed window does.
      if (e.xdestroywindow.window == host.id) events.push_back(makeEvent(WindowEvent::Kind::Close, host_));
      break;
    default: break;
  }
}

int64_t X11HostBackend::nowUs() { return monotonicNowUs(); }

void X11HostBackend::endIfDisplayLost() {
  if (displayHungUp(connectionFd_)) endOnLostDisplay(peerOf(connectionFd_, DisplayProtocol::X11));
}
