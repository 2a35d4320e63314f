// Sits between libwayland and SDL's wl_keyboard listener. SDL 2.26 reads the
// keys that are down at a keyboard's enter event with the wrong key numbers;
// with the keymap of a virtual keyboard (which names no layout) it looks
// them up in libxkbcommon, which crashes on them. A seat without a keyboard
// of its own gains one with each virtual keyboard, and its first key is
// often down before the viewer has the keyboard: SDL would drop it. And a
// keyboard made while the seat has no active one gets its modifiers before
// any keymap, on which SDL 2.26 crashes too.
#include "platform/linux/wayland_keyboard.h"
#include "platform/linux/wayland_input_times.h"

#include <dlfcn.h>
#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

// A keyboard made after the window was, until its first key event.
struct LateKeyboard {
  wl_keyboard* keyboard = nullptr;
  bool entered = false;
  std::vector<uint32_t> held;  // down at its first enter, handed on with the next key event
};

struct KeyboardRelay {
  const wl_keyboard_listener* sdl = nullptr;  // the listener SDL gave the keyboard
  bool later = false;  // keyboards from now on came after the window
  bool keymapGiven = false;  // SDL has had a keymap, on any of its keyboards
  // Few at a time: one per seat, and a tool that types makes one per call,
  // each gone before the next. The oldest entry is reused.
  std::array<LateKeyboard, 4> lateOnes;
  size_t next = 0;
};

KeyboardRelay& relay() {
  static KeyboardRelay r;
  return r;
}

LateKeyboard* lateEntry(wl_keyboard* keyboard) {
  for (LateKeyboard& k : relay().lateOnes)
    if (k.keyboard == keyboard) return &k;
  return nullptr;
}

void noteNewKeyboard(wl_keyboard* keyboard) {
  if (LateKeyboard* stale = lateEntry(keyboard)) *stale = LateKeyboard{};  // a new object at a freed address
  if (!relay().later) return;
  KeyboardRelay& r = relay();
  r.lateOnes[r.next] = LateKeyboard{keyboard, false, {}};
  r.next = (r.next + 1) % r.lateOnes.size();
}

void onKeymap(void* data, wl_keyboard* keyboard, uint32_t format, int32_t fd, uint32_t size) {
  relay().sdl->keymap(data, keyboard, format, fd, size);
  relay().keymapGiven = true;
}

// SDL learns of no key that is down: it would only read them wrongly. The
// keys down on a new keyboard wait for the next key event, which comes after
// the modifiers and brings a time to give them.
void onEnter(void* data, wl_keyboard* keyboard, uint32_t serial, wl_surface* surface, wl_array* keys) {
  wl_array none;
  wl_array_init(&none);
  relay().sdl->enter(data, keyboard, serial, surface, &none);
  LateKeyboard* late = lateEntry(keyboard);
  if (!late || late->entered) return;
  late->entered = true;
  const auto* key = static_cast<const uint32_t*>(keys->data);
  late->held.assign(key, key + keys->size / sizeof(uint32_t));
}

void onLeave(void* data, wl_keyboard* keyboard, uint32_t serial, wl_surface* surface) {
  if (LateKeyboard* late = lateEntry(keyboard)) late->held.clear();
  relay().sdl->leave(data, keyboard, serial, surface);
}

void onKey(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t time, uint32_t key, uint32_t state) {
  if (LateKeyboard* late = lateEntry(keyboard); late && late->entered) {
    for (uint32_t held : late->held) relay().sdl->key(data, keyboard, serial, time, held, WL_KEYBOARD_KEY_STATE_PRESSED);
    *late = LateKeyboard{};
  }
  relay().sdl->key(data, keyboard, serial, time, key, state);
}

void onModifiers(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t depressed, uint32_t latched,
                 uint32_t locked, uint32_t group) {
  // Without a keymap they mean nothing; the compositor sends them again with one.
  if (!relay().keymapGiven) return;
  relay().sdl->modifiers(data, keyboard, serial, depressed, latched, locked, group);
}

void onRepeatInfo(void* data, wl_keyboard* keyboard, int32_t rate, int32_t delay) {
  relay().sdl->repeat_info(data, keyboard, rate, delay);
}

const wl_keyboard_listener kRelayListener = {onKeymap, onEnter, onLeave, onKey, onModifiers, onRepeatInfo};

using AddListener = int (*)(wl_proxy*, void (**)(void), void*);

AddListener libwaylandAddListener() {
  static const auto real = reinterpret_cast<AddListener>(dlsym(RTLD_NEXT, "wl_proxy_add_listener"));
  return real;
}

}  // namespace

void acceptKeysOfLaterKeyboards() { relay().later = true; }

// Every listener in the process is added through this one function (SDL
// calls it as a library function, so the program's own comes first); a
// keyboard's goes to the relay, which hands each event on to it, and a
// pointer's or touch's to one that notes each event's time for it.
extern "C" int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(void), void* data) {
  if (std::strcmp(wl_proxy_get_class(proxy), wl_keyboard_interface.name) == 0) {
    relay().sdl = reinterpret_cast<const wl_keyboard_listener*>(implementation);
    noteNewKeyboard(reinterpret_cast<wl_keyboard*>(proxy));
    implementation = reinterpret_cast<void (**)(void)>(const_cast<wl_keyboard_listener*>(&kRelayListener));
  } else {
    implementation = reinterpret_cast<void (**)(void)>(const_cast<void*>(timedInputListener(proxy, implementation)));
  }
  return libwaylandAddListener()(proxy, implementation, data);
}
