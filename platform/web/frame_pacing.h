// The page's frames follow the screen's: a frame handed to the browser shows
// at its next animation frame, and one drawn before then would never be
// seen. The frame timer still ticks at its own pace; a tick the screen
// cannot show only moves the camera, as a hidden window's ticks do.
#pragma once

// Whether the screen has shown the frame handed over last and can take
// another. The frame timer's handler asks once a tick (through the window's
// Showing()) while the page shows and has its context; those ticks are
// counted in Module.frameClock.ticks, for the page's tests and benchmarks.
bool screenTakesFrame();
// A frame was handed over: if the drawing path drew one (it says so in
// Module.frameClock.drawn; a path waiting for a picture may draw nothing),
// the next waits for the next animation frame.
void frameHandedOver();

// The page's thread is let go between the long steps of the program's start
// (the runtime and the form, the window, the context, what is built on it):
// a tap or a key between them is answered at once, and no step holds the
// page long.
void letPageRun();
