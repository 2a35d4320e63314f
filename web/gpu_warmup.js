// A page's first WebGL context waits for the browser's GPU process to start:
// more than half a second where the browser renders in software, during
// which the page's thread can do nothing else. Here, on a thread of its own,
// a throwaway context starts it while the program downloads; the program
// creates its own when this has answered (galaxy_page.js). A browser without
// WebGL in workers answers at once, and the program starts it as before.
'use strict';
let started = false;
try {
  started = typeof OffscreenCanvas === 'function' && Boolean(new OffscreenCanvas(1, 1).getContext('webgl'));
} catch {
  // refused here: the program's own context will say why, if it is refused too
}
postMessage({ started });
