// What the page must do in every engine, written once against the engine
// adapters: the glow, no more frames than the screen shows, the captions of
// the key sequence against the Linux build's, the wheel, F3, a resize, a
// hidden page, a lost context; in Chromium also a stopped frame against
// galaxy-snapshot's and the pace of its steps.
import { execFileSync } from 'node:child_process';
import { waitFor } from './engines.mjs';

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Nothing drawn is black to the last bit; the faintest galaxy of the
// sequence still lights its centre by more than 1 %.
export const kBlack = 0.1, kGlow = 0.5;

// Mean brightness 0-100 of a picture's centre quarter.
function brightness(path) {
  return Number(execFileSync('convert', [path, '-gravity', 'center', '-crop', '25%x25%+0+0', '+repage',
    '-colorspace', 'Gray', '-format', '%[fx:100*mean]', 'info:'], { encoding: 'utf8' }));
}

export const draws = engine => engine.evaluate(() => pageTest.draws.length);
export async function nextFrames(engine, count) {
  const before = await draws(engine);
  return waitFor(engine, n => pageTest.draws.length >= n, 60, before + count);
}

export const failureShown = engine =>
  engine.evaluate(() => (document.getElementById('failure').hidden ? '' : document.getElementById('failure').innerText.replace(/\s+/g, ' ')));

// The canvas as shown, without the page's controls over its corner; a
// failure in its place fails the test at once.
export async function canvasShot(engine, path) {
  const failure = await failureShown(engine);
  if (failure) throw new Error(`the page shows a failure: ${failure}`);
  const showOverlays = shown => document.querySelectorAll('#page-controls, #panel')
    .forEach(e => { e.style.visibility = shown ? '' : 'hidden'; });
  await engine.evaluate(showOverlays, false);
  try {
    return await engine.screenshot('#canvas', path);
  } finally {
    await engine.evaluate(showOverlays, true);
  }
}

// Opens the page and waits for its first frame; the time it took, or NaN.
export async function openPage(engine, url) {
  const started = Date.now();
  await engine.open(url);
  return (await waitFor(engine, () => pageTest.draws.length > 0, 60)) ? Date.now() - started : NaN;
}

const canvasCentre = engine => engine.evaluate(() => {
  const box = document.getElementById('canvas').getBoundingClientRect();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
});

const keyCodes = { space: 'Space', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  KP_Add: 'NumpadAdd', KP_Subtract: 'NumpadSubtract', KP_Divide: 'NumpadDivide', KP_Multiply: 'NumpadMultiply',
  F3: 'F3' };
export const keyCode = key => keyCodes[key] || (/^[0-9]$/.test(key) ? 'Digit' + key : 'Key' + key.toUpperCase());

// A step of the sequence as a person at the page would take it. "z@я": the
// key at Z's place printing a Cyrillic letter, which a driver that cannot
// send it hands to the page as a script's KeyboardEvent; "~wheel up": one
// wheel notch.
async function takeStep(engine, t, step) {
  if (step.startsWith('~wheel')) {
    const { x, y } = await canvasCentre(engine);
    return engine.wheel(x, y, step.endsWith('up') ? -100 : 100);
  }
  const [linuxKey, printed] = step.split('@');
  const code = keyCode(linuxKey.split('+').pop());
  if (printed && engine.capabilities.layoutKeys) return engine.pressPrinted(code, printed);
  if (printed) {
    t.note("a key printing a letter of another script comes as a script's KeyboardEvent: the driver sends no key code with one");
    return engine.evaluate((c, k) => document.dispatchEvent(new KeyboardEvent('keydown',
      { key: k, code: c, bubbles: true, cancelable: true })), code, printed);
  }
  return engine.press(code, linuxKey.includes('shift+') ? ['Shift'] : []);
}

