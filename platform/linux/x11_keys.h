// Key presses of an X server read by its keymap of the moment: the keymap
// is taken anew at each mapping change, in the order the events come, so a
// key typed after a new keymap (a virtual keyboard's, under Xwayland) is read
// by that keymap, not by the one the program started with.
#pragma once
#include <cstdint>
#include <optional>

struct X11KeyPress {
  unsigned long window = 0;  // the X window it was typed into
  uint16_t key = 0;          // virtual-key code, 0 for a key without one
  uint16_t shift = 0;        // the form library's shift state
};

class X11Keys {
 public:
  explicit X11Keys(void* display);  // Display*
  ~X11Keys();
  X11Keys(const X11Keys&) = delete;
  X11Keys& operator=(const X11Keys&) = delete;

  // Each event as it arrives (xevent: XEvent*): a mapping change takes the
  // new keymap; a key press comes back read by the keymap in force.
  std::optional<X11KeyPress> read(const void* xevent);

 private:
  void load();
  struct Keymap;
  void* display_;
  int xkbEventBase_ = -1;
  Keymap* keymap_ = nullptr;
};
