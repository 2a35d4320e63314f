// SDL2 behind the window backend, on its X11 driver where there is an X
// server and on Wayland otherwise (or when the user asks for it); events
// become ours here and nowhere else.
#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cassert>

#include "platform/linux/display_loss.h"
#include "platform/linux/event_wait.h"
#include "platform/linux/input_times.h"
#include "platform/linux/modal_box_guard.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sdl_window_state.h"
#include "platform/linux/wayland_keyboard.h"
#include "platform/linux/wayland_reading.h"
#include "platform/linux/wayland_window.h"
#include "platform/linux/x11_frame.h"
#include "platform/linux/x11_scale.h"

namespace {

SdlWindow& sdlWindow(HWND window) { return *static_cast<SdlWindow*>(window); }
SDL_Window* sdlOf(HWND window) { return sdlWindow(window).window; }

SDL_Window* findWindow(Uint32 id) { return SDL_GetWindowFromID(id); }

HWND nativeOf(SDL_Window* window) {
  return window ? static_cast<HWND>(SDL_GetWindowData(window, "native")) : nullptr;
}

TPoint globalMouse() {
  TPoint p;
  SDL_GetGlobalMouseState(&p.x, &p.y);
  return p;
}

// On Wayland the surface EGL draws into has its own size, in device pixels;
// it follows the window's before the resize is handed on, so the next frame
// fills it.
void followSize(SdlWindow& w) {
  SDL_GetWindowSizeInPixels(w.window, &w.pixelWidth, &w.pixelHeight);
  if (w.waylandEglWindow) resizeWaylandEglWindow(w.waylandEglWindow, w.pixelWidth, w.pixelHeight);
}

// A window moved to an output of another scale keeps its logical size; only
// its size in pixels tells.
bool pixelSizeChanged(const SdlWindow& w) {
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(w.window, &width, &height);
  return width != w.pixelWidth || height != w.pixelHeight;
}

WindowEvent translateWindowEvent(const SDL_WindowEvent& e) {
  WindowEvent out;
  out.window = nativeOf(findWindow(e.windowID));
  const bool resized = e.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.event == SDL_WINDOWEVENT_DISPLAY_CHANGED;
  if (resized || (out.window && pixelSizeChanged(sdlWindow(out.window)))) {
    if (out.window) {
      enforceMaximumSize(sdlWindow(out.window));
      followSize(sdlWindow(out.window));
    }
    out.kind = WindowEvent::Kind::Resize;
  }
  // Shown again after a minimise: Windows reports a restore as a resize too.
  if (e.event == SDL_WINDOWEVENT_RESTORED || e.event == SDL_WINDOWEVENT_SHOWN) out.kind = WindowEvent::Kind::Resize;
  if (e.event == SDL_WINDOWEVENT_CLOSE) out.kind = WindowEvent::Kind::Close;
  return out;
}

WindowEvent translateKey(const SDL_KeyboardEvent& e) {
  WindowEvent out;
  out.kind = WindowEvent::Kind::KeyDown;
  out.window = nativeOf(findWindow(e.windowID));
  out.key = virtualKeyFromSdl(e.keysym.scancode, e.keysym.sym, e.keysym.mod, currentLayoutIsLatin());
  out.shift = shiftStateFromSdl(e.keysym.mod);
  return out;
}

WindowEvent translateWheel(const SDL_MouseWheelEvent& e) {
  WindowEvent out;
  if (e.y == 0) return out;  // a sideways scroll is not a wheel turn
  out.kind = WindowEvent::Kind::MouseWheel;
  out.window = nativeOf(findWindow(e.windowID));
  out.wheelNotches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  out.shift = shiftStateFromSdl(static_cast<uint16_t>(SDL_GetModState()));
  out.mousePos = globalMouse();
  return out;
}

// Our own key-down, read from the X event as it came (0: keys are SDL's).
Uint32 x11KeyEventType = 0;

WindowEvent translateX11Key(const SDL_UserEvent& e) {
  WindowEvent out;
  out.kind = WindowEvent::Kind::KeyDown;
  out.window = nativeOf(findWindow(e.windowID));
  out.key = static_cast<uint16_t>(e.code);
  out.shift = static_cast<TShiftState>(reinterpret_cast<uintptr_t>(e.data1));
  return out;
}

WindowEvent translate(const SDL_Event& e) {
  if (x11KeyEventType && e.type == x11KeyEventType) return translateX11Key(e.user);
  switch (e.type) {
    case SDL_WINDOWEVENT: return translateWindowEvent(e.window);
    case SDL_KEYDOWN: return x11KeyEventType ? WindowEvent{} : translateKey(e.key);
    case SDL_MOUSEWHEEL: return translateWheel(e.wheel);
    case SDL_QUIT: return makeEvent(WindowEvent::Kind::Close);
    default: return WindowEvent{};
  }
}

}  // namespace

