// The compositor's time of each pointer and touch event, kept while SDL
// reads the event: SDL hides it, and stamps events only as it reads them.
#pragma once

struct wl_proxy;

// The listener to give libwayland for a wl_pointer or wl_touch whose
// listener from SDL is `sdl`: one that notes each event's time, then hands
// the event on to SDL's. Any other proxy keeps `sdl`.
const void* timedInputListener(wl_proxy* proxy, const void* sdl);
