// The page in headless Chromium (WebGL on SwiftShader): the time from asking
// for the page to its first frame, and the frame at the default galaxy and
// at 333,744 and 995,460 points (4 arms, 408 and 705 rings): the mean gap
// between frames drawn, and that less the 10 ms the timer waits (a tick's
// time where every tick draws). Figures only; nothing is asserted.
// Usage: node bench/web_bench.mjs SITE_DIR   (after npm ci --prefix tests/web)
// puppeteer-core from the tests' pinned install, the site served as the tests serve it.
const { default: puppeteer } =
  await import(new URL('../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js', import.meta.url));
const { servePage } = await import(new URL('../tests/web/page_server.mjs', import.meta.url));
const server = await servePage(process.argv[2], null);

function recordDraws() {
  window.drawTimes = [];
  window.animationFrames = [];
  const count = time => { window.animationFrames.push(time); requestAnimationFrame(count); };
  requestAnimationFrame(count);
  // A frame drawn, on the page or by the worker it handed the canvas to, is
  // followed by the program's request for the next animation frame.
  const askForFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    if (window.Module && Module.frameClock && Module.frameClock.ticks > 0 && new Error().stack.includes('/galaxy.js'))
      window.drawTimes.push(performance.now());
    return askForFrame.call(window, callback);
  };
}

const drawCount = page => page.evaluate(() => window.drawTimes.length);
async function frames(page, count) {
  const first = await drawCount(page);
  await page.waitForFunction(n => window.drawTimes.length >= n, { timeout: 600000, polling: 50 }, first + count);
  return page.evaluate((a, b) => window.drawTimes.slice(a, b), first, first + count);
}

// Presses S until the caption shows `rings` rings, then times 10 frames;
// also the gap between the animation frames the screen offered meanwhile.
async function frameAt(page, rings) {
  while (!(await page.title()).includes(`:${rings}:`)) await page.keyboard.press('KeyS');
  await frames(page, 2);  // the regeneration and the upload are behind us
  const times = await frames(page, 11);
  const offered = await page.evaluate((a, b) => window.animationFrames.filter(t => t >= a && t <= b).length, times[0], times.at(-1));
  return { gap: (times.at(-1) - times[0]) / 10, screen: (times.at(-1) - times[0]) / Math.max(offered - 1, 1) };
}

const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'] });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 807, height: 745 });  // a canvas of 807 x 701 above the footer
  await page.evaluateOnNewDocument(recordDraws);
  await page.goto(server.url, { waitUntil: 'load' });
  const [firstFrame] = await frames(page, 1);
  console.log(`first frame: ${firstFrame.toFixed(0)} ms after navigation started`);
  console.log(`canvas: ${await page.$eval('#canvas', c => `${c.width}x${c.height}`)}`);
  await page.keyboard.press('Space');  // a caption with the rings in it
  for (const [rings, points] of [[100, 20200], [408, 333744], [705, 995460]]) {
    const { gap, screen } = await frameAt(page, rings);
    console.log(`frame at ${points} points (${Math.ceil(points / 3)} drawn): ${gap.toFixed(1)} ms, ` +
      `${(gap - 10).toFixed(1)} ms past the timer's wait; the screen's frame meanwhile ${screen.toFixed(1)} ms`);
  }
} finally {
  await browser.close();
  await server.close();
}