SdlWindowBackend::~SdlWindowBackend() {
  if (!initialized_) return;
  // The connection closes with SDL; until the process has let go of the
  // display, a close still has its deadline.
  watchdog_.forget();
  SDL_Quit();
  watchdog_.finish();
}

HWND SdlWindowBackend::createWindow(const WindowGeometry& geometry) {
  using Kind = WindowPlacement::Kind;
  assert((geometry.placement.kind == Kind::Framed || geometry.placement.kind == Kind::FullScreen) &&
         "SdlWindowBackend: only a window of its own; another program's window is X11HostBackend's");
  // High DPI: on a scaled Wayland output the buffer has the output's pixels.
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window = SDL_CreateWindow(geometry.caption.c_str(), geometry.left, geometry.top, geometry.width,
                                        geometry.height, flags);
  if (!window) {
    // On a connection that died under it SDL fails in its own words.
    endIfDisplayLost();
    throw Exception(std::string("Cannot create the window: ") + SDL_GetError());
  }
  auto native = new SdlWindow(window, geometry);
  SDL_SetWindowData(window, "native", static_cast<NativeWindow*>(native));
  watchConnectionOf(native);
  if (const auto info = wmInfo(window); info && info->subsystem == SDL_SYSWM_X11) {
    native->geometryScale = x11DesktopScale(info->info.x11.display);
    native->x11Window = info->info.x11.window;
    readX11Keys(info->info.x11.display);
  }
  windows_.push_back(native);
  placeBeforeMapping(*native);
  // Full screen from the start: placed first, so that it leaves for the stored geometry.
  if (geometry.placement.kind == Kind::FullScreen) setFullScreen(native, true);
  SDL_GetWindowSizeInPixels(window, &native->pixelWidth, &native->pixelHeight);
  return native;
}

// The connection is watched from the first window on X11 (Xlib's I/O error
// handler covers the time before), and on Wayland from before SDL started;
// there the watchdog now also gets the display, to read it while we work.
void SdlWindowBackend::watchConnectionOf(HWND window) {
  if (waylandDisplay_ || (connectionFd_ >= 0 && protocol_ == DisplayProtocol::X11)) return;
  const auto info = wmInfo(sdlOf(window));
  if (!info) return;
  if (info->subsystem == SDL_SYSWM_X11) {
    connectionFd_ = displayConnectionFd(info->info.x11.display);
  } else if (info->subsystem == SDL_SYSWM_WAYLAND) {
    protocol_ = DisplayProtocol::Wayland;
    waylandDisplay_ = info->info.wl.display;
    connectionFd_ = waylandConnectionFd(waylandDisplay_);
  }
  if (connectionFd_ < 0) return;
  watchdog_.watch(connectionFd_, protocol_, waylandDisplay_);
  crashGuard_.reset();
  crashGuard_.emplace(server_, connectionFd_);
}

// SDL counts its limit in window units; enforceMaximumSize holds the device
// pixels to it wherever the scale makes them more.
void SdlWindowBackend::limitClientSize(HWND window, int32_t largest) {
  SdlWindow& w = sdlWindow(window);
  w.largestSide = largest;
  SDL_SetWindowMaximumSize(w.window, largest, largest);
  enforceMaximumSize(w);
  SDL_GetWindowSizeInPixels(w.window, &w.pixelWidth, &w.pixelHeight);
}

