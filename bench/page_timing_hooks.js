// Loaded into the page before its own scripts by page_main_thread.mjs: times
// every WebGL call on the main thread, counts the frames drawn and the
// animation frames the screen offers, and keeps the
// long tasks. pageTiming.reset() starts a window, pageTiming.read() ends it.
'use strict';
(() => {
  const t = window.pageTiming = { drawnEver: 0 };
  let webglMs = 0, webglCalls = 0, drawn = 0, animationFrames = 0, started = 0, ticksAtStart = 0;
  const longTasks = [];

  const proto = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const descriptor = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof descriptor.value !== 'function' || name === 'constructor') continue;
    const call = descriptor.value;
    proto[name] = function (...args) {
      const begin = performance.now();
      try {
        return call.apply(this, args);
      } finally {
        webglMs += performance.now() - begin;
        ++webglCalls;
      }
    };
  }
  // A frame drawn, on the page or by the worker it handed the canvas to, is
  // followed by the program's request for the next animation frame.
  const askForFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    if (window.Module && Module.frameClock && Module.frameClock.ticks > 0 && new Error().stack.includes('/galaxy.js'))
      ++drawn, ++t.drawnEver;
    return askForFrame.call(window, callback);
  };

  const countFrame = () => { ++animationFrames; requestAnimationFrame(countFrame); };
  requestAnimationFrame(countFrame);
  new PerformanceObserver(list => longTasks.push(...list.getEntries())).observe({ type: 'longtask', buffered: true });

  // The frame timer's ticks, where the page counts them.
  const ticks = () => (window.Module && Module.frameClock ? Module.frameClock.ticks : null);

  t.reset = () => {
    webglMs = 0, webglCalls = 0, drawn = 0, animationFrames = 0;
    longTasks.length = 0;
    ticksAtStart = ticks();
    started = performance.now();
  };
  t.read = () => {
    const elapsed = performance.now() - started;
    const tasks = longTasks.filter(e => e.startTime >= started);
    return {
      elapsed, webglMs, webglCalls, drawn, animationFrames,
      ticks: ticksAtStart === null ? null : ticks() - ticksAtStart,
      longTasks: tasks.length,
      blockingMs: tasks.reduce((sum, e) => sum + Math.max(0, e.duration - 50), 0),
      longestMs: tasks.reduce((longest, e) => Math.max(longest, e.duration), 0),
    };
  };
})();
