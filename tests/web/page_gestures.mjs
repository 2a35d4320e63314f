// What a hand does to the galaxy, through the page's Pointer Events and the
// program's one gesture model. Chromium: fingers on a 390x844 screen at
// pixel ratio 3, timed by the test, so a flick is as fast on a slow machine:
// a held drag turns the picture under the finger; flicks right and left give
// y velocities of opposite signs; a hold and then a release stops x and y;
// pinching out and in gives drifts of opposite signs, twisting either way z
// velocities of opposite signs; a drag that ends off the canvas, and one the
// browser cancels, end cleanly; the page neither scrolls nor zooms. Other
// engines: the same with the mouse, but for two fingers.
import { execFileSync } from 'node:child_process';
import { canvasShot, nextFrames, openPage } from './page_checks.mjs';

// [x, y, z, drift] velocities of the caption.
const velocities = engine => engine.evaluate(() =>
  (/Rotation\(([-0-9.]+):([-0-9.]+):([-0-9.]+)\) Zoom\(([-0-9.]+)\)/.exec(document.title) || []).slice(1).map(Number));

// Fingers (or the mouse), each along its path of [x, y], one step each 16 ms,
// held for holdMs at the end; `end` may be touchCancel.
async function gesture(engine, paths, { holdMs = 0, end = 'touchEnd' } = {}) {
  if (!engine.capabilities.touch) return engine.drag(paths[0], holdMs);
  const start = Date.now() / 1000, steps = paths[0].length;
  await engine.touch('touchStart', paths.map(path => path[0]), start);
  for (let i = 1; i < steps; ++i) await engine.touch('touchMove', paths.map(path => path[i]), start + i * 0.016);
  await engine.touch(end, [], start + (steps - 1) * 0.016 + holdMs / 1000);
}

// From (x, y) by (dx, dy) in ten steps.
const line = (x, y, dx, dy) => Array.from({ length: 11 }, (_, i) => [x + dx * i / 10, y + dy * i / 10]);
// Two fingers about (x, y), `from` apart at `angle` degrees, ending `to` apart at `angle + turn`.
const fingers = (x, y, from, to, turn, angle = 0) => [0, 1].map(k => Array.from({ length: 11 }, (_, i) => {
  const r = (from + (to - from) * i / 10) / 2, a = (angle + turn * i / 10 + 180 * k) * Math.PI / 180;
  return [x + r * Math.cos(a), y + r * Math.sin(a)];
}));

// Waits for the caption's velocities to meet `wanted`; reports them.
async function after(engine, t, what, wanted) {
  const deadline = Date.now() + 10000;
  let v = await velocities(engine);
  while (!wanted(v) && Date.now() < deadline) {
    await nextFrames(engine, 1);
    v = await velocities(engine);
  }
  t.check(wanted(v), `${what}: velocities x ${v[0]}, y ${v[1]}, z ${v[2]}, drift ${v[3]}`);
  return v;
}

function differs(a, b) {
  let text;
  try { text = execFileSync('compare', ['-metric', 'AE', '-fuzz', '2%', a, b, 'null:'], { encoding: 'utf8', stdio: 'pipe' }); }
  catch (e) { text = e.stderr.toString(); }
  return Number(text.split(' ')[0]);
}

// Shots of the canvas until one's difference from `reference` (else from
// the shot before) meets `done`, at most ten: WebKit shows a frame a frame
// or two after it is drawn.
async function shotUntil(engine, t, name, done, reference = null) {
  let last = reference || await canvasShot(engine, `${t.out}/held-${name}-0.png`), difference = NaN;
  for (let i = 1; i <= 10; ++i) {
    await nextFrames(engine, 2);
    const shot = await canvasShot(engine, `${t.out}/held-${name}-${i}.png`);
    difference = differs(last, shot);
    if (!reference) last = shot;
    if (done(difference)) break;
  }
  return { shot: last, difference };
}

// While held, the picture follows the finger and only the finger.
async function heldDrag(engine, t, x, y) {
  const touch = engine.capabilities.touch;
  const down = () => touch ? engine.touch('touchStart', [[x, y]], Date.now() / 1000) : engine.mouseDown(x, y);
  const move = dx => touch ? engine.touch('touchMove', [[x + dx, y]], Date.now() / 1000) : engine.mouseMove(x + dx, y);
  await down();
  await move(20);
  await move(40);
  const still = await shotUntil(engine, t, 'still', d => d < 50);
  await move(90);
  const dragged = await shotUntil(engine, t, 'dragged', d => d > 1000, still.shot);
  await (touch ? engine.touch('touchEnd', [], Date.now() / 1000 + 1) : engine.mouseUp());
  t.check(still.difference < 50 && dragged.difference > 1000,
    `held still the picture stays (${still.difference} pixels differ), dragged it turns (${dragged.difference})`);
}

export async function gestures(engine, t) {
  const touch = engine.capabilities.touch;
  if (touch) await engine.resize(390, 844, 3, true);
  await openPage(engine, t.url);
  await engine.press('Space');  // the galaxy moves only as the hand moves it
  const { x, y, height } = await engine.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2, height: box.height };
  });
  await heldDrag(engine, t, x - 60, y);
  await gesture(engine, [line(x - 60, y, 120, 0)]);
  const right = await after(engine, t, 'a flick to the right', v => v[1] > 0);
  await gesture(engine, [line(x + 60, y, -120, 0)]);
  await after(engine, t, `then one to the left (right: y ${right[1]})`, v => v[1] < 0);
  await gesture(engine, [line(x - 60, y - 40, 120, 60)], { holdMs: 500 });
  await after(engine, t, 'a drag held still before the release', v => v[0] === 0 && v[1] === 0);
  if (!touch) return t.note('two fingers: only Chromium\'s driver sends touches; the mouse drags, flicks and holds');

  await gesture(engine, fingers(x, y, 80, 200, 0));
  const out = await after(engine, t, 'a pinch out', v => v[3] > 0);
  await gesture(engine, fingers(x, y, 200, 80, 0));
  await after(engine, t, `a pinch in (out: drift ${out[3]})`, v => v[3] < 0);
  await gesture(engine, fingers(x, y, 150, 150, 40));
  const twist = await after(engine, t, 'a twist', v => v[2] !== 0);
  await gesture(engine, fingers(x, y, 150, 150, -40, 40));
  await after(engine, t, `a twist the other way (first: z ${twist[2]})`, v => Math.sign(v[2]) === -Math.sign(twist[2]));
  await gesture(engine, [line(x, y, 0, height / 2 + 40)]);
  await after(engine, t, 'a drag that ends off the canvas, below it', v => v[0] > 0);
  await gesture(engine, [line(x - 60, y, 120, 0)], { end: 'touchCancel' });
  await after(engine, t, 'a fast drag the browser cancels: no flick', v => v[0] === 0 && v[1] === 0);
  const view = await engine.evaluate(() => ({ scroll: scrollY + document.scrollingElement.scrollTop, zoom: visualViewport.scale }));
  t.check(view.scroll === 0 && view.zoom === 1, `the page did not scroll (${view.scroll}) or zoom (${view.zoom})`);
}
