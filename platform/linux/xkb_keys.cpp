// The XKB key table. Key names are the places on a PC keyboard
// (xkeyboard-config's evdev names); symbols are X keysyms.
#include "platform/linux/xkb_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

#include "platform/windows_names.h"

namespace {

// Indexed by the place's two digits minus one: AD01 is Q, AC01 is A, AB01 is Z.
constexpr std::string_view kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};  // rows AD, AC, AB

// The digit row's place: AE01 is 1, AE10 is 0.
char digitAt(std::string_view place) {
  if (place.size() != 4 || !place.starts_with("AE")) return 0;
  const int n = (place[2] - '0') * 10 + (place[3] - '0');
  // Example: "AE05" gives '5', "AE10" gives '0', and "AE11" and "AE00" give 0.
  if (n < 1 || n > 10) return 0;
  return n == 10 ? '0' : static_cast<char>('0' + n);
}

// Keypad 1-9 and 0 without Num Lock act as the navigation keys printed on them.
constexpr uint16_t kKeypadNavigation[10] = {VK_INSERT, VK_END,  VK_DOWN, VK_NEXT, VK_LEFT,
                                            VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};

// A real keypad by its place, as Num Lock says; else by the symbol it carries.
uint16_t keypadKey(const XkbKey& key) {
  const std::string_view p = key.place;
  // The place of a real keypad digit picks its code by Num Lock: "KP8" is VK_NUMPAD8 with it and
  // VK_UP without it. The table is indexed by the digit, so KP0 is Insert.
  if (p.size() == 3 && p.starts_with("KP") && p[2] >= '0' && p[2] <= '9') {
    const int digit = p[2] - '0';
    return key.numLock ? static_cast<uint16_t>(VK_NUMPAD0 + digit) : kKeypadNavigation[digit];
  }
  if (p == "KPDL") return key.numLock ? VK_DECIMAL : VK_DELETE;
  // Other keypad keys, and every key of a made-up keymap, go by their first-level symbol. So a
  // made-up key that carries KP_5 is VK_NUMPAD5 whatever Num Lock says.
  const uint32_t s = key.keysym;
  if (s >= XKB_KEY_KP_0 && s <= XKB_KEY_KP_9) return static_cast<uint16_t>(VK_NUMPAD0 + (s - XKB_KEY_KP_0));
  switch (s) {
    case XKB_KEY_KP_Add: return VK_ADD;
    case XKB_KEY_KP_Subtract: return VK_SUBTRACT;
    case XKB_KEY_KP_Multiply: return VK_MULTIPLY;
    case XKB_KEY_KP_Divide: return VK_DIVIDE;
    case XKB_KEY_KP_Enter: return VK_RETURN;
    case XKB_KEY_KP_Decimal: return VK_DECIMAL;
    case XKB_KEY_KP_Delete: return VK_DELETE;
    case XKB_KEY_KP_Insert: return VK_INSERT;
    case XKB_KEY_KP_End: return VK_END;
    case XKB_KEY_KP_Down: return VK_DOWN;
    case XKB_KEY_KP_Next: return VK_NEXT;
    case XKB_KEY_KP_Left: return VK_LEFT;
    case XKB_KEY_KP_Begin: return VK_CLEAR;
    case XKB_KEY_KP_Right: return VK_RIGHT;
    case XKB_KEY_KP_Home: return VK_HOME;
    case XKB_KEY_KP_Up: return VK_UP;
    case XKB_KEY_KP_Prior: return VK_PRIOR;
    default: return 0;
  }
}

uint16_t controlKey(uint32_t keysym) {
  switch (keysym) {
    case XKB_KEY_BackSpace: return VK_BACK;
    case XKB_KEY_Tab: case XKB_KEY_ISO_Left_Tab: return VK_TAB;
    case XKB_KEY_Return: return VK_RETURN;
    case XKB_KEY_Shift_L: case XKB_KEY_Shift_R: return VK_SHIFT;
    case XKB_KEY_Control_L: case XKB_KEY_Control_R: return VK_CONTROL;
    // AltGr (ISO_Level3_Shift) and Meta_L are taken as Alt.
    case XKB_KEY_Alt_L: case XKB_KEY_Alt_R: case XKB_KEY_Meta_L: case XKB_KEY_ISO_Level3_Shift: return VK_MENU;
    case XKB_KEY_Pause: return VK_PAUSE;
    case XKB_KEY_Caps_Lock: return VK_CAPITAL;
    case XKB_KEY_Escape: return VK_ESCAPE;
    case XKB_KEY_space: return VK_SPACE;
    case XKB_KEY_Prior: return VK_PRIOR;
    case XKB_KEY_Next: return VK_NEXT;
    case XKB_KEY_End: return VK_END;
    case XKB_KEY_Home: return VK_HOME;
    case XKB_KEY_Left: return VK_LEFT;
    case XKB_KEY_Up: return VK_UP;
    case XKB_KEY_Right: return VK_RIGHT;
    case XKB_KEY_Down: return VK_DOWN;
    case XKB_KEY_Print: return VK_SNAPSHOT;
    case XKB_KEY_Insert: return VK_INSERT;
    case XKB_KEY_Delete: return VK_DELETE;
    case XKB_KEY_Super_L: return VK_LWIN;
    case XKB_KEY_Super_R: return VK_RWIN;
    case XKB_KEY_Menu: return VK_APPS;
    case XKB_KEY_Num_Lock: return VK_NUMLOCK;
    case XKB_KEY_Scroll_Lock: return VK_SCROLL;
    default: return 0;
  }
}

}  // namespace

