// Loaded into the page under test before its own scripts, in every engine
// alike: counts the frames drawn (with the caption of the moment), the
// animation frames the screen offers and the WebGL contexts the page's
// thread makes, notes the frame timer's ticks at each caption, records
// errors, the browser's keys the page kept, the timers still pending, the
// workers started, and a digest of the points last sent to be drawn (to
// WebGL, or to the splatting worker); and makes a browser call throw where
// the test asks for it (?fail=getContext, ?fail=Intl, ?fail=Worker;
// window.failNextDraw, window.failNextSize).
'use strict';
(() => {
  const pageTest = window.pageTest = {
    draws: [], drawTimes: [], errors: [], pendingTimers: new Set(), timersSet: 0, lastKeyPrevented: null,
    animationFrames: 0, captions: [],
  };

  const countFrame = () => { ++pageTest.animationFrames; requestAnimationFrame(countFrame); };
  requestAnimationFrame(countFrame);

  // Each caption with the ticks the page had counted when it was set: the
  // camera has moved by that many steps (Module.frameClock, the page's own).
  const title = Object.getOwnPropertyDescriptor(Document.prototype, 'title');
  Object.defineProperty(Document.prototype, 'title', { ...title, set(value) {
    pageTest.captions.push({ value, ticks: window.Module && Module.frameClock ? Module.frameClock.ticks : 0 });
    title.set.call(this, value);
  } });

  // A frame drawn (a hidden galaxy's too), here or by the splatting worker
  // on the canvas it was handed, is handed to the screen, and the program
  // then asks for the next animation frame before it draws again; its first
  // such request, before any tick, comes before any frame.
  const askForFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    if (window.Module && Module.frameClock && Module.frameClock.ticks > 0 && new Error().stack.includes('/galaxy.js')) {
      pageTest.draws.push(document.title);
      pageTest.drawTimes.push(performance.now());
    }
    return askForFrame.call(window, callback);
  };
  // A draw call comes only with points to draw. (In the splatting worker
  // worker_hooks.js makes it throw.)
  const draw = WebGLRenderingContext.prototype.drawArrays;
  WebGLRenderingContext.prototype.drawArrays = function (...args) {
    if (window.failNextDraw) {
      window.failNextDraw = false;
      throw new Error('drawArrays failed in a frame');
    }
    return draw.apply(this, args);
  };

  // Two 32-bit FNV-1a digests over the words of the points (three floats
  // each, which a picture's corners are not): one changed bit anywhere
  // changes them.
  function notePoints(data) {
    if (!ArrayBuffer.isView(data) || data.byteLength === 0 || data.byteLength % 12 !== 0) return;
    const words = new Uint32Array(data.buffer, data.byteOffset, data.byteLength / 4);
    let a = 0x811c9dc5, b = 0x01000193;
    for (let i = 0; i < words.length; ++i) {
      a = Math.imul(a ^ words[i], 0x01000193) >>> 0;
      b = Math.imul(b ^ words[words.length - 1 - i], 0x01000193) >>> 0;
    }
    pageTest.pointsDigest = `${words.length / 3} points, ${a.toString(16)}${b.toString(16)}`;
  }
  const bufferData = WebGLRenderingContext.prototype.bufferData;
  WebGLRenderingContext.prototype.bufferData = function (target, data, ...rest) {
    notePoints(data);
    return bufferData.call(this, target, data, ...rest);
  };
  // Before the message goes: it hands its bytes over. Where the splatting
  // worker draws, a draw call to fail is its next one.
  const postMessage = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (message, ...rest) {
    if (message && message.funcName === 'takePoints') notePoints(message.data);
    if (message && message.funcName === 'splatFrame' && window.failNextDraw && Module.canvasInWorker) {
      window.failNextDraw = false;
      message = { ...message, failNextDraw: true };
    }
    return postMessage.call(this, message, ...rest);
  };
  // WebGL contexts the page's own thread created (the splatting worker's
  // is not among them).
  pageTest.pageContexts = 0;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const context = getContext.call(this, type, ...rest);
    if (context && String(type).startsWith('webgl')) ++pageTest.pageContexts;
    return context;
  };

  // The canvas's size, read by the program when the page is resized.
  const rect = Element.prototype.getBoundingClientRect;
  Element.prototype.getBoundingClientRect = function () {
    if (window.failNextSize && this.id === 'canvas') {
      window.failNextSize = false;
      throw new Error('getBoundingClientRect failed on a resize');
    }
    return rect.call(this);
  };

  // Errors of every kind, as a console would show them.
  const consoleError = console.error;
  console.error = (...args) => { pageTest.errors.push(args.join(' ')); consoleError.apply(console, args); };
  addEventListener('error', e => {
    if (e instanceof ErrorEvent) pageTest.errors.push(`uncaught: ${e.message}`);
  });
  addEventListener('unhandledrejection', e => pageTest.errors.push(`unhandled rejection: ${e.reason}`));
  // The canvas's context as the page heard of it (events reach the window
  // on their way to the canvas).
  addEventListener('webglcontextlost', () => { pageTest.contextLost = true; }, true);
  addEventListener('webglcontextrestored', () => { pageTest.contextLost = false; }, true);
  addEventListener('securitypolicyviolation', e => pageTest.errors.push(`blocked by CSP: ${e.blockedURI}`));

  // Whether the page kept the last key from the browser: its own listener,
  // on the document, runs before this one on the window.
  addEventListener('keydown', e => { pageTest.lastKeyPrevented = e.defaultPrevented; });

  // Timers the program set and that have not yet run or been cleared: a
  // stopped program leaves none. A driver's own do not count (WebKit's runs
  // each script under a timer of the page's).
  const setTimer = window.setTimeout, clearTimer = window.clearTimeout;
  window.setTimeout = function (callback, ms, ...args) {
    const id = setTimer.call(window, (...a) => { pageTest.pendingTimers.delete(id); callback(...a); }, ms, ...args);
    if (new Error().stack.includes('/galaxy.js')) {
      pageTest.pendingTimers.add(id);
      ++pageTest.timersSet;
    }
    return id;
  };
  window.clearTimeout = id => { pageTest.pendingTimers.delete(id); clearTimer.call(window, id); };

  // The scripts of the workers the page starts, in order; what the
  // splatting worker's hooks say of its context (worker_hooks.js), kept from
  // the page's own listener.
  pageTest.workersStarted = [];
  pageTest.workerSaid = [];
  const CountedWorker = window.Worker;
  window.Worker = function (script, ...rest) {
    pageTest.workersStarted.push(String(script));
    const worker = new CountedWorker(script, ...rest);
    worker.addEventListener('message', e => {
      if (e.data && e.data.pageTest) pageTest.workerSaid.push(e.data.pageTest), e.stopImmediatePropagation();
    });
    return worker;
  };

  const fail = new URLSearchParams(location.search).get('fail');
  if (fail === 'getContext') {  // as privacy add-ons do; the canvas cannot go to a worker either
    HTMLCanvasElement.prototype.getContext = () => { throw new Error('getContext is blocked'); };
    HTMLCanvasElement.prototype.transferControlToOffscreen = () => { throw new Error('the transfer is blocked'); };
  } else if (fail === 'Worker') {  // a worker that fails as it starts: a script of the page's that is none
    const RealWorker = window.Worker;
    window.Worker = function () { return new RealWorker('galaxy_page.js'); };
  } else if (fail === 'Intl') {
    const refuse = () => { throw new TypeError('Intl is blocked'); };
    window.Intl = { NumberFormat: refuse, DateTimeFormat: refuse };
    // The warm-up worker, whose own Intl would give the separator, fails as
    // it starts: the program looks the separator up with this Intl.
    const RealWorker = window.Worker;
    window.Worker = function (script, ...rest) {
      return new RealWorker(String(script).includes('gpu_warmup') ? 'galaxy_page.js' : script, ...rest);
    };
  }
})();
