// Keyboards as the compositor announces them, before SDL reads them: keys
// already down when a keyboard reaches the window are held back from SDL,
// and a keyboard that arrives while the viewer runs hands them on as presses.
#pragma once

// From now on a keyboard that the seat gains (an on-screen keyboard, a
// remote desktop's, a tool that types) is one that came after the window:
// the keys down when it first reaches the window were typed on it, and act.
void acceptKeysOfLaterKeyboards();
