// The galaxy's link and the page without a network: after random keys the
// address opens the same galaxy in a new page (caption, address and points),
// over the capacity too; bad links are named and never fail the page; in
// Chromium the link's galaxy is galaxy-snapshot's; the page opens offline
// after a first visit, and a new version of the site is what the next
// online visit gets.
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { waitFor } from './engines.mjs';
import { brightnessOnceShown, canvasShot, compareRmse, failureShown, nextFrames, openPage } from './page_checks.mjs';

const kBlack = 0.1, kGlow = 0.5;
const controlKeys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'NumpadAdd', 'NumpadSubtract', 'NumpadDivide',
  'NumpadMultiply', 'Space', ...'ZXCVBNASDFGHJKQW'.split('').map(c => `Key${c}`), ...'12345678'.split('').map(d => `Digit${d}`)];

// A small seeded generator: the sequence is printed and can be run again.
function randomKeys(seed, count) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let x = Math.imul(state ^ (state >>> 15), state | 1);
    x ^= x + Math.imul(x ^ (x >>> 7), x | 61);
    return ((x ^ (x >>> 14)) >>> 0) / 4294967296;
  };
  return Array.from({ length: count }, () => controlKeys[Math.floor(next() * controlKeys.length)]);
}

// The galaxy as the page shows it, once the address has caught up with it;
// whether the canvas is dark, where nothing should be drawn.
async function galaxyShown(engine, t, overCapacity = false) {
  await nextFrames(engine, 2);
  await waitFor(engine, () => location.href === Module.currentLink(), 30);
  const dark = overCapacity && await brightnessOnceShown(engine, `${t.out}/link-shown.png`, b => b < kBlack) < kBlack;
  return { ...await engine.evaluate(() => ({ url: location.href, caption: document.title, points: pageTest.pointsDigest })),
    dark };
}

async function openAnew(engine, t, url, overCapacity = false) {
  await engine.open('about:blank');
  const drew = await openPage(engine, url);
  return drew ? galaxyShown(engine, t, overCapacity) : { caption: `no frame: ${await failureShown(engine)}` };
}

// Over the capacity nothing is drawn in either page; else the same points
// are sent to be drawn.
async function roundTrip(engine, t, what, overCapacity) {
  const before = await galaxyShown(engine, t, overCapacity);
  const after = await openAnew(engine, t, before.url, overCapacity);
  const samePoints = overCapacity ? before.dark && after.dark : before.points && after.points === before.points;
  t.check(after.caption === before.caption && after.url === before.url && samePoints,
    `${what}: the link opens the same galaxy in a new page ('${after.caption}', ` +
    `${overCapacity ? `${after.dark ? 'nothing' : 'something'} drawn` : after.points})`);
  if (after.url !== before.url) console.log(`  sent ${before.url}\n  read ${after.url}`);
  return before.url;
}

// The link's galaxy, stopped, against galaxy-snapshot's picture of it.
async function snapshotOfLink(engine, t) {
  await engine.press('Space');
  const { url } = await galaxyShown(engine, t);
  await openAnew(engine, t, url);
  const shot = await canvasShot(engine, `${t.out}/link-page.png`);
  const size = execFileSync('identify', ['-format', '%wx%h', shot], { encoding: 'utf8' });
  execFileSync(t.snapshot, ['--galaxy', url, '--size', size, `${t.out}/link-snapshot.png`]);
  const rmse = compareRmse(shot, `${t.out}/link-snapshot.png`);
  t.check(rmse < 0.008, `galaxy-snapshot --galaxy draws the page's link as the page does (RMSE ${rmse.toFixed(4)})`);
}

async function badLinks(engine, t) {
  const cases = [
    ['%%%garbage', '%%%garbage: not a field'],
    ['rings=99999999999', "rings: '99999999999' is out of range"],
    ['twist=NaN', "twist: 'NaN' is not a number"],
    ['spread=Infinity', "spread: 'Infinity' is not a number"],
    ['arms=-4&rings=-7', "arms: '-4' is out of range"],
    ['v=9&glow=1', 'glow: not a field of galaxy links of version 1'],
    ['rings=5&'.repeat(700), 'the link is too long'],
  ];
  for (const [fragment, named] of cases) {
    const shown = await openAnew(engine, t, `${t.url}#${fragment}&auxA=3`);
    const notes = await engine.evaluate(() => document.getElementById('notes').innerText);
    const applied = fragment.length > 1000 || shown.caption.endsWith(':3) Other(2:512:1.10:2)');
    t.check(notes.includes(named) && applied, `the link #${fragment.slice(0, 30)}: '${notes.split('\n')[0]}', ` +
      `${applied ? 'the rest applies' : `the caption is '${shown.caption}'`}`);
  }
}

async function offline(engine, t) {
  await openPage(engine, t.url);
  if (!await waitFor(engine, () => Boolean(navigator.serviceWorker && navigator.serviceWorker.controller), 60))
    return t.check(false, 'a service worker keeps the page');
  await openPage(engine, t.url);  // once through the worker, so the test's own hooks are kept too
  const kept = await engine.evaluate(async () => {
    const names = [];
    for (const key of await caches.keys())
      for (const request of await (await caches.open(key)).keys()) names.push(new URL(request.url).pathname.slice(1));
    return names;
  });
  const site = readdirSync(t.site).filter(name => name !== 'service_worker.js');
  const missing = site.filter(name => !kept.includes(name));
  t.check(missing.length === 0, `every file of the site is kept after the first visit (${missing.join(', ') || site.length + ' files'})`);

  t.server.setOffline(true);
  const glowsOffline = (await openPage(engine, t.url)) && await brightnessOnceShown(engine, `${t.out}/offline.png`, b => b > kGlow);
  t.server.setOffline(false);
  t.check(glowsOffline > kGlow, `with the network off the page opens and glows (${Number(glowsOffline).toFixed(1)})`);

  t.server.change('/index.html', text => text.replace('<title>', '<meta name="site-test" content="new">\n<title>'));
  const isNew = () => Boolean(document.querySelector('meta[name="site-test"]'));
  await openPage(engine, t.url);
  const online = await waitFor(engine, isNew, 10);
  t.server.setOffline(true);
  await openPage(engine, t.url);
  const keptNew = await waitFor(engine, isNew, 10);
  t.server.setOffline(false);
  t.server.change('/index.html', null);
  t.check(online && keptNew, `a new version of the site is served on the next online visit (${online}) and kept (${keptNew})`);
}

export async function linkSession(engine, t) {
  await openPage(engine, t.url);
  const keys = randomKeys(28, 40);
  console.log(`random keys: ${keys.join(' ')}`);
  for (const key of keys) await engine.press(key);
  await roundTrip(engine, t, 'after 40 random keys');
  if (engine.name === 'chromium') await snapshotOfLink(engine, t);
  await engine.press('Digit7');
  for (let i = 0; i < 80; ++i) await engine.press('KeyX');  // 83 arms of 155 rings: over a million points
  await roundTrip(engine, t, 'over the capacity', true);
  await badLinks(engine, t);
  await offline(engine, t);
  const errors = [...await engine.evaluate(() => pageTest.errors), ...engine.consoleErrors];
  t.check(errors.length === 0, `no page error (${errors.join(' | ')})`);
}
