// Runs splat_picture_test.cpp's page, both builds, in one engine, ENGINE (chromium
// headless, firefox under the Xvfb of DISPLAY), and judges its frames.
// Environment: ENGINE, DIR (the test program's folder, with its index.html).
import { launchEngine, waitFor } from './engines.mjs';
import { servePage } from './page_server.mjs';

const { ENGINE, DIR } = process.env;
// How far the splatted picture may be from the shader's: the mean, over
// lit pixels, of each one's largest channel difference (/255), and the
// share of lit pixels more than 16/255 off. SwiftShader snaps a dot's
// centre to the kernel's 1/16 pixel and blends in float, as the kernel is
// worked: its pictures match but for dots whose centre lies just outside
// the canvas. llvmpipe blends in 8-bit fixed point, so a dot's step can be
// one off the float one, and overlapping dots add those up: measured 0.8 to
// 1.2 there, never a pixel off. A dot misplaced, misshapen or of another
// colour is far more.
const kMeanLimit = { chromium: 1.0, firefox: 2.0 }[ENGINE];
const kFarOffShareLimit = 0.01;

const server = await servePage(DIR, null);
const engine = await launchEngine(ENGINE, { language: 'en-US' });
let failures = 0;
try {
  console.log(`--- ${await engine.version()}`);
  for (const build of ['simd', 'scalar']) {
    await engine.open(`${server.url}?${build}`);
    // Some forty frames of up to a million points each, drawn twice.
    const done = await waitFor(engine, () => Boolean(window.splatPicture), 300);
    for (const line of await engine.evaluate(() => window.splatLines)) console.log(line);
    const frames = await engine.evaluate(() => window.splatFrames);
    for (const f of frames) {
      const ok = f.lit > 0 && f.mean <= kMeanLimit && f.farOff <= kFarOffShareLimit * f.lit;
      console.log(`${ok ? 'ok' : 'FAIL'}: ${build}: ${f.what}: ${f.lit} lit, mean ${f.mean.toFixed(2)}/255, ${f.farOff} off`);
      failures += !ok;
    }
    if (!done || frames.length === 0) failures += 1, console.log(`FAIL: ${build}: the test page did not finish in 5 minutes`);
  }
} finally {
  await engine.close();
  await server.close();
}
console.log(failures ? `${failures} frames off` : 'every frame as the shader draws it');
process.exit(failures ? 1 : 0);
