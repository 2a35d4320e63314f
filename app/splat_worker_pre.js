// Runs before the splatting worker's program: a worker whose WebAssembly
// cannot load or run tells the page, which then splats on its own thread.
Module['onAbort'] = reason => postMessage({ failed: String(reason) });
