// A key of an XKB keymap (an X server's, a Wayland compositor's) to a
// virtual-key code, by the same rules as the SDL table: letters by what
// they print, the digit row and keypad by place; where the keymap is made up
// (a virtual keyboard's, whose keys have no places), by what they carry.
#pragma once
#include <cstdint>
#include <string_view>

struct XkbKey {
  uint32_t keysym = 0;     // the key's first-level symbol in the layout in force
  std::string_view place;  // its XKB name ("AC01", "KP8"); a made-up one ("K1") or none: no place
  bool numLock = false;
  bool latinLayout = true;  // the layout prints Latin letters on most letter keys
};

// 0 for a key without a virtual-key code.
uint16_t virtualKeyFromXkb(const XkbKey& key);

// The place of a letter key on a US keyboard ("AC01" is A), 0 for another place.
char usLetterAt(std::string_view place);

// Shared with the SDL table, whose character keys carry their code point.
bool nonLatinCharacter(uint32_t codePoint);
uint16_t punctuationKey(uint32_t codePoint);