async function keySequence(engine, t) {
  let i = 0;
  for (const step of t.steps) {
    await takeStep(engine, t, step);
    if (step.startsWith('~')) continue;
    const prevented = await engine.evaluate(() => pageTest.lastKeyPrevented);
    const same = await waitFor(engine, want => document.title === want, 30, t.expected[i]);
    if (!same) return t.check(false, `after ${step}: '${await engine.evaluate(() => document.title)}', expected '${t.expected[i]}'`);
    if (!prevented) return t.check(false, `${step} was left to the browser`);
    if (i === 0 && engine.name === 'chromium') await stoppedFrame(engine, t);
    ++i;
  }
  const status = await engine.evaluate(() => document.getElementById('status').textContent);
  t.check(i === t.expected.length && status === t.expected.at(-1),
    `the ${i} captions of the key sequence are the Linux build's, in the title and the status line`);
  // Keys outside the controls, and the browser's shortcuts, stay the browser's.
  for (const code of ['KeyE', 'Tab', 'F1']) {
    await engine.press(code);
    t.check(!(await engine.evaluate(() => pageTest.lastKeyPrevented)), `${code} is left to the browser`);
  }
  await engine.press('KeyZ', ['Control']);
  t.check(!(await engine.evaluate(() => pageTest.lastKeyPrevented)) &&
    (await engine.evaluate(() => document.title)) === t.expected.at(-1), 'Ctrl+Z is left to the browser and changes nothing');
}

// Space was the first step: the frame now shown is tick K + 1 of the
// snapshot tool, K being the ticks before the key came (each moved the
// camera, whether or not the screen took its frame).
async function stoppedFrame(engine, t) {
  const ticks = await engine.evaluate(() => pageTest.captions.find(c => c.value !== 'Galaxy').ticks);
  await nextFrames(engine, 2);
  const shot = await canvasShot(engine, `${t.out}/web-stopped.png`);
  const size = execFileSync('identify', ['-format', '%wx%h', shot], { encoding: 'utf8' });
  execFileSync(t.snapshot, ['--frames', String(ticks + 1), '--size', size, `${t.out}/linux-tick.png`]);
  const linux = `${t.out}/linux-tick-${String(ticks + 1).padStart(4, '0')}.png`;
  const rmse = compareRmse(shot, linux);
  execFileSync('convert', [linux, shot, '+append', `${t.out}/side-by-side.png`]);
  // Round WebGL dots against the driver's smoothed points: the same places,
  // edges shaded a little differently. Measured 0.005; the frame 20 ticks
  // earlier is 0.012 off.
  const other = compareRmse(shot, `${t.out}/linux-tick-${String(Math.max(1, ticks - 20)).padStart(4, '0')}.png`);
  console.log(`stopped after ${ticks} ticks (${size}): RMSE ${rmse.toFixed(4)} to the Linux frame, ${other.toFixed(4)} to one 20 ticks earlier`);
  t.check(rmse < 0.008, `the stopped canvas is galaxy-snapshot's tick ${ticks + 1} within RMSE 0.008`);
}

export function compareRmse(a, b) {
  let text;
  try { text = execFileSync('compare', ['-metric', 'RMSE', a, b, 'null:'], { encoding: 'utf8', stdio: 'pipe' }); }
  catch (e) { text = e.stderr.toString(); }  // compare's status is 1 when pictures differ
  return Number(/\(([0-9.e-]+)\)/.exec(text)[1]);
}

// The canvas's brightness once it is as expected, or after 30 s. WebKit
// shows a frame on screen a frame or two after it is drawn.
export async function brightnessOnceShown(engine, path, expected) {
  const deadline = Date.now() + 30000;
  for (;;) {
    await nextFrames(engine, 2);
    const value = brightness(await canvasShot(engine, path));
    if (expected(value) || Date.now() > deadline) return value;
  }
}

