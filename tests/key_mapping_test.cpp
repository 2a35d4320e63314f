// SDL key events, and keys of XKB keymaps, to virtual-key codes, as the
// layout and Num Lock say.
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <string_view>

#include "platform/window_types.h"
#include "platform/windows_names.h"
#include "platform/linux/xkb_keys.h"
#include "platform/sdl/sdl_keys.h"

namespace {
// Passes the modifier mask on with KMOD_NONE as its default, so most cases below give only the
// scancode and keycode; cases that need the latin-layout flag call virtualKeyFromSdl directly with
// four arguments.
uint16_t vk(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE) {
  return virtualKeyFromSdl(scancode, keycode, mod);
}
}  // namespace

// Shift, Ctrl and Caps Lock leave a letter's code unchanged: lower-case 'z' under any of them is
// expected to give the capital 'Z'.
TEST(KeyMapping, LettersAreTheirCapitalWhateverTheModifiers) {
  EXPECT_EQ(vk(SDL_SCANCODE_Z, SDLK_z), 'Z');
  EXPECT_EQ(vk(SDL_SCANCODE_Z, SDLK_z, KMOD_LSHIFT), 'Z');
  EXPECT_EQ(vk(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL), 'Z');
  EXPECT_EQ(vk(SDL_SCANCODE_Z, SDLK_z, KMOD_CAPS), 'Z');
  // A German layout puts Z where US has Y: the meaning counts, not the place.
  EXPECT_EQ(vk(SDL_SCANCODE_Y, SDLK_z), 'Z');
  EXPECT_EQ(vk(SDL_SCANCODE_A, SDLK_a), 'A');
}

// A non-Latin keycode is expected to fall back to the US letter at its scancode, whether the
// fourth argument (the latin-layout flag) is false or true.
TEST(KeyMapping, NonLatinLayoutsKeepTheLettersOnTheirKeys) {
  // One layout's name and the keycodes its keys print at the US S, Z and J places.
  struct Layout {
    const char* name;
    SDL_Keycode s, z, j;
  };
  // What the keys at US S, Z and J print.
  for (const Layout& l : {Layout{"ru", 0x44B, 0x44F, 0x43E}, Layout{"gr", 0x3C3, 0x3B6, 0x3BE},
                          Layout{"he", 0x5D3, 0x5D6, 0x5D7}}) {
    // The expected letter is the same for both flag values, so a non-Latin keycode goes by its
    // place either way, and the modifier given does not change it.
    for (bool latinLayout : {false, true}) {  // a stray non-Latin key on a Latin layout, too
      EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_S, l.s, 0, latinLayout), 'S') << l.name;
      EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_Z, l.z, KMOD_LSHIFT, latinLayout), 'Z') << l.name;
      EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_J, l.j, KMOD_CAPS, latinLayout), 'J') << l.name;
    }
    // Digit keys stay digits on each of these layouts, checked with the flag false.
    EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_1, SDLK_1, 0, false), '1') << l.name;
  }
  // With the flag false a punctuation keycode goes by its place ('Q'); with the flag true it keeps
  // its punctuation code (188 for the comma), so the flag decides between place and meaning for
  // punctuation.
  EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_Q, SDLK_SEMICOLON, 0, false), 'Q') << "Greek prints ; on the Q key";
  EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_M, SDLK_COMMA, 0, true), 188) << "AZERTY's comma is a comma";
  EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_Y, SDLK_z, 0, false), 'Z') << "a Latin letter goes by its meaning";
  // A non-ASCII Latin keycode on a Latin layout gives 0 rather than the letter at its place.
  EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_SEMICOLON, 0xF6, 0, true), 0) << "a German umlaut has no letter code";
  EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, false), 16) << "modifiers as before";
}

