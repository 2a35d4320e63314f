// Runs before the viewer's program: it starts only when the page has the
// browser's GPU process up (web/galaxy_page.js), so that creating its
// context does not hold the page's thread.
if (Module['gpuReady']) {
  Module['preRun'] = [].concat(Module['preRun'] || [], () => {
    addRunDependency('gpu-warm-up');
    Module['gpuReady'].then(() => removeRunDependency('gpu-warm-up'));
  });
}