void SdlWindowBackend::destroyWindow(HWND window) {
  if (!window) return;
  if (sdlWindow(window).waylandEglWindow) destroyWaylandEglWindow(sdlWindow(window).waylandEglWindow);
  std::erase(windows_, window);
  SDL_DestroyWindow(sdlOf(window));
  delete window;
}

void SdlWindowBackend::showWindow(HWND window) {
  SDL_ShowWindow(sdlOf(window));
  acceptKeysOfLaterKeyboards();
  if (!sdlWindow(window).framed && !isFullScreen(window)) placeAfterMapping(sdlWindow(window));
}

// The desktop's full screen, on the monitor the window is on: the window
// manager or compositor covers the monitor and gives the window back its
// place and size when it leaves.
void SdlWindowBackend::setFullScreen(HWND window, bool fullScreen) {
  SDL_SetWindowFullscreen(sdlOf(window), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindowBackend::isFullScreen(HWND window) {
  return (SDL_GetWindowFlags(sdlOf(window)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindowBackend::setCaption(HWND window, const std::string& caption) {
  SDL_SetWindowTitle(sdlOf(window), caption.c_str());
}

void SdlWindowBackend::setIcon(HWND window, const IconImage& icon) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;  // the window keeps the desktop's default icon
  for (int y = 0; y < icon.height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < icon.width; ++x) row[x] = 0xFF000000u | icon.colour(x, y);
  }
  SDL_SetWindowIcon(sdlOf(window), surface);
  SDL_FreeSurface(surface);
}

TRect SdlWindowBackend::clientRect(HWND window) {
  TRect r;
  SDL_GetWindowSizeInPixels(sdlOf(window), &r.right, &r.bottom);
  return r;
}

// X11 has one scale for the whole screen; on Wayland it is the output's,
// which SDL has applied as the window's pixel density.
double SdlWindowBackend::scale(HWND window) {
  const SdlWindow& w = sdlWindow(window);
  return w.geometryScale * pixelDensity(w.window);
}

bool SdlWindowBackend::isShowing(HWND window) {
  return !(SDL_GetWindowFlags(sdlOf(window)) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

NativeHandles SdlWindowBackend::nativeHandles(HWND window) {
  const auto info = wmInfo(sdlOf(window));
  NativeHandles native;
  if (!info) return native;
  if (info->subsystem == SDL_SYSWM_X11) {
    native.system = NativeHandles::System::X11;
    native.display = info->info.x11.display;
    native.x11Window = info->info.x11.window;
    native.visualId = windowVisualId(native.display, native.x11Window);
  } else if (info->subsystem == SDL_SYSWM_WAYLAND) {
    SdlWindow& w = sdlWindow(window);
    if (!w.waylandEglWindow) {
      const TRect client = clientRect(window);
      w.waylandEglWindow = createWaylandEglWindow(info->info.wl.surface, client.right, client.bottom);
    }
    if (!w.waylandEglWindow) return native;
    native.system = NativeHandles::System::Wayland;
    native.display = info->info.wl.display;
    native.waylandWindow = w.waylandEglWindow;
  }
  return native;
}

namespace {

// While the user-interface thread waits for events it reads the connection
// itself (SDL looks at the socket before it reads); the watchdog reads it
// while the program works.
class ReadingPaused {
 public:
  explicit ReadingPaused(Watchdog& watchdog) : watchdog_(watchdog) { watchdog_.pauseReading(); }
  ~ReadingPaused() { watchdog_.resumeReading(); }
  ReadingPaused(const ReadingPaused&) = delete;
  ReadingPaused& operator=(const ReadingPaused&) = delete;

 private:
  Watchdog& watchdog_;
};

// A close waiting anywhere in SDL's queue, noted as SDL queues it: SDL drops
// what comes once its queue is full, but its watchers see every event.
int SDLCALL noteClose(void* userdata, SDL_Event* e) {
  const bool close = e->type == SDL_QUIT || (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_CLOSE);
  if (close) *static_cast<bool*>(userdata) = true;
  return 1;
}

// X events reach the program as SDL takes them from the connection, each
// before the next is handled.
int SDLCALL readX11Events(void* backend, SDL_Event* e) {
  if (e->type == SDL_SYSWMEVENT && e->syswm.msg->subsystem == SDL_SYSWM_X11) {
    noteX11EventTime(&e->syswm.msg->msg.x11.event);
    static_cast<SdlWindowBackend*>(backend)->readX11Event(&e->syswm.msg->msg.x11.event);
  }
  return 1;
}

}  // namespace

void SdlWindowBackend::noteQueuedCloses() { SDL_AddEventWatch(noteClose, &closeQueued_); }

void SdlWindowBackend::readX11Keys(void* display) {
  if (x11Keys_) return;
  x11Keys_.emplace(display);
  x11KeyEventType = SDL_RegisterEvents(1);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_AddEventWatch(readX11Events, this);
}

// A key press becomes our key-down where it stands among the other events,
// so it keeps its order with the wheel's turns and a close.
void SdlWindowBackend::readX11Event(const void* xevent) {
  const auto press = x11Keys_->read(xevent);
  if (!press) return;
  const auto typedInto = std::find_if(windows_.begin(), windows_.end(),
                                      [&](HWND w) { return sdlWindow(w).x11Window == press->window; });
  if (typedInto == windows_.end()) return;
  SDL_Event e{};
  e.type = x11KeyEventType;
  e.user.windowID = SDL_GetWindowID(sdlOf(*typedInto));
  e.user.code = press->key;
  e.user.data1 = reinterpret_cast<void*>(static_cast<uintptr_t>(press->shift));
  SDL_PushEvent(&e);
}

bool SdlWindowBackend::waitEvents(int64_t timeoutUs, std::vector<WindowEvent>& events) {
  ReadingPaused paused(watchdog_);
  return waitForDisplayEvents(watchdog_, connectionFd_, timeoutUs, [&] { return takeEvents(events); });
}

// Every event waiting for the program; false when there is none.
bool SdlWindowBackend::takeEvents(std::vector<WindowEvent>& events) {
  const size_t before = events.size();
  if (watchdog_.takeCloseRequest()) events.push_back(makeEvent(WindowEvent::Kind::Close));
  SDL_PumpEvents();
  if (closeQueued_) {
    closeQueued_ = false;
    // SDL reports a Wayland compositor that went away as a request to quit;
    // it is a lost display, as on X11, not a close.
    if (displayHungUp(connectionFd_)) endOnLostDisplay();
    // Nothing behind the close is needed any more.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    events.push_back(makeEvent(WindowEvent::Kind::Close));
    return true;
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    appendPointerEvent(e, events);
    const WindowEvent event = translate(e);
    if (event.kind != WindowEvent::Kind::Nothing) events.push_back(event);
    appendDoubleClick(e, events);
  }
  return events.size() > before;
}

void SdlWindowBackend::endOnLostDisplay() {
  const std::string error = waylandProtocolError(waylandDisplay_);
  ::endOnLostDisplay(peerOf(connectionFd_, protocol_), error.empty() ? nullptr : error.c_str());
}

int64_t SdlWindowBackend::nowUs() { return monotonicNowUs(); }

void SdlWindowBackend::endIfDisplayLost() {
  if (displayHungUp(connectionFd_)) endOnLostDisplay();
  if (server_ && !displayListens(*server_)) ::endOnLostDisplay(std::nullopt);
}

bool SdlWindowBackend::showMessageBox(const std::string& text, const std::string& caption) {
  if (!initialized_) return false;  // no display: a box would only add a helper's complaint
  ModalBoxGuard guard;  // SIGTERM still ends the program; the box goes with it
  return SDL_ShowSimpleMessageBox(0, caption.c_str(), text.c_str(), nullptr) == 0;
}
