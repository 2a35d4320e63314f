// Runs before the splatting worker's program: a worker whose WebAssembly
// cannot load or run tells the page, which then splats on its own thread;
// one that has loaded says so, and the page may then hand it its canvas.
// The canvas comes with the message that calls takeCanvas
// (app/splat_worker.cpp), and is kept here before the program sees it.
Module['onAbort'] = reason => postMessage({ failed: String(reason) });
Module['onRuntimeInitialized'] = () => postMessage({ ready: true });
addEventListener('message', e => {
  if (e.data && e.data.canvas) Module.galaxyCanvas = e.data.canvas;
});
