// Debian's Chromium, headless, WebGL 2 through SwiftShader, serving the built page from a local server.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png', '.gw': 'text/plain'};

// Serves `root` on 127.0.0.1 (a free port); `extra` maps URL paths to files outside it (scripts).
export function serve(root, extra = {}) {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = extra[url] ?? path.join(root, path.normalize(url === '/' ? '/index.html' : url));
    if (!extra[url] && !file.startsWith(root)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
                          'Cache-Control': 'no-store'});
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export const CHROMIUM = process.env.GLASSWALK_CHROMIUM ?? '/usr/bin/chromium';

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glasswalk-chromium-'));
  const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', `--user-data-dir=${profile}`, '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to run as root otherwise
  const browser = await puppeteer.launch({executablePath: CHROMIUM, args, headless: true,
                                          userDataDir: profile, protocolTimeout: 240000});
  const close = async () => { await browser.close(); fs.rmSync(profile, {recursive: true, force: true}); };
  return {browser, close};
}

// Before the page's own scripts: every console line is kept with the page's clock
// (window.glasswalkConsole: [milliseconds since the navigation, text]), so start-up figures can be
// read on the page's clock rather than the test's.
export async function stampConsole(page) {
  await page.evaluateOnNewDocument(() => {
    window.glasswalkConsole = [];
    for (const kind of ['log', 'info', 'warn', 'error']) {
      const original = console[kind].bind(console);
      console[kind] = (...args) => {
        window.glasswalkConsole.push([performance.now(), args.join(' ')]);
        original(...args);
      };
    }
  });
}

// The start-up figures of a page, in milliseconds since its navigation: the page's loading bar, the
// game's first frame (its loading screen), the first level entry (its "start_level_" line).
export function startupFigures(page) {
  return page.evaluate(() => ({
    loadingBar: window.glasswalkLoadingShown,
    firstFrame: window.glasswalkFirstFrameAt,
    level: (window.glasswalkConsole ?? []).find(([, line]) => line.includes('start_level_'))?.[0],
  }));
}
