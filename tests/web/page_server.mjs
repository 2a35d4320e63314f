// The site served from 127.0.0.1 for one test, with the test's hooks loaded
// into the page before its own scripts (its Content-Security-Policy allows
// scripts of its own origin), and worker_hooks.js put before the splatting
// worker's; without hooks, the site as it is. A request
// for a missing file is an error. The test can take the network away (every
// connection dropped, as a phone without a signal has it) and change a file
// of the site as a new version of it would.
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

export async function servePage(site, hooksPath) {
  const missing = [], changes = new Map();
  let offline = false;
  const hooks = hooksPath ? await readFile(hooksPath) : null;
  const workerHooks = hooks ? await readFile(new URL('./worker_hooks.js', import.meta.url), 'utf8') : '';
  const server = createServer(async (request, response) => {
    if (offline) return request.socket.destroy();
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://host').pathname));
    try {
      let body = hooks && path === '/page_hooks.js' ? hooks : await readFile(join(site, path === '/' ? 'index.html' : path));
      if (changes.has(path)) body = changes.get(path)(String(body));
      if (hooks && path.endsWith('index.html')) body = String(body).replace('<script', '<script src="page_hooks.js"></script>\n<script');
      if (hooks && path === '/galaxy_splatter.js') body = workerHooks + body;
      response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      missing.push(path);
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve, reject) => server.once('error', reject).listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/index.html`,
    missing,
    setOffline(value) {
      offline = value;
      if (offline) server.closeAllConnections();
    },
    // change(path, text => new text): the site as a new version has it;
    // change(path, null): as it is again.
    change: (path, edit) => (edit ? changes.set(path, edit) : changes.delete(path)),
    close: () => new Promise(resolve => { server.closeAllConnections(); server.close(resolve); }),
  };
}
