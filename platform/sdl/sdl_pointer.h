// The mouse, pens and touch screens on SDL as the window layer's pointer
// events: places in device pixels of the client area, and each touch once,
// as a touch.
#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "platform/window_types.h"

// Appends the pointer event that `e` is, if it is one the program takes.
void appendPointerEvent(const SDL_Event& e, std::vector<WindowEvent>& events);

// Appends a double click when `e` is the second press of the left button in
// a run (window_layer.h), counted on the times the presses happened: SDL
// counts on the time it reads them, which a busy frame can push apart.
void appendDoubleClick(const SDL_Event& e, std::vector<WindowEvent>& events);

// From now on SDL's pointer events carry the window system's own times of
// the events they are made of, where it has them (input_times.h).
void timePointerEvents();
