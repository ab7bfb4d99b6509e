import path from 'node:path';
import {launch, serve} from './browser.mjs';
const webDir = process.argv[2];
const query = process.argv[3] ?? '?fresh=1';
const browser = await launch();
const server = await serve(path.resolve(webDir));
const base = `http://127.0.0.1:${server.address().port}/`;
for (let run = 0; run < 4; ++run) {
  const page = await browser.browser.newPage();
  await page.setViewport({width: 540, height: 960});
  await page.evaluateOnNewDocument(() => {
    window.__log = [];
    window.__marks = [];
    const mark = (n) => window.__marks.push([n, performance.now()]);
    for (const k of ['log', 'warn', 'error', 'info']) {
      const o = console[k].bind(console);
      console[k] = (...a) => { window.__log.push([performance.now(), a.join(' ')]); o(...a); };
    }
    let m;
    Object.defineProperty(window, 'Module', {configurable: true, get() { return m; }, set(v) {
      m = v;
      const deps = v.monitorRunDependencies;
      v.monitorRunDependencies = (n) => { mark('deps ' + n); deps?.(n); };
      v.preRun = [() => mark('preRun')];
      v.onRuntimeInitialized = () => mark('runtime');
      const st = v.glasswalkStarted; v.glasswalkStarted = () => { mark('started'); st(); };
    }});
    const raf = window.requestAnimationFrame.bind(window);
    let frames = 0;
    window.requestAnimationFrame = (cb) => raf((t) => { const a = performance.now(); cb(t); if (frames++ < 8) window.__marks.push(['frame ' + frames, a, performance.now() - a]); });
  });
  await page.goto(base + 'index.html' + query);
  await page.waitForFunction(() => window.__log.some(([, l]) => l.includes('start_level_')), {timeout: 60000, polling: 20});
  await new Promise((r) => setTimeout(r, 300));
  const r = await page.evaluate(() => ({log: window.__log, marks: window.__marks, loading: window.glasswalkLoadingShown,
     res: performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), e.startTime.toFixed(0), e.responseEnd.toFixed(0)])}));
  console.log(`run ${run}: loading bar ${r.loading?.toFixed(0)} level ${r.log.find(([, l]) => l.includes('start_level_'))[0].toFixed(0)}`);
  if (run == 3) {
    console.log(r.res.map((x) => x.join(' ')).join('\n'));
    console.log(r.marks.map((x) => x[0] + ' ' + x[1].toFixed(0) + (x[2] !== undefined ? ' took ' + x[2].toFixed(1) : '')).join('\n'));
    for (const [t, l] of r.log) console.log(t.toFixed(0).padStart(6), l.slice(0, 120));
  }
  await page.close();
}
server.close();
await browser.close();
