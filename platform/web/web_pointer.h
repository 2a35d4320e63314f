// The page's Pointer Events on the canvas as the window layer's pointer
// events: the mouse and a pen as the mouse, each finger as a touch.
#pragma once

class WebWindowBackend;

// From now on the canvas's pointers go to the backend's window.
void listenToPagePointers(WebWindowBackend& backend);
