// The page in one engine, ENGINE: chromium (headless), firefox or webkit
// (each under the Xvfb of DISPLAY). Sessions in the usual language run the
// checks of page_checks.mjs, page_link.mjs (the link, offline) and
// page_hand.mjs (the panel, the layout, full screen, gestures); one with the
// system language C those of page_failures.mjs; Chromium also once without
// WebGL, Firefox once asking for less motion. The site is served by this
// process, with the test's hooks in the page.
// Environment: SITE, OUT, STEPS (the key sequence, one step a line),
// CAPTIONS (the Linux build's expected.txt and desktop-steps.txt),
// SNAPSHOT (galaxy-snapshot); for webkit WEBDRIVER_EN and WEBDRIVER_C.
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { launchEngine } from './engines.mjs';
import { usualSession } from './page_checks.mjs';
import { languageCSession, withoutWebGl } from './page_failures.mjs';
import { handSession, startsStill } from './page_hand.mjs';
import { linkSession } from './page_link.mjs';
import { servePage } from './page_server.mjs';

const { ENGINE, SITE, OUT, STEPS, CAPTIONS, SNAPSHOT } = process.env;
const lines = file => readFileSync(file, 'utf8').split('\n').filter(Boolean);
const failures = [], notes = new Set();
const t = {
  out: OUT, snapshot: SNAPSHOT, steps: lines(STEPS), expected: lines(`${CAPTIONS}/expected.txt`),
  desktopSteps: Number(lines(`${CAPTIONS}/desktop-steps.txt`)[0]),
  // WebKit's second session runs without the Fullscreen API, as an iPhone.
  lacksFullscreen: false,
  check(ok, what) { console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`); if (!ok) failures.push(what); },
  note(what) { if (!notes.has(what)) console.log(`in ${ENGINE}: ${what}`); notes.add(what); },
};

// A check that throws is a failure too; the next session still runs.
async function session(options, checks) {
  const started = Date.now();
  const engine = await launchEngine(ENGINE, options);
  try {
    console.log(`--- ${await engine.version()}, language ${options.language}`);
    await checks(engine, t);
  } catch (e) {
    t.check(false, `the session stopped: ${e.stack}`);
  } finally {
    await engine.close();
    console.log(`--- ${((Date.now() - started) / 1000).toFixed(1)} s`);
  }
}

const server = await servePage(SITE, fileURLToPath(new URL('./page_hooks.js', import.meta.url)));
Object.assign(t, { url: server.url, server, site: SITE });
try {
  await session({ language: 'en-US' }, usualSession);
  await session({ language: 'en-US' }, linkSession);
  await session({ language: 'en-US' }, handSession);
  if (ENGINE === 'firefox') await session({ language: 'en-US', lessMotion: true }, startsStill);
  t.lacksFullscreen = ENGINE === 'webkit';
  await session({ language: 'C', lacksFullscreen: t.lacksFullscreen }, languageCSession);
  // WebGL off everywhere: --disable-webgl alone leaves it to workers, where the page then draws.
  const noWebGl = ['--disable-webgl', '--disable-3d-apis', '--disable-gpu', '--disable-software-rasterizer'];
  if (ENGINE === 'chromium') await session({ language: 'en-US', extraArgs: noWebGl }, withoutWebGl);
} finally {
  await server.close();
}
t.check(server.missing.length === 0, `every file the page asked for was there (${server.missing.join(', ')})`);
writeFileSync(`${OUT}/result.txt`, failures.join('\n'));
console.log(failures.length ? `${failures.length} checks failed` : 'all checks passed');
process.exit(failures.length ? 1 : 0);
