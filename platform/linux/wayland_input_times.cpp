// Relays for SDL's wl_pointer and wl_touch listeners: each event that
// carries a time notes it (input_times.h) for as long as SDL handles it,
// which is when SDL queues the event that it makes of it. Only the events
// the bound version can send are relayed; the rest are SDL's own.
#include "platform/linux/wayland_input_times.h"

#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <array>
#include <cstring>

#include "platform/linux/input_times.h"

namespace {

template <class Listener>
struct Relay {
  wl_proxy* proxy = nullptr;
  const Listener* sdl = nullptr;
  Listener timed{};
};

// One pointer and one touch per seat; a seat or two at most.
std::array<Relay<wl_pointer_listener>, 4> g_pointers;
std::array<Relay<wl_touch_listener>, 4> g_touches;

template <class Listener, size_t N>
const Listener& sdlOf(std::array<Relay<Listener>, N>& relays, void* proxy) {
  for (const Relay<Listener>& r : relays)
    if (r.proxy == proxy) return *r.sdl;
  return *relays[0].sdl;  // not reached: every relayed proxy is listed
}

// Runs SDL's handler with the event's time noted.
template <class Handle>
void timed(uint32_t time, Handle&& handle) {
  noteWindowSystemTime(time);
  handle();
  forgetWindowSystemTime();
}

void onMotion(void* data, wl_pointer* p, uint32_t time, wl_fixed_t x, wl_fixed_t y) {
  timed(time, [&] { sdlOf(g_pointers, p).motion(data, p, time, x, y); });
}

void onButton(void* data, wl_pointer* p, uint32_t serial, uint32_t time, uint32_t button, uint32_t state) {
  timed(time, [&] { sdlOf(g_pointers, p).button(data, p, serial, time, button, state); });
}

void onTouchDown(void* data, wl_touch* t, uint32_t serial, uint32_t time, wl_surface* surface, int32_t id,
                 wl_fixed_t x, wl_fixed_t y) {
  timed(time, [&] { sdlOf(g_touches, t).down(data, t, serial, time, surface, id, x, y); });
}

void onTouchUp(void* data, wl_touch* t, uint32_t serial, uint32_t time, int32_t id) {
  timed(time, [&] { sdlOf(g_touches, t).up(data, t, serial, time, id); });
}

void onTouchMotion(void* data, wl_touch* t, uint32_t time, int32_t id, wl_fixed_t x, wl_fixed_t y) {
  timed(time, [&] { sdlOf(g_touches, t).motion(data, t, time, id, x, y); });
}

// SDL's listener, event by event as far as the proxy's version goes, with
// the timed events in place of SDL's.
wl_pointer_listener pointerRelay(const wl_pointer_listener& sdl, uint32_t version) {
  wl_pointer_listener l{};
  l.enter = sdl.enter, l.leave = sdl.leave, l.motion = onMotion, l.button = onButton, l.axis = sdl.axis;
  if (version >= WL_POINTER_FRAME_SINCE_VERSION)
    l.frame = sdl.frame, l.axis_source = sdl.axis_source, l.axis_stop = sdl.axis_stop,
    l.axis_discrete = sdl.axis_discrete;
#ifdef WL_POINTER_AXIS_VALUE120_SINCE_VERSION
  if (version >= WL_POINTER_AXIS_VALUE120_SINCE_VERSION) l.axis_value120 = sdl.axis_value120;
#endif
  return l;
}

wl_touch_listener touchRelay(const wl_touch_listener& sdl, uint32_t version) {
  wl_touch_listener l{};
  l.down = onTouchDown, l.up = onTouchUp, l.motion = onTouchMotion, l.frame = sdl.frame, l.cancel = sdl.cancel;
  if (version >= WL_TOUCH_SHAPE_SINCE_VERSION) l.shape = sdl.shape, l.orientation = sdl.orientation;
  return l;
}

template <class Listener, size_t N, class Make>
const void* relayFor(std::array<Relay<Listener>, N>& relays, wl_proxy* proxy, const void* sdl, Make&& make) {
  for (Relay<Listener>& r : relays)
    if (!r.proxy || r.proxy == proxy) {
      r.proxy = proxy;
      r.sdl = static_cast<const Listener*>(sdl);
      r.timed = make(*r.sdl, wl_proxy_get_version(proxy));
      return &r.timed;
    }
  return sdl;  // more seats than kept: SDL's own times
}

}  // namespace

const void* timedInputListener(wl_proxy* proxy, const void* sdl) {
  const char* name = wl_proxy_get_class(proxy);
  if (std::strcmp(name, wl_pointer_interface.name) == 0) return relayFor(g_pointers, proxy, sdl, pointerRelay);
  if (std::strcmp(name, wl_touch_interface.name) == 0) return relayFor(g_touches, proxy, sdl, touchRelay);
  return sdl;
}
