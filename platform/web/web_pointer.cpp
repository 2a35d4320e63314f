// Pointer Events, for the mouse, a pen and fingers alike, reach the program
// here: places in device pixels of the canvas, times the browser's own, on
// the clock the ticks are on (performance.now). The canvas holds on to a
// pointer that goes down on it, so a gesture that leaves the canvas still
// ends on it; one the browser takes away ends as a cancel. What a hand does
// to the view is the gesture model's. The one thing read here is the double
// click: the mouse's is the browser's, and a double tap is told from two
// taps as a phone's own system tells it.
#include "platform/web/web_pointer.h"

#include <emscripten.h>

#include <cmath>

#include "platform/web/web_window.h"

namespace {

WebWindowBackend* g_backend = nullptr;

enum Phase { kDown, kMove, kUp, kCancel };

// PointerEvent.button: 0 the main button (a pen's tip too), 1 the middle, 2 the other.
TMouseButton buttonOf(int button) {
  return button == 1 ? TMouseButton::mbMiddle : button == 2 ? TMouseButton::mbRight : TMouseButton::mbLeft;
}

// PointerEvent.buttons: 1 main, 2 other, 4 middle.
TShiftState heldOf(int buttons) {
  return static_cast<TShiftState>(((buttons & 1) ? ssLeft : 0) | ((buttons & 2) ? ssRight : 0) |
                                  ((buttons & 4) ? ssMiddle : 0));
}

WindowEvent mouseEvent(int phase, int button, int buttons) {
  constexpr WindowEvent::Kind kinds[] = {WindowEvent::Kind::MouseDown, WindowEvent::Kind::MouseMove,
                                         WindowEvent::Kind::MouseUp, WindowEvent::Kind::MouseCaptureLost};
  WindowEvent event = makeEvent(kinds[phase]);
  event.button = buttonOf(button);
  event.shift = heldOf(buttons);
  return event;
}

WindowEvent touchEvent(int phase, double id, double x, double y) {
  constexpr TTouchAction actions[] = {TTouchAction::taDown, TTouchAction::taMove, TTouchAction::taUp,
                                      TTouchAction::taCancel};
  WindowEvent event = makeEvent(WindowEvent::Kind::Touch);
  event.touchAction = actions[phase];
  event.touch = {static_cast<int64_t>(id), x, y};
  return event;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void galaxyDoubleClick() {
  if (g_backend) g_backend->postToWindow(makeEvent(WindowEvent::Kind::DoubleClick));
}

extern "C" EMSCRIPTEN_KEEPALIVE void galaxyPointer(int phase, int touch, double id, double x, double y, double timeMs,
                                                   int button, int buttons) {
  if (!g_backend || phase < kDown || phase > kCancel) return;
  WindowEvent event = touch ? touchEvent(phase, id, x, y) : mouseEvent(phase, button, buttons);
  event.mousePos = {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
  event.timeUs = std::llround(timeMs * 1000.0);
  g_backend->postToWindow(event);
}

// The canvas keeps the pointers that went down on it (setPointerCapture);
// its touch-action leaves fingers to the page, not to scrolling or zoom.
// A double tap: a second tap, short and still, soon after a first and near
// it. A stopped program hears nothing more.
EM_JS(void, listenToCanvasPointers, (), {
  const canvas = document.getElementById('canvas');
  const phases = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3, lostpointercapture: 3 };
  let down = null, lastTap = null, lastType = null;
  const secondTap = e => {
    if (e.type === 'pointerdown') down = e.isPrimary ? { t: e.timeStamp, x: e.clientX, y: e.clientY } : null;
    if (e.type !== 'pointerup' || e.pointerType === 'mouse' || !e.isPrimary || !down) return false;
    const tap = e.timeStamp - down.t < 300 && Math.hypot(e.clientX - down.x, e.clientY - down.y) < 10;
    const second = tap && lastTap && e.timeStamp - lastTap.t < 400 && Math.hypot(e.clientX - lastTap.x, e.clientY - lastTap.y) < 40;
    lastTap = tap && !second ? { t: e.timeStamp, x: e.clientX, y: e.clientY } : null;
    return second;
  };
  const send = e => {
    if (Module.programStopped) return;
    lastType = e.pointerType;
    if (e.type === 'pointerdown') {
      canvas.setPointerCapture(e.pointerId);
      e.preventDefault();  // no text selection, no dragging the canvas as a picture
    }
    const box = canvas.getBoundingClientRect(), scale = window.devicePixelRatio || 1;
    _galaxyPointer(phases[e.type], e.pointerType === 'touch' ? 1 : 0, e.pointerId, (e.clientX - box.left) * scale,
                   (e.clientY - box.top) * scale, e.timeStamp, e.button, e.buttons);
    if (secondTap(e)) _galaxyDoubleClick();
  };
  for (const type of Object.keys(phases)) canvas.addEventListener(type, send);
  canvas.addEventListener('dblclick', () => { if (lastType === 'mouse' && !Module.programStopped) _galaxyDoubleClick(); });
  // A long press on the galaxy is a hold, not a request for the page's menu.
  canvas.addEventListener('contextmenu', e => { if (lastType !== 'mouse') e.preventDefault(); });
});

void listenToPagePointers(WebWindowBackend& backend) {
  g_backend = &backend;
  listenToCanvasPointers();
}
