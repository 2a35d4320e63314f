// The screen's pace, from requestAnimationFrame: one callback is asked for
// each frame drawn and handed over, and it lets the next frame be drawn.
#include "platform/web/frame_pacing.h"

#include <emscripten.h>

namespace {

// The first frame waits for the screen too: it would show no sooner, and
// drawn in the start's own turn it would make that turn the longer.
EM_JS(int, askScreenForFrame, (), {
  let clock = Module.frameClock;
  if (!clock) {
    clock = Module.frameClock = { ticks: 0, drawn: false, waiting: true };
    requestAnimationFrame(() => { clock.waiting = false; });
  }
  ++clock.ticks;
  return clock.waiting ? 0 : 1;
});

EM_JS(void, waitForAnimationFrame, (), {
  const clock = Module.frameClock;
  if (!clock || !clock.drawn) return;
  clock.drawn = false;
  clock.waiting = true;
  requestAnimationFrame(() => { clock.waiting = false; });
});

// A stopped program does not go on.
EM_ASYNC_JS(void, yieldToPage, (), {
  await new Promise(resolve => {
    if (!Module.programStopped) setTimeout(() => { if (!Module.programStopped) resolve(); });
  });
});

}  // namespace

void letPageRun() { yieldToPage(); }

bool screenTakesFrame() { return askScreenForFrame() != 0; }

void frameHandedOver() { waitForAnimationFrame(); }
