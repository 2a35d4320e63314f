// The X server's keymap through Xlib's XKB calls: symbols per key and
// group, the keys' names (their places), and the Num Lock modifier.
#include "platform/linux/x11_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>
#include <string_view>

#include "platform/window_types.h"
#include "platform/linux/xkb_keys.h"

// Owned by X11Keys and refilled in place by load(); while desc is null, read() reports no key
// presses.
struct X11Keys::Keymap {
  XkbDescPtr desc = nullptr;
  unsigned numLockMask = 0;
};

namespace {

Display* xDisplay(void* display) { return static_cast<Display*>(display); }

// XKB key names are fixed four-byte fields that need not end in a NUL, so the length is capped:
// "AC01" has four characters, "KP8" three. A keycode outside the map, or a map without names,
// gives an empty place.
std::string_view placeOf(XkbDescPtr desc, unsigned keycode) {
  if (!desc->names || !desc->names->keys || keycode < desc->min_key_code || keycode > desc->max_key_code) return {};
  const char* name = desc->names->keys[keycode].name;
  return {name, strnlen(name, XkbKeyNameLength)};
}

// The first-level symbol of a key in a group, the group wrapped into the
// key's own groups as XKB does by default.
KeySym firstLevelSym(XkbDescPtr desc, unsigned keycode, unsigned group) {
  if (keycode < desc->min_key_code || keycode > desc->max_key_code) return NoSymbol;
  const unsigned groups = XkbKeyNumGroups(desc, keycode);
  if (groups == 0) return NoSymbol;
  // Example: group 2 on a key with two groups reads that key's group 0.
  return XkbKeySymEntry(desc, keycode, 0, group % groups);
}

// Whether most of the 26 letter places print Latin letters in the group.
bool latinLayout(XkbDescPtr desc, unsigned group) {
  int letters = 0, latin = 0;
  for (unsigned keycode = desc->min_key_code; keycode <= desc->max_key_code && keycode < 256; ++keycode) {
    if (!usLetterAt(placeOf(desc, keycode))) continue;
    ++letters;
    const KeySym sym = firstLevelSym(desc, keycode, group);
    latin += (sym >= XK_a && sym <= XK_z) || (sym >= XK_A && sym <= XK_Z);
  }
  // A keymap with no letter places counts as Latin. Otherwise more than half of the letter places
  // must print Latin letters: 14 of 26 is Latin, 13 is not.
  return letters == 0 || latin > letters / 2;
}

uint16_t shiftStateOf(unsigned state) {
  uint16_t shift = 0;
  if (state & ShiftMask) shift |= ssShift;
  if (state & Mod1Mask) shift |= ssAlt;
  if (state & ControlMask) shift |= ssCtrl;
  return shift;
}

}  // namespace

X11Keys::X11Keys(void* display) : display_(display), keymap_(new Keymap) {
  int opcode = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  // The keymap is loaded at once only when the XKB extension is present; read() recognises XKB
  // events by the event base filled in here.
  if (XkbQueryExtension(xDisplay(display), &opcode, &xkbEventBase_, &errorBase, &major, &minor)) load();
}

X11Keys::~X11Keys() {
  if (keymap_->desc) XkbFreeKeyboard(keymap_->desc, 0, True);
  delete keymap_;
}

void X11Keys::load() {
  // The old description is freed first, so each load replaces the keymap. Key types and symbols
  // back the group and symbol lookups, and key names back placeOf.
  if (keymap_->desc) XkbFreeKeyboard(keymap_->desc, 0, True);
  keymap_->desc = XkbGetMap(xDisplay(display_), XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
  if (keymap_->desc) XkbGetNames(xDisplay(display_), XkbKeyNamesMask, keymap_->desc);
  // This is 0 when no modifier carries Num Lock, and then every press is read with Num Lock off.
  keymap_->numLockMask = XkbKeysymToModifiers(xDisplay(display_), XK_Num_Lock);
}

std::optional<X11KeyPress> X11Keys::read(const void* xevent) {
  const auto& event = *static_cast<const XEvent*>(xevent);
  const bool xkbChange = xkbEventBase_ >= 0 && event.type == xkbEventBase_ &&
                         (reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbNewKeyboardNotify ||
                          reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbMapNotify);
  // The reload comes before the key-press check so events keep their order: a press queued after a
  // mapping change is read by the new keymap. MappingPointer changes only remap the mouse buttons.
  if ((event.type == MappingNotify && event.xmapping.request != MappingPointer) || xkbChange) load();
  if (event.type != KeyPress || !keymap_->desc) return std::nullopt;
  const XKeyEvent& press = event.xkey;
  // The group comes from the press's own state bits, so the press is read in the layout that was
  // active when it was typed.
  const unsigned group = XkbGroupForCoreState(press.state);
  XkbKey key;
  key.keysym = static_cast<uint32_t>(firstLevelSym(keymap_->desc, press.keycode, group));
  key.place = placeOf(keymap_->desc, press.keycode);
  key.numLock = (press.state & keymap_->numLockMask) != 0;
  key.latinLayout = latinLayout(keymap_->desc, group);
  return X11KeyPress{press.window, virtualKeyFromXkb(key), shiftStateOf(press.state)};
}
