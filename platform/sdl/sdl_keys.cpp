// The key translation table: letters and punctuation by what the layout
// prints on them, the digit row and keypad by position, like Windows does;
// the letter keys of a non-Latin layout by position too, as their codes stay
// on their keys there.
#include "platform/sdl/sdl_keys.h"

#include <SDL2/SDL_keyboard.h>

#include "platform/linux/xkb_keys.h"
#include "platform/window_types.h"
#include "platform/windows_names.h"

namespace {

// Keypad 1-9 and 0 without Num Lock act as the navigation keys printed on them.
constexpr uint16_t kKeypadNavigation[10] = {VK_END,  VK_DOWN, VK_NEXT, VK_LEFT,  VK_CLEAR,
                                            VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR, VK_INSERT};

// SDL numbers the keypad scancodes 1 to 9 and then 0. So KP_1 is digit 1 and table index 0 (End),
// and KP_0 is digit 0 and table index 9 (Insert).
uint16_t keypadKey(int scancode, bool numLock) {
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) {
    const int digit = scancode == SDL_SCANCODE_KP_0 ? 0 : scancode - SDL_SCANCODE_KP_1 + 1;
    if (numLock) return static_cast<uint16_t>(VK_NUMPAD0 + digit);
    return kKeypadNavigation[scancode - SDL_SCANCODE_KP_1];
  }
  switch (scancode) {
    // Among the keypad keys that are not digits, only the period depends on Num Lock.
    case SDL_SCANCODE_KP_PERIOD: return numLock ? VK_DECIMAL : VK_DELETE;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    default: return 0;
  }
}

// SDL keycodes of printable keys are their characters, so this tests for 'a' to 'z'.
bool latinLetter(int32_t keycode) { return keycode >= SDLK_a && keycode <= SDLK_z; }

// Keys without a character carry SDL's scancode mask and are not characters at all.
bool nonLatinKey(int32_t keycode) {
  return !(keycode & SDLK_SCANCODE_MASK) && keycode > 0 && nonLatinCharacter(static_cast<uint32_t>(keycode));
}

// Scancodes A to Z are the places of those letters on a US keyboard.
bool letterPosition(int scancode) { return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z; }

uint16_t controlKey(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_RETURN: return VK_RETURN;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    // Right Alt, which is AltGr on many layouts, is taken as Alt too.
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_LGUI: return VK_LWIN;
    case SDL_SCANCODE_RGUI: return VK_RWIN;
    case SDL_SCANCODE_APPLICATION: return VK_APPS;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    default: return 0;
  }
}

}  // namespace

uint16_t virtualKeyFromSdl(int scancode, int32_t keycode, uint16_t modifiers, bool latinLayout) {
  // Letters go by what the layout prints: on AZERTY the key at scancode Q prints a and gives 'A'.
  if (latinLetter(keycode)) return static_cast<uint16_t>('A' + (keycode - SDLK_a));
  // A letter position keeps its US letter when the layout is non-Latin, or when the key prints a
  // non-Latin character. Other keys at letter positions on a Latin layout fall through.
  if (letterPosition(scancode) && (!latinLayout || nonLatinKey(keycode)))
    return static_cast<uint16_t>('A' + (scancode - SDL_SCANCODE_A));
  // SDL's digit-row scancodes run 1 to 9 and then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)  // the digit row, whatever the layout
    return static_cast<uint16_t>(scancode == SDL_SCANCODE_0 ? '0' : '1' + (scancode - SDL_SCANCODE_1));
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<uint16_t>(VK_F1 + (scancode - SDL_SCANCODE_F1));
  // F13 to F24 form a second run of scancodes, so F13 gives VK_F1 + 12 and F24 gives VK_F1 + 23.
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
    return static_cast<uint16_t>(VK_F1 + 12 + (scancode - SDL_SCANCODE_F13));
  // Num Lock is read from the modifiers passed in with the key.
  if (uint16_t key = keypadKey(scancode, (modifiers & KMOD_NUM) != 0)) return key;
  if (uint16_t key = controlKey(scancode)) return key;
  // Only a keycode that is a character can be punctuation; scancode-masked and non-positive
  // keycodes give 0.
  return keycode > 0 && !(keycode & SDLK_SCANCODE_MASK) ? punctuationKey(static_cast<uint32_t>(keycode)) : 0;
}

uint16_t shiftStateFromSdl(uint16_t modifiers) {
  uint16_t shift = 0;
  // SDL's combined masks cover both the left and the right key.
  if (modifiers & KMOD_SHIFT) shift |= ssShift;
  if (modifiers & KMOD_ALT) shift |= ssAlt;
  if (modifiers & KMOD_CTRL) shift |= ssCtrl;
  return shift;
}

// Reads SDL's keymap as it stands at the moment of the call.
bool currentLayoutIsLatin() {
  int latin = 0;
  for (int scancode = SDL_SCANCODE_A; scancode <= SDL_SCANCODE_Z; ++scancode)
    latin += latinLetter(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
  // More than half of the 26 letter positions must print Latin letters: 14 counts as Latin, 13
  // does not.
  return latin > (SDL_SCANCODE_Z - SDL_SCANCODE_A + 1) / 2;
}