char usLetterAt(std::string_view place) {
  if (place.size() != 4 || place[0] != 'A' || place[2] < '0' || place[2] > '9' || place[3] < '0' || place[3] > '9')
    return 0;
  // Any row other than D, C or B becomes 3, which the range check below turns away.
  const size_t row = place[1] == 'D' ? 0 : place[1] == 'C' ? 1 : place[1] == 'B' ? 2 : 3;
  const int n = (place[2] - '0') * 10 + (place[3] - '0');
  // Example: "AC01" is row 1, n 1, giving 'A'. "AB08" has n 8, which is past the seven letters of
  // "ZXCVBNM", so it gives 0.
  if (row > 2 || n < 1 || static_cast<size_t>(n) > kLetterRows[row].size()) return 0;
  return kLetterRows[row][n - 1];
}

// Everything from the Greek block on, but for the later Latin blocks.
bool nonLatinCharacter(uint32_t c) {
  // Everything below U+0370 counts as Latin: the Latin blocks, IPA, and the spacing and combining
  // marks.
  if (c < 0x370) return false;
  // These are Latin Extended Additional, -C, -D and -E, and the fullwidth Latin letters from FF21
  // to FF5A.
  const bool laterLatin = (c >= 0x1E00 && c < 0x1F00) || (c >= 0x2C60 && c < 0x2C80) || (c >= 0xA720 && c < 0xA800) ||
                          (c >= 0xAB30 && c < 0xAB70) || (c >= 0xFF21 && c < 0xFF5B);
  return !laterLatin;
}

uint16_t punctuationKey(uint32_t c) {
  switch (c) {
    case ';': return VK_OEM_1;
    // Both characters on the US key's two levels give that key's code.
    case '=': case '+': return VK_OEM_PLUS;
    case ',': return VK_OEM_COMMA;
    case '-': return VK_OEM_MINUS;
    case '.': return VK_OEM_PERIOD;
    case '/': return VK_OEM_2;
    case '`': return VK_OEM_3;
    case '[': return VK_OEM_4;
    case '\\': return VK_OEM_5;
    case ']': return VK_OEM_6;
    case '\'': return VK_OEM_7;
    // VK_OEM_102 is the extra key beside left Shift on ISO keyboards.
    case '<': return VK_OEM_102;
    default: return 0;
  }
}

uint16_t virtualKeyFromXkb(const XkbKey& key) {
  // The keysym is lowered first so that a shifted letter still reads as its letter. A key with no
  // character gives 0 here, which falls through to a 0 result.
  const uint32_t c = xkb_keysym_to_utf32(xkb_keysym_to_lower(key.keysym));
  // A Latin letter wins wherever it sits: German AB01 prints y and gives 'Y'.
  if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(c - 'a' + 'A');
  // Example: Russian AC01 prints ф (U+0444) on a non-Latin layout and gives 'A' by its place. On a
  // Latin layout, a letter place keeps its place code only when the key prints a non-Latin
  // character.
  if (const char letter = usLetterAt(key.place); letter && (!key.latinLayout || nonLatinCharacter(c))) return letter;
  // The digit row goes by place before any character test, so a French top-row key that prints é
  // still gives '2'.
  if (const char digit = digitAt(key.place)) return digit;
  if (c >= '0' && c <= '9') return static_cast<uint16_t>(c);  // a made-up keymap's digit: real ones are on the row
  // F1 to F24 are consecutive keysyms, so F13 gives VK_F1 + 12.
  if (key.keysym >= XKB_KEY_F1 && key.keysym <= XKB_KEY_F24) return static_cast<uint16_t>(VK_F1 + (key.keysym - XKB_KEY_F1));
  if (uint16_t vk = keypadKey(key)) return vk;
  if (uint16_t vk = controlKey(key.keysym)) return vk;
  // Whatever is left goes by its printed character, and gives 0 when that character is not US
  // punctuation.
  return punctuationKey(c);
}