// Arrows run 37 to 40 in the order left, up, right, down; F1 to F12 run 112 to 123, so F3 is 112 +
// 2 = 114.
TEST(KeyMapping, DigitRowArrowsFunctionKeysAndControls) {
  EXPECT_EQ(vk(SDL_SCANCODE_1, SDLK_1), '1');
  EXPECT_EQ(vk(SDL_SCANCODE_8, SDLK_8), '8');
  EXPECT_EQ(vk(SDL_SCANCODE_0, SDLK_0), '0');
  // The digit row goes by place: a keycode of '&' at the 1 position still gives '1'.
  EXPECT_EQ(vk(SDL_SCANCODE_1, SDLK_AMPERSAND), '1') << "an AZERTY digit row still gives digits";
  EXPECT_EQ(vk(SDL_SCANCODE_LEFT, SDLK_LEFT), 37);
  EXPECT_EQ(vk(SDL_SCANCODE_UP, SDLK_UP), 38);
  EXPECT_EQ(vk(SDL_SCANCODE_RIGHT, SDLK_RIGHT), 39);
  EXPECT_EQ(vk(SDL_SCANCODE_DOWN, SDLK_DOWN), 40);
  EXPECT_EQ(vk(SDL_SCANCODE_F1, SDLK_F1), 112);
  EXPECT_EQ(vk(SDL_SCANCODE_F3, SDLK_F3), 114);
  EXPECT_EQ(vk(SDL_SCANCODE_F12, SDLK_F12), 123);
  EXPECT_EQ(vk(SDL_SCANCODE_SPACE, SDLK_SPACE), 32);
  EXPECT_EQ(vk(SDL_SCANCODE_RETURN, SDLK_RETURN), 13);
  EXPECT_EQ(vk(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), 16);
  EXPECT_EQ(vk(SDL_SCANCODE_RCTRL, SDLK_RCTRL), 17);
  EXPECT_EQ(vk(SDL_SCANCODE_LALT, SDLK_LALT), 18);
  EXPECT_EQ(vk(SDL_SCANCODE_EQUALS, SDLK_EQUALS), 187);
  EXPECT_EQ(vk(SDL_SCANCODE_MINUS, SDLK_MINUS), 189);
  EXPECT_EQ(vk(SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN), 0) << "a key without a code gives 0";
}

// The operator keys are checked without Num Lock; the digit keys below are checked with it.
TEST(KeyMapping, KeypadFollowsNumLock) {
  EXPECT_EQ(vk(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), 107);
  EXPECT_EQ(vk(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS), 109);
  EXPECT_EQ(vk(SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE), 111);
  EXPECT_EQ(vk(SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY), 106);
  const SDL_Scancode digits[] = {SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3,
                                 SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7,
                                 SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9};
  // With KMOD_NUM and SDLK_UNKNOWN as keycode, only the scancode decides: keypad 3 must give 96 +
  // 3 = 99.
  for (int d = 0; d < 10; ++d) EXPECT_EQ(vk(digits[d], SDLK_UNKNOWN, KMOD_NUM), 96 + d) << "keypad " << d;
  // Without Num Lock the keypad digits act as navigation keys instead of digits.
  EXPECT_EQ(vk(SDL_SCANCODE_KP_8, SDLK_KP_8), 38) << "without Num Lock, keypad 8 is Up";
  EXPECT_EQ(vk(SDL_SCANCODE_KP_0, SDLK_KP_0), 45) << "and keypad 0 is Insert";
  EXPECT_EQ(vk(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM), 110);
}

// Only Shift, Alt and Ctrl carry over, from either side's key (left Shift, right Ctrl); Caps Lock
// adds nothing, so left Alt with Caps Lock is ssAlt alone.
TEST(KeyMapping, ShiftStateCarriesShiftAltAndCtrl) {
  EXPECT_EQ(shiftStateFromSdl(KMOD_LSHIFT | KMOD_RCTRL), ssShift | ssCtrl);
  EXPECT_EQ(shiftStateFromSdl(KMOD_LALT | KMOD_CAPS), ssAlt);
  EXPECT_EQ(shiftStateFromSdl(KMOD_NONE), 0);
}

