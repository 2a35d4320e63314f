// The page without a keyboard: the panel's buttons give the key sequence's
// captions (tapped in Chromium at a phone's size, clicked elsewhere), and
// Tab and Enter reach them; nothing is cut off on a small screen in either
// orientation, and the open panel leaves the galaxy's centre in view; full
// screen by the control and by a double click or tap; a system that asks
// for less motion gets a still galaxy. The gestures: page_gestures.mjs.
import { waitFor } from './engines.mjs';
import { canvasFollows, openPage } from './page_checks.mjs';
import { gestures } from './page_gestures.mjs';

const shortcuts = { space: 'Space', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  KP_Add: 'Plus', KP_Subtract: '-', KP_Divide: '/', KP_Multiply: '*', F3: 'F3' };
// The button standing for a step of the key sequence: z, shift+z and z@я are Z.
const shortcutOf = step => {
  const key = step.split('@')[0].split('+').pop();
  return shortcuts[key] || key.toUpperCase();
};

// The middle of an element, scrolled into view first; null if there is none.
const middleOf = (engine, selector) => engine.evaluate(s => {
  const element = document.querySelector(s);
  if (!element) return null;
  element.scrollIntoView({ block: 'nearest' });
  const box = element.getBoundingClientRect();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}, selector);

// A tap where fingers are sent, else a click.
async function press(engine, selector, phone) {
  const { x, y } = await middleOf(engine, selector);
  if (!phone) return engine.click(x, y);
  const now = Date.now() / 1000;
  await engine.touch('touchStart', [[x, y]], now);
  await engine.touch('touchEnd', [], now + 0.05);
}

async function openPanel(engine, t, phone) {
  await press(engine, '#panel-toggle', phone);
  const open = await waitFor(engine, () => !document.getElementById('panel').hidden &&
    document.getElementById('panel-toggle').getAttribute('aria-expanded') === 'true', 10);
  const buttons = await engine.evaluate(() => [...document.querySelectorAll('#panel button')].map(b => {
    const box = b.getBoundingClientRect();
    return { key: b.getAttribute('aria-keyshortcuts'), name: b.getAttribute('aria-label'), side: Math.min(box.width, box.height) };
  }));
  const keys = new Set(buttons.map(b => b.key));
  const small = buttons.filter(b => b.side < 44).map(b => `${b.key} ${b.side.toFixed(0)} px`);
  t.check(open && buttons.length === 34 && keys.size === 34 && buttons.every(b => b.name) && small.length === 0,
    `Controls opens a panel of ${buttons.length} buttons, ${keys.size} keys, each named, none under 44 px (${small.join(', ')})`);
}

async function panelCaptions(engine, t, phone) {
  await openPage(engine, t.url);
  await openPanel(engine, t, phone);
  if (phone) await engine.screenshot('body', `${t.out}/web-phone.png`);  // the README's picture
  let i = 0;
  for (const step of t.steps) {
    if (step.startsWith('~')) {
      const { x, y } = await middleOf(engine, '#canvas');
      await engine.wheel(x, y * 0.5, step.endsWith('up') ? -100 : 100);
      continue;
    }
    await press(engine, `#panel button[aria-keyshortcuts="${shortcutOf(step)}"]`, phone);
    if (!await waitFor(engine, want => document.title === want, 30, t.expected[i]))
      return t.check(false, `the button for ${step}: '${await engine.evaluate(() => document.title)}', expected '${t.expected[i]}'`);
    ++i;
  }
  t.check(true, `${phone ? 'tapped' : 'clicked'}, the panel's buttons give the ${i} captions of the key sequence`);
}

// Every key rebuilds the caption, as on the desktop, and one outside the
// controls is still the browser's. Tab reaches the panel's buttons and
// Enter presses them, as their keys.
async function keyboardPanel(engine, t) {
  await openPage(engine, t.url);
  await engine.press('KeyE');
  const rebuilt = await waitFor(engine, () => document.title.startsWith('Galaxy ~ Rotation('), 30);
  const kept = await engine.evaluate(() => pageTest.lastKeyPrevented);
  t.check(rebuilt && kept === false, `E, outside the controls, rebuilds the caption ('${await engine.evaluate(() => document.title)}') ` +
    `and is ${kept ? 'kept from' : 'left to'} the browser`);
  await engine.press('Space');
  await waitFor(engine, want => document.title === want, 30, t.expected[0]);
  await engine.evaluate(() => document.getElementById('panel-toggle').focus());
  await engine.press('Enter');
  for (let tabs = 0; tabs < 6 && !await engine.evaluate(() => document.activeElement.matches('#panel button')); ++tabs)
    await engine.press('Tab');
  const focused = await engine.evaluate(() => document.activeElement.getAttribute('aria-keyshortcuts'));
  await engine.press('Enter');
  const same = await waitFor(engine, want => document.title === want, 30, t.expected[1]);
  t.check(focused === 'ArrowUp' && same, `Enter on the toggle, Tab to '${focused}', Enter: the caption of Space, Up`);
}