async function wheelF3AndResize(engine, t) {
  t.check((await draws(engine)) > 0, 'frames are drawn');
  await engine.press('F3');
  const hidden = await brightnessOnceShown(engine, `${t.out}/f3-hidden.png`, b => b < kBlack);
  await engine.press('F3');
  const shown = await brightnessOnceShown(engine, `${t.out}/f3-shown.png`, b => b > kGlow);
  t.check(hidden < kBlack && shown > kGlow, `F3 hides (${hidden.toFixed(1)}) and shows (${shown.toFixed(1)}) the galaxy`);

  const scaled = await engine.resize(500, 700, 2);
  const followed = await canvasFollows(engine);
  const resized = await engine.evaluate(() => {
    const c = document.getElementById('canvas');
    return `${c.width}x${c.height} at scale ${devicePixelRatio}`;
  });
  const glow = await brightnessOnceShown(engine, `${t.out}/resized.png`, b => b > kGlow);
  t.check(followed && glow > kGlow, `after a resize to 500x700 the canvas is ${resized} and glows (${glow.toFixed(1)})`);
  if (!scaled) return t.note('the page at another scale: the driver cannot set the device pixel ratio');
  // Only the scale changes, as on a move to a denser screen.
  await engine.resize(500, 700, 3);
  const rescaled = await canvasFollows(engine);
  const dot = await dotSize(engine);
  t.check(rescaled && dot === 15, `at scale 3 the dot is ${dot} px, the canvas ` +
    await engine.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`));
}

// The canvas's drawing buffer in device pixels, drawn at least twice since.
export async function canvasFollows(engine) {
  const followed = await waitFor(engine, () => {
    const c = document.getElementById('canvas'), css = c.getBoundingClientRect();
    return c.width === Math.round(css.width * devicePixelRatio) && c.height === Math.round(css.height * devicePixelRatio);
  }, 30);
  return followed && nextFrames(engine, 2);
}

// The size the page draws the dot at, in device pixels, as its drawing
// path says (a shader's uniform, or the splatting kernel's size).
const dotSize = engine => engine.evaluate(() => Module.drawing.dotSize);

// The page's frames and the frame timer's steps over 4 s: no more frames
// drawn than the screen offered animation frames (one drawn before the
// screen took the last is never seen). In Chromium also each frame at least
// the timer's 10 ms after the one before (less the 0.1 ms its clock is
// coarsened to), and the steps a second beside the Linux viewer's on this
// machine, printed: the renderer's speed is not ours to assert.
async function framesFollowTheScreen(engine, t) {
  const counts = () => engine.evaluate(() => ({ draws: pageTest.draws.length, frames: pageTest.animationFrames,
    ticks: Module.frameClock.ticks, now: performance.now() }));
  const first = await counts();
  await sleep(4000);
  const last = await counts();
  const drawn = last.draws - first.draws, offered = last.frames - first.frames;
  t.check(drawn > 0 && drawn <= offered + 2, `no more frames drawn (${drawn}) than the screen offered (${offered}) in 4 s`);
  if (engine.name !== 'chromium') return;
  const times = await engine.evaluate((from, to) => pageTest.drawTimes.slice(from, to), first.draws, last.draws);
  const gaps = times.slice(1).map((time, i) => time - times[i]);
  const perSecond = (last.ticks - first.ticks) / ((last.now - first.now) / 1000);
  console.log(`steps a second: the page ${perSecond.toFixed(1)}, the Linux viewer ${t.desktopSteps.toFixed(1)} ` +
    `(${(100 * perSecond / t.desktopSteps).toFixed(0)} %); frame gaps ${Math.min(...gaps).toFixed(1)}-${Math.max(...gaps).toFixed(1)} ms`);
  t.check(gaps.length >= 10 && Math.min(...gaps) >= 9.8, `${gaps.length} frames in 4 s, none sooner than 10 ms after the last`);
}

async function hiddenDrawsNothing(engine, t) {
  await engine.hide();
  const hidden = await waitFor(engine, () => document.hidden, 30);
  await sleep(300);  // a frame under way when the page hid may still end
  const atHide = await draws(engine);
  await sleep(3000);
  const later = await draws(engine);
  t.check(hidden && later === atHide, `a hidden page draws no frames (${later - atHide} in 3 s)`);
  await engine.show();
  t.check(await nextFrames(engine, 2), 'shown again, it draws');
}

async function contextComesBack(engine, t) {
  if (await engine.evaluate(() => Boolean(Module.canvasInWorker))) return workerContextComesBack(engine, t);
  const lost = await engine.evaluate(() => {
    const context = document.getElementById('canvas').getContext('webgl');
    window.loseContext = context && context.getExtension('WEBGL_lose_context');
    if (window.loseContext) window.loseContext.loseContext();
    return Boolean(window.loseContext);
  });
  if (!lost) return t.check(false, 'the page has a WebGL context to lose');
  // Restoring is allowed once the page has kept the loss from the browser.
  const heard = await waitFor(engine, () => pageTest.contextLost, 30);
  await engine.evaluate(() => window.loseContext.restoreContext());
  const back = heard && await waitFor(engine, () => !pageTest.contextLost, 30);
  const glow = await brightnessOnceShown(engine, `${t.out}/restored.png`, b => b > kGlow);
  t.check(back && glow > kGlow, `a lost WebGL context comes back with its points (${glow.toFixed(1)})`);
}

// The context of the canvas the splatting worker draws on: lost, it is kept
// from the browser and comes back (worker_hooks.js), and the worker draws
// the points again on the new one.
async function workerContextComesBack(engine, t) {
  await engine.evaluate(() => Module.splatWorker.worker.postMessage({ pageTest: 'loseContext' }));
  await waitFor(engine, () => pageTest.workerSaid.includes('drawn'), 30);
  const said = await engine.evaluate(() => pageTest.workerSaid);
  const glow = await brightnessOnceShown(engine, `${t.out}/restored.png`, b => b > kGlow);
  t.check(said.join() === 'lost,restored,drawn' && glow > kGlow,
    `the worker's lost WebGL context comes back with its points (${said.join(', ')}; ${glow.toFixed(1)})`);
}

// The page in the browser's usual language, a person's session.
export async function usualSession(engine, t) {
  const firstFrameMs = await openPage(engine, t.url);
  const path = await engine.evaluate(() => Module.drawing.path);
  console.log(`first frame ${firstFrameMs} ms after the page was asked for, ${path}`);
  // Where the worker draws, the page's own thread never waits for a context.
  const contexts = await engine.evaluate(() => pageTest.pageContexts);
  if (path === 'drawing in a worker') t.check(contexts === 0, `the page's thread made ${contexts} WebGL contexts`);
  if (engine.name === 'chromium') t.check(path === 'drawing in a worker', `on SwiftShader the page draws by ${path}`);
  // One splatting worker at most: one the page starts early is the program's.
  const splatters = await engine.evaluate(() => pageTest.workersStarted.filter(s => s.includes('galaxy_splatter')).length);
  t.check(splatters <= 1, `splatting workers started: ${splatters}`);
  // The caption's separator comes from the warm-up worker, off the page's thread.
  const separator = await engine.evaluate(() => Module.decimalSeparator);
  t.check(separator === '.', `the warm-up worker gave the separator '${separator}'`);
  const glow = await brightnessOnceShown(engine, `${t.out}/first.png`, b => b > kGlow);
  t.check(glow > kGlow, `the canvas glows (${glow.toFixed(1)})`);
  if (engine.name === 'chromium') await engine.screenshot('body', `${t.out}/web-page.png`);
  await framesFollowTheScreen(engine, t);
  await keySequence(engine, t);
  await wheelF3AndResize(engine, t);
  await hiddenDrawsNothing(engine, t);
  await contextComesBack(engine, t);
  const errors = [...await engine.evaluate(() => pageTest.errors), ...engine.consoleErrors];
  t.check(errors.length === 0, `no page error (${errors.join(' | ')})`);
}
