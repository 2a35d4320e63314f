// SDL's mouse and finger events become ours here. SDL stamps its events
// itself when it reads them, in milliseconds, and hides the window system's
// times; as SDL queues a pointer event, its stamp is put back to the time the
// window system gave the event it is made of, where one was noted.
#include "platform/sdl/sdl_pointer.h"

#include <algorithm>

#include "platform/linux/event_wait.h"
#include "platform/linux/input_times.h"

#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window_state.h"
#include "platform/window_layer.h"

namespace {

InputClock g_windowSystemClock;
DoubleClickCounter g_doubleClicks;

bool isPointerEvent(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
         type == SDL_FINGERDOWN || type == SDL_FINGERMOTION || type == SDL_FINGERUP;
}

// As SDL queues the event, with the window system's event still at hand.
int SDLCALL stampWithWindowSystemTime(void*, SDL_Event* e) {
  const std::optional<uint32_t> time = windowSystemTime();
  if (!time || !isPointerEvent(e->type)) return 1;
  const int64_t now = monotonicNowUs();
  const int64_t ageMs = (now - g_windowSystemClock.localUs(*time, now)) / 1000;
  e->common.timestamp -= static_cast<Uint32>(std::clamp<int64_t>(ageMs, 0, e->common.timestamp));
  return 1;
}

// The event's stamp on the backend's clock.
int64_t timeOf(const SDL_Event& e) {
  return monotonicNowUs() - int64_t{static_cast<Uint32>(SDL_GetTicks() - e.common.timestamp)} * 1000;
}

HWND nativeOfId(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  return window ? static_cast<HWND>(SDL_GetWindowData(window, "native")) : nullptr;
}

TShiftState shiftState(Uint32 buttons) {
  TShiftState shift = shiftStateFromSdl(static_cast<uint16_t>(SDL_GetModState()));
  if (buttons & SDL_BUTTON_LMASK) shift |= ssLeft;
  if (buttons & SDL_BUTTON_RMASK) shift |= ssRight;
  if (buttons & SDL_BUTTON_MMASK) shift |= ssMiddle;
  return shift;
}

// SDL counts the mouse in its window units; on a scaled Wayland output a
// unit is several device pixels.
TPoint devicePixels(Uint32 windowId, Sint32 x, Sint32 y) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  const double density = window ? pixelDensity(window) : 1.0;
  return {static_cast<int32_t>(x * density), static_cast<int32_t>(y * density)};
}

// A touch screen's fingers come as fingers; SDL's mouse made of them would
// report the first one twice.
bool madeOfATouch(Uint32 mouse) { return mouse == SDL_TOUCH_MOUSEID; }

WindowEvent buttonEvent(const SDL_MouseButtonEvent& e) {
  WindowEvent out;
  const bool known = e.button == SDL_BUTTON_LEFT || e.button == SDL_BUTTON_RIGHT || e.button == SDL_BUTTON_MIDDLE;
  if (!known || madeOfATouch(e.which)) return out;
  out.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::MouseDown : WindowEvent::Kind::MouseUp;
  out.window = nativeOfId(e.windowID);
  out.button = e.button == SDL_BUTTON_LEFT    ? TMouseButton::mbLeft
               : e.button == SDL_BUTTON_RIGHT ? TMouseButton::mbRight
                                              : TMouseButton::mbMiddle;
  // The buttons held once this one has gone down or up.
  const Uint32 others = SDL_GetMouseState(nullptr, nullptr) & ~SDL_BUTTON(e.button);
  out.shift = shiftState(e.type == SDL_MOUSEBUTTONDOWN ? others | SDL_BUTTON(e.button) : others);
  out.mousePos = devicePixels(e.windowID, e.x, e.y);
  return out;
}

WindowEvent motionEvent(const SDL_MouseMotionEvent& e) {
  WindowEvent out;
  if (madeOfATouch(e.which)) return out;
  out.kind = WindowEvent::Kind::MouseMove;
  out.window = nativeOfId(e.windowID);
  out.shift = shiftState(e.state);
  out.mousePos = devicePixels(e.windowID, e.x, e.y);
  return out;
}

// Only a touch screen's fingers touch the picture: a touchpad's (an
// indirect device) move the pointer, which comes as the mouse. SDL places a
// finger on the window from 0 to 1 each way.
WindowEvent fingerEvent(const SDL_TouchFingerEvent& e) {
  WindowEvent out;
  SDL_Window* window = SDL_GetWindowFromID(e.windowID);
  if (!window || SDL_GetTouchDeviceType(e.touchId) != SDL_TOUCH_DEVICE_DIRECT) return out;
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  out.kind = WindowEvent::Kind::Touch;
  out.window = nativeOfId(e.windowID);
  // A finger's id is its own on its device; two screens may use the same.
  out.touch = {(static_cast<int64_t>(e.touchId & 0x7FFF'FFFF) << 32) | (e.fingerId & 0xFFFF'FFFF), e.x * width,
               e.y * height};
  out.touchAction = e.type == SDL_FINGERDOWN ? TTouchAction::taDown
                    : e.type == SDL_FINGERUP ? TTouchAction::taUp
                                             : TTouchAction::taMove;
  return out;
}

WindowEvent pointerEventOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return buttonEvent(e.button);
    case SDL_MOUSEMOTION: return motionEvent(e.motion);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return fingerEvent(e.tfinger);
    default: return WindowEvent{};
  }
}

}  // namespace

void appendPointerEvent(const SDL_Event& e, std::vector<WindowEvent>& events) {
  WindowEvent event = pointerEventOf(e);
  if (event.kind == WindowEvent::Kind::Nothing || !event.window) return;
  event.timeUs = timeOf(e);
  events.push_back(event);
}

void appendDoubleClick(const SDL_Event& e, std::vector<WindowEvent>& events) {
  if (e.type != SDL_MOUSEBUTTONDOWN || e.button.button != SDL_BUTTON_LEFT) return;
  if (g_doubleClicks.press(timeOf(e), devicePixels(e.button.windowID, e.button.x, e.button.y)))
    events.push_back(makeEvent(WindowEvent::Kind::DoubleClick, nativeOfId(e.button.windowID)));
}

void timePointerEvents() { SDL_AddEventWatch(stampWithWindowSystemTime, nullptr); }
