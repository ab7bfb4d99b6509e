// Benchmarks of the browser build in Debian's headless Chromium, beside the native window's figure:
//   node bench.mjs WEB_DIR [NATIVE_BENCH] [--loads N] [--mbps M]
// - start-up: N fresh loads of the page (default 5): the page's loading bar, the game's first frame
//   (its loading screen) and the first level entry, in ms from the navigation (median, min, max);
//   --mbps M also throttles the download to M megabits a second (a phone's network);
// - frame: the heaviest map (map 20, theme 3 level 4 from 0) played by the bot (?autoplay=1), each
//   frame's time taken until the GPU has drawn it (?finish=1), like BM_PlayFrame's window frame;
//   median and p95 of 600 frames after 30 of warm-up, the frames a second the page got meanwhile,
//   the WebAssembly memory and the allocator's heap (now and its peak);
// - with NATIVE_BENCH (build/release/bin/glasswalk_bench), the native window's BM_PlayFrame on the
//   same map under xvfb-run, printed beside the page's.
// Figures only: nothing here is a test.
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {launch, serve, stampConsole, startupFigures} from './browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  if (at < 0) return fallback;
  const value = args[at + 1];
  args.splice(at, 2);
  return value;
};
const loads = Number(option('--loads', 5));
const mbps = Number(option('--mbps', 0));
const [webDir, nativeBench] = args;
if (!webDir) {
  console.error('usage: node bench.mjs WEB_DIR [NATIVE_BENCH] [--loads N] [--mbps M]');
  process.exit(2);
}
const here = path.dirname(new URL(import.meta.url).pathname);
const viewport = {width: 540, height: 960};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const ms = (v) => (v === undefined ? '-' : `${v.toFixed(v < 10 ? 2 : 0)} ms`);
const mb = (v) => `${(v / 1048576).toFixed(1)} MB`;

const browser = await launch();
const server = await serve(path.resolve(webDir), {'/idle.gw': path.join(here, 'idle.gw')});
const base = `http://127.0.0.1:${server.address().port}/`;

async function open(query) {
  const page = await browser.browser.newPage();
  await page.setViewport(viewport);
  await stampConsole(page);
  if (mbps > 0) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 40, uploadThroughput: -1,
                                                        downloadThroughput: (mbps * 1e6) / 8});
  }
  await page.goto(base + query);
  return page;
}
const consoleHas = (page, text) =>
  page.evaluate((t) => (window.glasswalkConsole ?? []).some(([, line]) => line.includes(t)), text);
async function until(test, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  while (!(await test())) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(20);
  }
}

// Start-up.
const figures = {loadingBar: [], firstFrame: [], level: []};
for (let i = 0; i < loads; ++i) {
  const page = await open('index.html?fresh=1');
  await until(() => consoleHas(page, 'start_level_'), 120000, 'the first level');
  const f = await startupFigures(page);
  for (const k of Object.keys(figures)) figures[k].push(f[k]);
  await page.close();
}
console.log(`start-up, ${loads} fresh loads at ${viewport.width}x${viewport.height}` +
            `${mbps > 0 ? `, download throttled to ${mbps} Mbit/s` : ''} (ms from the navigation: median [min, max])`);
for (const [name, label] of [['loadingBar', "the page's loading bar"], ['firstFrame', "the game's first frame"],
                             ['level', 'the first level entry']]) {
  const v = sorted(figures[name]);
  console.log(`  ${label.padEnd(24)} ${ms(median(v)).padStart(9)}  [${ms(v[0])}, ${ms(v[v.length - 1])}]`);
}
if (mbps > 0) {
  server.close();
  await browser.close();
  process.exit(0);
}

// The page's frame on the heaviest map: a store holding only that map position (level 20), then the
// bot plays.
const page = await open('index.html?script=idle.gw&fresh=1');
await until(() => page.evaluate(() => window.glasswalkExit !== undefined), 60000, 'the empty store');
await page.evaluate(() => new Promise((resolve, reject) => {
  FS.writeFile('/data/Map_Data.json', JSON.stringify({currentTheme: 3, currentLevel: 4}));
  FS.writeFile('/data/User_Data.json', JSON.stringify({skinId: 0, moneyAmount: 0, levelCurrent: 20, percentPrize: 0}));
  FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
}));
await page.goto(base + 'index.html?autoplay=1&finish=1');
await until(() => consoleHas(page, 'start_level_020'), 120000, 'map 20');
// The bot taps to start as soon as the level is up; then 30 frames of warm-up and up to 600 measured,
// read as they come, until the win (its frame and those after it are not play).
await sleep(1000);
const read = () => page.evaluate(() => [window.glasswalkFrameCount, window.glasswalkFrames.slice(-300), performance.now(),
                                        (window.glasswalkConsole ?? []).some(([, line]) => line.includes('win_level_'))]);
let [seen] = await read();
const warm = seen + 30;
const measured = [];
let won = false, began, ended;
for (const end = Date.now() + 300000; measured.length < 600 && Date.now() < end;) {
  await sleep(50);
  const [count, last, now, win] = await read();
  if (win) { won = true; break; }
  const fresh = last.slice(last.length - Math.min(count - seen, last.length));
  for (let i = 0; i < fresh.length; ++i)
    if (count - fresh.length + i >= warm && measured.length < 600) {
      if (began === undefined) began = [count - fresh.length + i, now];
      measured.push(fresh[i]);
    }
  if (began) ended = [count, now];
  seen = count;
}
const web = await page.evaluate(() => ({
  memory: window.glasswalkMemoryBytes,
  heap: Module._glasswalk_heap_bytes(0),
  heapPeak: Module._glasswalk_heap_bytes(1),
  inUse: Module._glasswalk_heap_bytes(2),
}));
web.frames = measured;
web.won = won;
web.rate = began && ended && ended[1] > began[1] ? (1000 * (ended[0] - began[0])) / (ended[1] - began[1]) : 0;
await page.close();
server.close();
await browser.close();
const frames = sorted(web.frames);
const webMedian = median(frames);
const webP95 = frames[Math.floor(frames.length * 0.95)];

let native = null;
if (nativeBench) {
  const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', nativeBench,
                                        '--benchmark_filter=^BM_PlayFrame/theme:3/level:4/', '--benchmark_format=json'],
                           {stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 24}).toString();
  const run = JSON.parse(out).benchmarks.find((b) => b.name.startsWith('BM_PlayFrame/theme:3/level:4'));
  if (run && !run.error_occurred) native = {median: run.median_ms, p95: run.p95_ms};
  else console.log(`native BM_PlayFrame: ${run?.error_message ?? 'no result'}`);
}

console.log(`frame on map 20 (theme 3, level 4), 540x960, ${web.frames.length} frames of play after 30 of warm-up` +
            `${web.won ? ' (up to the win)' : ''}`);
console.log(`                      median       p95`);
console.log(`  browser (page)   ${ms(webMedian).padStart(9)} ${ms(webP95).padStart(9)}   ` +
            `(Chromium, SwiftShader WebGL 2, each frame drawn before the next; ${web.rate.toFixed(0)} frames a second)`);
if (native) {
  console.log(`  native window    ${ms(native.median).padStart(9)} ${ms(native.p95).padStart(9)}   ` +
              "(BM_PlayFrame, Mesa's software GL under Xvfb)");
  console.log(`  browser / native ${(webMedian / native.median).toFixed(1).padStart(7)}x`);
}
console.log(`memory of the page: WebAssembly memory ${mb(web.memory)} (it only grows: also its peak), ` +
            `heap ${mb(web.heap)} (peak ${mb(web.heapPeak)}), in use ${mb(web.inUse)}`);
