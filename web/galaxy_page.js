// The page around the program: the caption in the title and the status line,
// a failure shown in place of the canvas with its reason, never a blank page,
// whatever throws; what this browser offers (browser_support.js); the
// galaxy's link in the page's address, both ways; the program itself,
// loaded once the page has been shown, and started once the browser's GPU
// process is up (gpu_warmup.js).
'use strict';

var Module = (function () {
  const lastErrors = [];  // the program's last lines on standard error
  let failed = false;

  function showCaption(text) {
    document.title = text;
    document.getElementById('status').textContent = text;
  }

  // The first failure is the one to read: what follows it is its consequence.
  // The program stops with it, whatever it was doing.
  function showFailure(caption, text) {
    if (failed) return;
    failed = true;
    if (module.stopProgram) module.stopProgram();
    gpu.end();
    if (module.earlySplatWorker) module.earlySplatWorker.worker.terminate();
    if (module.splatWorker) module.splatWorker.worker.terminate();  // the program's (render/splat_worker_client.cpp)
    clearTimeout(link.timer);
    document.getElementById('canvas').hidden = true;
    document.body.classList.add('failed');
    document.getElementById('failure-caption').textContent = caption;
    document.getElementById('failure-text').textContent = text;
    document.getElementById('failure-reason').textContent = lastErrors.filter(line => line !== text).join('\n');
    document.getElementById('failure').hidden = false;
  }

  // What escaped the program's start or its loop outside C++'s reach: a
  // JavaScript exception inside a browser call, a rejected promise, an abort.
  function showEscaped(reason) {
    const message = reason instanceof Error ? `${reason.name}: ${reason.message}` : String(reason);
    showFailure('Galaxy', 'The viewer stopped: ' + message);
  }

  function printErr(line) {
    if (line.startsWith('galaxy: link: ')) return showNote(line.slice('galaxy: link: '.length));
    lastErrors.push(line.replace(/^galaxy: /, ''));
    if (lastErrors.length > 3) lastErrors.shift();
    console.warn(line);
  }

  // The address holds the galaxy in force, replaced in place (not a history
  // entry per key), at most twice a second: Safari throws on more than 100
  // replacements in 30 s, and a held key changes the galaxy every frame.
  const link = { fragment: null, timer: null, written: -Infinity };
  function showLink(fragment) {
    link.fragment = fragment;
    if (!link.timer) link.timer = setTimeout(writeLink, Math.max(0, link.written + 500 - performance.now()));
  }
  function writeLink() {
    link.timer = null;
    link.written = performance.now();
    try {
      history.replaceState(history.state, '', '#' + link.fragment);
    } catch (e) {
      console.warn(`the address could not be set: ${e}`);
    }
  }
  // The link to the galaxy in force, whether or not the address has caught up.
  function currentLink() {
    return location.href.replace(/#.*$/, '') + (link.fragment === null ? location.hash : '#' + link.fragment);
  }

  // Lines under the status line (what a link left out, what the page did),
  // until the user next does something.
  function showNote(text) {
    const line = document.createElement('span');
    line.textContent = text;
    document.getElementById('notes').append(line);
  }

  // The warm-up (gpu_warmup.js): ready when its worker has answered, failed
  // or could not be started, or after 3 s in any case; never rejected, for
  // it only spares the page's thread. The worker and its context are kept
  // until the program has its own: with no context left, the page gives up
  // its channel to the GPU process, and the program's context would open it
  // again.
  function warmUpGpu() {
    let worker = null, timer = null;
    const ready = new Promise(resolve => {
      const done = () => { clearTimeout(timer); resolve(); };
      timer = setTimeout(done, 3000);
      try {
        worker = new Worker('gpu_warmup.js');
        worker.onmessage = e => {
          if (e.data && e.data.started) module.gpuRenderer = String(e.data.renderer);
          if (e.data && e.data.software) startSplatterEarly(Boolean(e.data.started));
          // The caption's (user_locale_web.cpp); without it the program looks it up.
          if (e.data && typeof e.data.decimalSeparator === 'string') module.decimalSeparator = e.data.decimalSeparator;
          done();
        };
        worker.onerror = e => { e.preventDefault(); done(); };
      } catch {
        done();
      }
    });
    // Asked to end, the worker lets its context go and closes itself: ended
    // from here, with its context still held, the page's thread would wait
    // for the GPU process to let the context go.
    const end = () => { if (worker) worker.postMessage('end'); worker = null; };
    return { ready, end };
  }
  // Where the warm-up found a software renderer, the program will splat in a
  // worker (render/webgl_splat_path.cpp): started now, its WebAssembly is
  // ready by the first frame, instead of the page's thread splatting the
  // first frames itself meanwhile. The program takes it, or ends it if it
  // draws points after all (render/splat_worker_client.cpp); one that fails
  // meanwhile is noted. Where WebGL works in a worker, the program may hand
  // it the canvas too (handCanvasToWorker).
  function startSplatterEarly(webglInWorkers) {
    try {
      const early = module.earlySplatWorker = { worker: new Worker('galaxy_splatter.js'), failed: false, webglInWorkers };
      early.ready = new Promise(resolve => {
        early.worker.onmessage = e => {
          if (e.data && e.data.failed) early.failed = true;
          if (e.data && (e.data.failed || e.data.ready)) resolve(!early.failed);
        };
        early.worker.onerror = e => { e.preventDefault(); early.failed = true; resolve(false); };
      });
    } catch {
      // the program starts its own
    }
  }
  const gpu = warmUpGpu();

  // The program's choice of where its frames are drawn, as its WebGL context
  // would be made (platform/web/webgl_binding.cpp). Where the splatting
  // worker has loaded and WebGL works in workers, the canvas goes to it, and
  // the worker draws every frame there: neither the context's creation nor
  // any frame then holds the page's thread. The answer: 'worker' once the
  // worker has its context; 'page' where the page keeps the canvas (no such
  // worker, or one that did not load in 5 s); else why the worker could not
  // draw on the canvas it was given, which is then the page's failure.
  async function handCanvasToWorker() {
    const early = module.earlySplatWorker, canvas = module.canvas;
    if (!early || !early.webglInWorkers || typeof canvas.transferControlToOffscreen !== 'function') return 'page';
    const within = (promise, ms, late) => {
      let timer = null;
      const timeout = new Promise(resolve => { timer = setTimeout(() => resolve(late), ms); });
      return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
    };
    if (!await within(early.ready, 5000, false) || failed) return 'page';
    const answer = new Promise(resolve => {
      early.worker.onmessage = e => {
        if (e.data && typeof e.data.canvasTaken === 'string') resolve(e.data.canvasTaken);
        if (e.data && e.data.failed) resolve(`the drawing worker stopped: ${e.data.failed}`);
      };
      early.worker.onerror = e => { e.preventDefault(); resolve(`the drawing worker stopped: ${e.message}`); };
    });
    let offscreen = null;
    try {
      offscreen = canvas.transferControlToOffscreen();
    } catch {
      return 'page';  // refused: the canvas is still the page's
    }
    early.worker.postMessage({ funcName: 'takeCanvas', callbackId: -1, canvas: offscreen }, [offscreen]);
    const refusal = await within(answer, 30000, 'the drawing worker did not answer in 30 s');
    if (refusal) return refusal;
    module.canvasInWorker = true;
    return 'worker';
  }

  // After the page's first text is painted, so that it does not wait for the
  // program's download: at once where the browser cannot tell (or the page is
  // hidden and paints nothing), and in any case within a second.
  function loadProgramAfterPaint() {
    let loaded = false;
    const load = () => {
      if (loaded) return;
      loaded = true;
      const script = document.createElement('script');
      script.src = 'galaxy.js';
      document.head.append(script);
    };
    const paints = typeof PerformanceObserver === 'function' && PerformanceObserver.supportedEntryTypes;
    if (document.visibilityState === 'hidden' || !paints || !paints.includes('paint')) return load();
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      load();
    }).observe({ type: 'paint', buffered: true });
    setTimeout(load, 1000);
  }

  const module = {
    canvas: null,
    gpuReady: gpu.ready,
    endGpuWarmUp: gpu.end,
    handCanvasToWorker,
    // The program opens the galaxy of the address it was opened with.
    arguments: location.hash.length > 1 ? [location.hash] : [],
    showCaption,
    showFailure,
    showLink,
    currentLink,
    showNote,
    print: line => console.log(line),
    printErr,
    onAbort: showEscaped,
  };

  document.addEventListener('DOMContentLoaded', () => {
    const canvas = document.getElementById('canvas');
    module.canvas = canvas;
    canvas.addEventListener('webglcontextcreationerror', e => {
      module.webglCreationError = e.statusMessage || '';
    });
    // For the controls that depend on them: full screen, sharing a link.
    module.features = browserSupport.pageFeatures(document, navigator);
    loadProgramAfterPaint();
  });
  window.addEventListener('error', e => {
    if (e.target && e.target.tagName === 'SCRIPT') {  // the program's script could not be fetched
      showFailure('Galaxy', 'The viewer could not be loaded: ' + e.target.src);
    } else if (e instanceof ErrorEvent) {
      showEscaped(e.error || e.message);
    }
  }, true);
  window.addEventListener('unhandledrejection', e => showEscaped(e.reason));
  // Another galaxy's link opened in this tab changes only the fragment: the
  // page starts again with it. (Our own replacements send no such event.)
  window.addEventListener('hashchange', () => location.reload());
  return module;
})();
