// The page's main thread on a phone-sized screen (390 x 844 CSS pixels at a
// scale of 3, headless Chromium on SwiftShader, as the page's tests run it):
// for 5 s at the default galaxy and 5 s at preset 7, the share of the main
// thread spent inside WebGL calls, the frames drawn and the animation frames
// the screen offered, the frame timer's ticks where the page counts them, the
// blocking time (the part of each task over 50 ms) and how busy the main
// thread was altogether (Chromium's own count of its tasks). Figures only.
// Usage: node bench/page_main_thread.mjs SITE_DIR   (after npm ci --prefix tests/web)
import { fileURLToPath } from 'node:url';

const { default: puppeteer } =
  await import(new URL('../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js', import.meta.url));
const { servePage } = await import(new URL('../tests/web/page_server.mjs', import.meta.url));
const site = process.argv[2];
const kWindowMs = 5000;

const server = await servePage(site, fileURLToPath(new URL('./page_timing_hooks.js', import.meta.url)));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, protocolTimeout: 120000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'] });

// Seconds the renderer's main thread has spent in tasks so far.
async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find(m => m.name === 'TaskDuration').value;
}

// The page's counters over kWindowMs, from a fresh start of the counters.
async function measure(page, cdp, what) {
  const busyBefore = await taskSeconds(cdp);
  await page.evaluate(() => pageTiming.reset());
  await new Promise(resolve => setTimeout(resolve, kWindowMs));
  const m = await page.evaluate(() => pageTiming.read());
  const busy = (await taskSeconds(cdp)) - busyBefore;
  const seconds = m.elapsed / 1000;
  const perSecond = n => (n / seconds).toFixed(1);
  console.log(`${what}: WebGL calls ${(100 * m.webglMs / m.elapsed).toFixed(1)} % of the main thread ` +
    `(${m.webglCalls} calls); frames drawn ${perSecond(m.drawn)}/s, animation frames ${perSecond(m.animationFrames)}/s` +
    `${m.ticks === null ? '' : `, ticks ${perSecond(m.ticks)}/s`}; blocking ${m.blockingMs.toFixed(0)} ms ` +
    `in ${m.longTasks} tasks over 50 ms (longest ${m.longestMs.toFixed(0)} ms); main thread busy ` +
    `${(100 * busy * 1000 / m.elapsed).toFixed(0)} %`);
}

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await page.goto(server.url, { waitUntil: 'load', timeout: 60000 });
  await page.waitForFunction(() => pageTiming.drawnEver > 0, { timeout: 60000, polling: 100 });
  console.log(`canvas ${await page.$eval('#canvas', c => `${c.width}x${c.height}`)}, ${await page.title()}`);
  await new Promise(resolve => setTimeout(resolve, 1000));  // past the start's work
  await measure(page, cdp, 'default galaxy');
  await page.keyboard.press('Digit7');
  await page.waitForFunction(() => document.title.includes(':155:'), { timeout: 60000, polling: 100 });
  await new Promise(resolve => setTimeout(resolve, 1000));
  await measure(page, cdp, 'preset 7');
} finally {
  await browser.close();
  await server.close();
}
