// The page with the system language C, and whatever throws: a language or
// an Intl that refuses gives the full stop; a splatting worker that fails
// leaves the splatting to the page's own thread; a getContext that throws at
// the start, a draw call that throws in a frame, a size that cannot be read
// on a resize each show their message in place of the canvas, and the
// program then stops: nothing drawn, no timer left, keys the browser's again.
import { waitFor } from './engines.mjs';
import { brightnessOnceShown, failureShown, kGlow, keyCode, openPage, sleep } from './page_checks.mjs';

const title = engine => engine.evaluate(() => document.title);

// The first step's caption, as the Linux build wrote it under its C locale.
async function firstCaption(engine, t, what) {
  const drew = await openPage(engine, what ? `${t.url}?fail=${what}` : t.url);
  await engine.press(keyCode(t.steps[0]));
  const same = await waitFor(engine, want => document.title === want, 30, t.expected[0]);
  return `${drew ? 'drawn' : 'nothing drawn'}, caption '${same ? t.expected[0] : await title(engine)}'`;
}

async function stoppedWith(engine, t, message, what) {
  const shown = await waitFor(engine, () => !document.getElementById('failure').hidden, 60);
  const text = await failureShown(engine);
  const before = await engine.evaluate(() => ({ draws: pageTest.draws.length, timers: pageTest.timersSet }));
  await sleep(1000);
  await engine.press('Space');
  const after = await engine.evaluate(() => ({ draws: pageTest.draws.length, timers: pageTest.timersSet,
    pending: pageTest.pendingTimers.size, kept: pageTest.lastKeyPrevented, canvas: !document.getElementById('canvas').hidden }));
  t.check(shown && text.includes(message) && !after.canvas, `${what}: the page says "${text}"`);
  t.check(after.draws === before.draws && after.pending === 0 && after.timers === before.timers && after.kept === false,
    `${what}: then the program stops (${after.draws - before.draws} frames and ${after.timers - before.timers} ` +
    `timers in 1 s, ${after.pending} pending, Space ${after.kept ? 'kept from' : 'left to'} the browser)`);
}

export async function languageCSession(engine, t) {
  const plain = await firstCaption(engine, t);
  const languages = await engine.evaluate(() => navigator.languages);
  const features = await engine.evaluate(() => Module.features);
  console.log(`with LANG=C.UTF-8: navigator.languages ${JSON.stringify(languages)}; ` +
    `full screen '${features.fullscreen}', a link is '${features.link}'`);
  t.check(plain.endsWith(`'${t.expected[0]}'`), `with the language C: ${plain}`);
  const control = await engine.evaluate(() => !document.getElementById('fullscreen').hidden);
  if (t.lacksFullscreen) t.check(features.fullscreen === '' && !control, 'without the Fullscreen API none is offered');
  else t.check(features.fullscreen !== '' && control, `the Fullscreen API is found (${features.fullscreen}) and offered`);

  const withoutIntl = await firstCaption(engine, t, 'Intl');
  t.check(withoutIntl.endsWith(`'${t.expected[0]}'`), `an Intl that throws: ${withoutIntl}`);

  // Where the page splats (software WebGL), it does so on its own thread.
  await openPage(engine, `${t.url}?fail=Worker`);
  const opened = Date.now();
  const off = await waitFor(engine, () => ['splatting in slices', 'points'].includes(Module.drawing.path), 60);
  const choiceSeconds = (Date.now() - opened) / 1000;
  const path = await engine.evaluate(() => Module.drawing.path);
  const glow = await brightnessOnceShown(engine, `${t.out}/without-worker.png`, b => b > kGlow);
  t.check(off && glow > kGlow, `a worker that fails: the page draws by ${path} (${glow.toFixed(1)}), ` +
    `chosen after ${choiceSeconds.toFixed(1)} s`);

  await engine.open(`${t.url}?fail=getContext`);
  await stoppedWith(engine, t, 'getContext is blocked', 'a getContext that throws at the start');

  await openPage(engine, t.url);
  await engine.evaluate(() => { window.failNextDraw = true; });
  await stoppedWith(engine, t, 'drawArrays failed in a frame', 'a draw call that throws in a frame');

  await openPage(engine, t.url);
  await engine.evaluate(() => { window.failNextSize = true; });
  await engine.resize(600, 500, 1);
  await stoppedWith(engine, t, 'getBoundingClientRect failed', 'a size that cannot be read on a resize');
}

// Chromium without WebGL: the program's own failure, with the browser's reason.
export async function withoutWebGl(engine, t) {
  await engine.open(t.url);
  const shown = await waitFor(engine, () => !document.getElementById('failure').hidden, 60);
  const text = await failureShown(engine);
  await engine.screenshot('body', `${t.out}/web-no-webgl.png`);
  t.check(shown && text.includes('ChoosePixelFormat failed') && text.includes('WebGL'), `without WebGL the page says so: "${text}"`);
}
