// Loaded into the splatting worker under test before its own script, where
// the page's hooks are (page_server.mjs): makes the next draw call throw
// when the page's frame request says so (page_hooks.js), and, asked with
// { pageTest: 'loseContext' }, loses the context of the canvas the worker
// draws on and restores it once the loss was heard, telling the page
// 'lost', then 'restored', then 'drawn' at the first draw call after.
'use strict';
(() => {
  let context = null, failNextDraw = false, restored = false;
  const getContext = OffscreenCanvas.prototype.getContext;
  OffscreenCanvas.prototype.getContext = function (...args) {
    return (context = getContext.apply(this, args));
  };
  const draw = WebGLRenderingContext.prototype.drawArrays;
  WebGLRenderingContext.prototype.drawArrays = function (...args) {
    if (restored) restored = false, postMessage({ pageTest: 'drawn' });
    if (failNextDraw) {
      failNextDraw = false;
      throw new Error('drawArrays failed in a frame');
    }
    return draw.apply(this, args);
  };
  addEventListener('message', e => {
    if (e.data && e.data.failNextDraw) failNextDraw = true;
    if (!e.data || e.data.pageTest !== 'loseContext') return;
    e.stopImmediatePropagation();  // not a call for the program
    const lose = context.getExtension('WEBGL_lose_context');
    context.canvas.addEventListener('webglcontextlost', () => {
      postMessage({ pageTest: 'lost' });
      setTimeout(() => lose.restoreContext(), 200);
    }, { once: true });
    context.canvas.addEventListener('webglcontextrestored', () => {
      restored = true;
      postMessage({ pageTest: 'restored' });
    }, { once: true });
    lose.loseContext();
  });
})();
