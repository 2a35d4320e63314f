// Lighthouse's mobile performance score of the page, as a phone would load
// it (Lighthouse's default: a mid-range phone on a slow network, simulated),
// in Chromium on SwiftShader with the page tests' flags. Prints the score and
// the metrics it is made of. Figures only.
// Usage: npm ci --prefix bench/lighthouse && node bench/lighthouse/page_lighthouse.mjs SITE_DIR [RUNS]
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const { servePage } = await import(new URL('../../tests/web/page_server.mjs', import.meta.url));
const lighthouse = new URL('./node_modules/lighthouse/cli/index.js', import.meta.url).pathname;
const [site, runs = '1'] = process.argv.slice(2);
const chromeFlags = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'total-blocking-time',
  'cumulative-layout-shift'];

const server = await servePage(site, null);
const out = await mkdtemp(join(tmpdir(), 'galaxy-lighthouse-'));
try {
  for (let run = 1; run <= Number(runs); ++run) {
    const report = join(out, `report-${run}.json`);
    await promisify(execFile)(process.execPath, [lighthouse, server.url, '--only-categories=performance',
      '--output=json', `--output-path=${report}`, `--chrome-flags=${chromeFlags.join(' ')}`, '--quiet'],
    { env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH || '/usr/bin/chromium' }, timeout: 300000 });
    const { categories, audits } = JSON.parse(await readFile(report, 'utf8'));
    console.log(`run ${run}: performance ${categories.performance.score}; ` +
      metrics.map(id => `${audits[id].title.toLowerCase()} ${audits[id].displayValue}`).join(', '));
  }
} finally {
  await server.close();
  await rm(out, { recursive: true, force: true });
}