// Nothing cut off or outside the screen; the galaxy's centre not covered.
async function layout(engine, t, width, height) {
  await engine.resize(width, height, 1);
  // A window may not shrink as far as asked (MiniBrowser's): its size once it settles.
  await waitFor(engine, () => {
    const size = `${innerWidth}x${innerHeight}`, settled = size === window.lastSize;
    window.lastSize = size;
    return settled;
  }, 10);
  await engine.evaluate(() => {
    const panel = document.getElementById('panel');
    if (panel.hidden) document.getElementById('panel-toggle').click();
  });
  const problems = await engine.evaluate(() => {
    const found = [];
    for (const id of ['status', 'notes', 'hint', 'page-controls']) {
      const e = document.getElementById(id), box = e.getBoundingClientRect();
      if (e.scrollWidth > e.clientWidth + 1 || box.right > innerWidth + 1 || box.left < -1 || box.bottom > innerHeight + 1)
        found.push(`${id} ${Math.round(box.left)}-${Math.round(box.right)} x ${Math.round(box.bottom)}`);
    }
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const centre = document.elementFromPoint(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
    if (centre.id !== 'canvas') found.push(`the centre is under ${centre.id || centre.tagName}`);
    return found;
  });
  const size = await engine.evaluate(() => `${innerWidth}x${innerHeight}`);
  t.check(problems.length === 0, `at ${size} nothing is cut off and the open panel leaves the centre free (${problems.join('; ')})`);
}

async function fullscreen(engine, t, phone) {
  if (!await engine.evaluate(() => Module.features.fullscreen)) return t.note('the Fullscreen API is off: no control offered');
  const canvas = await middleOf(engine, '#canvas');
  const ways = [['the control', () => press(engine, '#fullscreen', phone)]];
  if (phone) {
    ways.push(['a double tap', async () => {
      const now = Date.now() / 1000;
      for (const at of [now, now + 0.15]) {
        await engine.touch('touchStart', [[canvas.x, canvas.y]], at);
        await engine.touch('touchEnd', [], at + 0.05);
      }
    }]);
  } else {
    ways.push(['a double click', () => engine.doubleClick(canvas.x, canvas.y)]);
  }
  // WebKit refuses a request while it is still going into or out of full
  // screen: up to three tries each way.
  const until = async (state, toggle) => {
    for (let tries = 1; tries <= 3; ++tries) {
      await toggle();
      if (await waitFor(engine, wanted => wanted === Boolean(document.fullscreenElement || document.webkitFullscreenElement), 5, state))
        return tries;
    }
    return 0;
  };
  for (const [way, toggle] of ways) {
    const entered = await until(true, toggle);
    const followed = entered && await canvasFollows(engine);
    const size = await engine.evaluate(() => `${innerWidth}x${innerHeight}`);
    const left = await until(false, toggle);
    t.check(followed && left, `${way} enters full screen (${size}, the canvas follows; tries ${entered}) and leaves it (${left})`);
  }
}

// Share: the share sheet where there is one, else the clipboard, else the
// link shown; the page says which.
async function share(engine, t, phone) {
  await press(engine, '#share', phone);
  await waitFor(engine, () => document.getElementById('notes').innerText !== '', 10);
  const { note, link, way } = await engine.evaluate(() =>
    ({ note: document.getElementById('notes').innerText.trim(), link: Module.currentLink(), way: Module.features.link }));
  const said = note === 'The link to this galaxy is copied.' || note === `The link to this galaxy: ${link}`;
  t.check(way === 'share' || said, `Share (${way}): '${note}'`);
}

// Where the system asks for less motion the page starts still, as after
// Space, and says how to start it.
export async function startsStill(engine, t) {
  await openPage(engine, t.url);
  const still = await waitFor(engine, want => document.title === want, 30, t.expected[0]);
  const note = await engine.evaluate(() => document.getElementById('notes').innerText);
  t.check(still && note.includes('less motion'), `asked for less motion, the page starts as after Space: '${note}'`);
}

async function reducedMotion(engine, t) {
  if (!engine.capabilities.reducedMotion)
    return t.note(`less motion: ${engine.name === 'firefox' ? 'in a session of its own' : 'the driver cannot ask for it'}`);
  await engine.reduceMotion(true);
  try {
    await startsStill(engine, t);
  } finally {
    await engine.reduceMotion(false);
  }
}

export async function handSession(engine, t) {
  const phone = engine.capabilities.touch;
  if (phone) await engine.resize(390, 844, 3, true);
  await panelCaptions(engine, t, phone);
  await fullscreen(engine, t, phone);
  await share(engine, t, phone);
  if (phone) await engine.resize(800, 600, 1);
  await keyboardPanel(engine, t);
  await layout(engine, t, 360, 640);
  await layout(engine, t, 640, 360);
  await engine.resize(800, 600, 1);
  await reducedMotion(engine, t);
  await gestures(engine, t);
  const scrolled = await engine.evaluate(() => scrollX || scrollY || document.scrollingElement.scrollTop);
  const errors = [...await engine.evaluate(() => pageTest.errors), ...engine.consoleErrors];
  t.check(!scrolled && errors.length === 0, `the page never scrolled (${scrolled}), no page error (${errors.join(' | ')})`);
}
