// A page's first WebGL context waits for the browser's GPU process to start:
// more than half a second where the browser renders in software, during
// which the page's thread can do nothing else. Here, on a thread of its own,
// a throwaway context starts it while the program downloads; the program
// creates its own when this has answered (galaxy_page.js). A browser without
// WebGL in workers answers at once, and the program starts it as before.
// The answer also names the renderer, which the program would otherwise ask
// its own context for, one more wait (render/webgl_path.cpp), and says
// whether it draws in software, where the program splats, so that the page
// can start the splatting worker early. Last it looks up the caption's
// decimal separator: Intl's first use loads the language's data, a long step
// for a phone, which the page's own thread is then spared. It ends itself
// when the page says.
'use strict';
importScripts('browser_support.js');
let started = false, renderer = '', gl = null;
try {
  gl = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1).getContext('webgl') : null;
  started = Boolean(gl);
  const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
  renderer = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
} catch {
  // refused here: the program's own context will say why, if it is refused too
}
const software = browserSupport.drawsInSoftware(renderer);
const decimalSeparator = browserSupport.decimalSeparator(navigator.languages || [navigator.language], globalThis.Intl);
postMessage({ started, renderer, software, decimalSeparator });
// The page has its context (galaxy_page.js): this one goes.
onmessage = () => {
  const lose = gl && gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  close();
};
