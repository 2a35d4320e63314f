// The mouse, a pen and fingers on a touch screen: each becomes a sample for
// the gesture model, on the clock the ticks are noted on. A gesture's end
// rebuilds the caption, as a key-down does, so it shows the velocities the
// hand left; moves do not, as the wheel does not.
#include "app/view_port.h"
#include "platform/forms/application.h"

namespace {

// The mouse is a pointer of its own beside the fingers, whose ids the window
// systems give as 0 and up.
constexpr int64_t kMouseId = -1;

PointerSample sampleOf(int64_t id, double x, double y) { return {id, x, y, Application->MessageTimeUs()}; }

}  // namespace

void TViewPort::FormMouseDown(TObject* /*Sender*/, TMouseButton Button, TShiftState /*Shift*/, int32_t X, int32_t Y) {
  if (Button == TMouseButton::mbLeft) gestures.down(sampleOf(kMouseId, X, Y), view);
}

// Only a move with the left button held steers anything.
void TViewPort::FormMouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int32_t X, int32_t Y) {
  gestures.move(sampleOf(kMouseId, X, Y), view);
}

void TViewPort::FormMouseUp(TObject* /*Sender*/, TMouseButton Button, TShiftState /*Shift*/, int32_t X, int32_t Y) {
  if (Button == TMouseButton::mbLeft && gestures.up(sampleOf(kMouseId, X, Y), view)) buildStatusCaption();
}

void TViewPort::FormMouseCaptureLost(TObject* /*Sender*/) {
  if (gestures.cancel(kMouseId, view)) buildStatusCaption();
}

void TViewPort::FormTouch(TObject* /*Sender*/, const TTouch& Touch, TTouchAction Action) {
  const PointerSample sample = sampleOf(Touch.id, Touch.x, Touch.y);
  bool ended = false;
  switch (Action) {
    case TTouchAction::taDown: gestures.down(sample, view); break;
    case TTouchAction::taMove: gestures.move(sample, view); break;
    case TTouchAction::taUp: ended = gestures.up(sample, view); break;
    case TTouchAction::taCancel: ended = gestures.cancel(Touch.id, view); break;
  }
  if (ended) buildStatusCaption();
}