// The same rules read off an XKB keymap (X11's, a compositor's): a key's
// first-level symbol and its place.
namespace {
// The parameters come as keysym, place, latinLayout, numLock, but XkbKey is built in the order
// keysym, place, numLock, latinLayout; latinLayout defaults to true and numLock to false.
uint16_t xkb(uint32_t keysym, std::string_view place, bool latinLayout = true, bool numLock = false) {
  return virtualKeyFromXkb(XkbKey{keysym, place, numLock, latinLayout});
}
}  // namespace

// Places such as AB01 or AC02 are XKB key-position names; each case expects the code the SDL tests
// expect for the same US position and symbol.
TEST(XkbKeyMapping, RealLayoutsActAsTheSdlTableSays) {
  EXPECT_EQ(xkb(XKB_KEY_z, "AB01"), 'Z');
  EXPECT_EQ(xkb(XKB_KEY_z, "AD06"), 'Z') << "German Z sits where US has Y";
  EXPECT_EQ(xkb(XKB_KEY_Cyrillic_yeru, "AC02", false), 'S') << "a Russian key acts as its US place";
  EXPECT_EQ(xkb(XKB_KEY_Greek_sigma, "AC02", true), 'S') << "a stray non-Latin key on a Latin layout";
  EXPECT_EQ(xkb(XKB_KEY_semicolon, "AD01", false), 'Q') << "Greek prints ; on the Q key";
  EXPECT_EQ(xkb(XKB_KEY_ampersand, "AE01"), '1') << "an AZERTY digit row gives digits";
  EXPECT_EQ(xkb(XKB_KEY_KP_Up, "KP8"), VK_UP);
  // With numLock true the same KP_Up symbol at KP8 gives the digit code VK_NUMPAD0 + 8 instead of
  // VK_UP.
  EXPECT_EQ(xkb(XKB_KEY_KP_Up, "KP8", true, true), VK_NUMPAD0 + 8);
  EXPECT_EQ(xkb(XKB_KEY_KP_Add, "KPAD"), VK_ADD);
  EXPECT_EQ(xkb(XKB_KEY_F3, "FK03"), VK_F3);
  EXPECT_EQ(xkb(XKB_KEY_Shift_L, "LFSH"), VK_SHIFT);
  EXPECT_EQ(xkb(XKB_KEY_comma, "AB08"), VK_OEM_COMMA);
  EXPECT_EQ(xkb(XKB_KEY_odiaeresis, "AC10"), 0) << "a German umlaut has no letter code";
}

// A virtual keyboard sends a keymap of its own, its keys at made-up places:
// they act by what they carry.
TEST(XkbKeyMapping, MadeUpKeymapsActByTheirSymbols) {
  // K1 to K6 name no real position, so only the symbol can decide: K1 gives 'X' with x and '7'
  // with 7.
  EXPECT_EQ(xkb(XKB_KEY_x, "K1"), 'X');
  EXPECT_EQ(xkb(XKB_KEY_s, "K2"), 'S');
  EXPECT_EQ(xkb(XKB_KEY_2, "K3"), '2');
  EXPECT_EQ(xkb(XKB_KEY_7, "K1"), '7');
  EXPECT_EQ(xkb(XKB_KEY_KP_Subtract, "K4"), VK_SUBTRACT);
  EXPECT_EQ(xkb(XKB_KEY_Up, "K5"), VK_UP);
  // An empty place still maps a symbol that has its own code.
  EXPECT_EQ(xkb(XKB_KEY_space, ""), VK_SPACE);
  // A non-Latin symbol at an unknown place has neither a letter nor a position to fall back on, so
  // it gives 0.
  EXPECT_EQ(xkb(XKB_KEY_Cyrillic_ya, "K6", false), 0) << "a made-up key has no place to act by";
}
