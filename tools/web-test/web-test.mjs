// The browser build in Debian's headless Chromium: it boots to the saved level, a script gives the
// native run's trace, the page shows the level, saves survive a reload, and a finger drag moves her.
//   node web-test.mjs WEB_DIR NATIVE_BINARY [--shots DIR]
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch, serve, stampConsole, startupFigures} from './browser.mjs';

const [webDir, nativeBinary] = process.argv.slice(2);
const shotsAt = process.argv.indexOf('--shots');
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
const here = path.dirname(new URL(import.meta.url).pathname);
const levelScript = path.join(here, 'level.gw');
const seed = 7;

let browser;
try {
  browser = await launch();
} catch (e) {
  console.log(`SKIP: the browser cannot start here: ${e.message.split('\n')[0]}`);
  process.exit(77);
}
const server = await serve(path.resolve(webDir), {'/level.gw': levelScript, '/idle.gw': path.join(here, 'idle.gw')});
const base = `http://127.0.0.1:${server.address().port}/`;
const failures = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (e) {
    failures.push(name);
    console.log(`FAIL ${name}: ${e.stack ?? e}`);
  }
}

async function open(query, viewport, {log} = {}) {
  const page = await browser.browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => (log ?? []).push(`pageerror: ${e.message}`));
  page.on('console', (m) => (log ?? []).push(m.text()));
  await stampConsole(page);
  await page.goto(base + query);
  return page;
}
const phone = {width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
const desktop = {width: 540, height: 960};
const started = (page) => page.waitForFunction(() => window.glasswalkStartedAt, {timeout: 120000});
const levelStarted = (log, level) => log.some((l) => l.includes(`start_level_${String(level).padStart(3, '0')}`));
// Every save reached the page's storage.
const noStorageErrors = (log) => {
  const bad = log.filter((l) => l.includes('could not be written') || l.includes('IndexedDB write-back'));
  assert.deepEqual(bad, [], 'a write-back to IndexedDB failed');
};
const waitFor = async (test, ms = 60000) => {
  const end = Date.now() + ms;
  while (!test()) {
    if (Date.now() > end) throw new Error('timed out');
    await new Promise((r) => setTimeout(r, 100));
  }
};
// The stored data folder, as the page sees it.
const storedFiles = (page) => page.evaluate(() => Object.fromEntries(
    FS.readdir('/data').filter((n) => !n.startsWith('.')).map((n) => [n, FS.readFile('/data/' + n, {encoding: 'utf8'})])));

// Trace records comparable across the two runs: the data folder's path differs; floats within 1e-4.
function records(lines) {
  return lines.map((l) => JSON.parse(l)).map((r) => { if (r.kind === 'start') delete r.dataDir; return r; });
}
function near(a, b, where) {
  if (typeof a === 'number' && typeof b === 'number') {
    assert.ok(Math.abs(a - b) <= 1e-4, `${where}: ${a} vs ${b}`);
  } else if (a && typeof a === 'object') {
    assert.deepEqual(Object.keys(a).sort(), Object.keys(b ?? {}).sort(), where);
    for (const k of Object.keys(a)) near(a[k], b[k], `${where}.${k}`);
  } else {
    assert.equal(a, b, where);
  }
}

// What a screenshot of the page holds: how many coarse colours (a flat page has one), and how many
// pure red pixels in the HUD's strip (glyphs drawn from their coverage's red channel alone).
function pixelsOf(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | d[i + 2] >> 4);
    let red = 0;
    for (let i = 0; i < img.width * Math.round(img.height * 0.12) * 4; i += 4)
      if (d[i] > 150 && d[i + 1] < 40 && d[i + 2] < 40) ++red;
    return {colours: seen.size, red};
  }, Buffer.from(png).toString('base64'));
}

await check('a script gives the native trace', async () => {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'glasswalk-web-native-'));
  const native = execFileSync(nativeBinary, ['--headless', '--script', levelScript, '--trace', '-',
                                             '--seed', String(seed), '--data-dir', data],
                              {stdio: ['ignore', 'pipe', 'ignore']}).toString().replaceAll(data, '/data');
  fs.rmSync(data, {recursive: true, force: true});
  const page = await open(`index.html?script=level.gw&seed=${seed}&fresh=1`, desktop);
  // The page plays the script on its own frames, drawing them: at her first drag the run has not
  // ended (a run in one call would give the trace and the exit code together), and the level is on
  // the canvas.
  await page.waitForFunction(() => window.glasswalkTrace.some((l) => l.includes('"kind":"drag"')), {timeout: 120000});
  assert.equal(await page.evaluate(() => window.glasswalkExit), undefined, 'the script had ended by its first drag');
  const png = await page.screenshot({type: 'png'});
  if (shots) fs.writeFileSync(path.join(shots, 'web-script.png'), png);
  const drawn = await pixelsOf(page, png);
  assert.ok(drawn.colours > 50, `only ${drawn.colours} colours on the page while the script plays`);
  await page.waitForFunction(() => window.glasswalkExit !== undefined, {timeout: 180000});
  const [exit, lines] = await page.evaluate(() => [window.glasswalkExit, window.glasswalkTrace]);
  assert.equal(exit, 0);
  const expected = records(native.trim().split('\n'));
  const got = records(lines);
  assert.equal(got.length, expected.length, 'record count');
  got.forEach((r, i) => near(r, expected[i], `record ${i + 1} (${expected[i].kind})`));
  await page.close();
});

await check('boots to the saved level, and saves survive a reload', async () => {
  // An empty store, then a saved map position (as the game writes it) put there while no game runs.
  const page = await open('index.html?script=idle.gw&fresh=1', desktop);
  await page.waitForFunction(() => window.glasswalkExit !== undefined, {timeout: 60000});
  await page.evaluate(() => new Promise((resolve, reject) => {
    FS.writeFile('/data/Map_Data.json', JSON.stringify({currentTheme: 0, currentLevel: 2}));
    FS.writeFile('/data/User_Data.json', JSON.stringify({skinId: 0, moneyAmount: 100, levelCurrent: 3, percentPrize: 0}));
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }));
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.goto(base + 'index.html');
  await started(page);
  await waitFor(() => levelStarted(log, 3)).catch(() => {
    throw new Error(`not at level 3: ${log.filter((l) => l.includes('start_level')).join(' | ')}`);
  });
  // What the game saved since is there after a reload, file for file.
  await new Promise((r) => setTimeout(r, 1000));
  const before = await storedFiles(page);
  assert.ok('User_Data.json' in before, `the game saved no user file: ${Object.keys(before)}`);
  noStorageErrors(log);
  log.length = 0;
  await page.reload();
  await started(page);
  await new Promise((r) => setTimeout(r, 2000));
  // The second start reads the files the first one saved (it may open with an app-open test ad).
  for (const name of ['User_Data.json', 'Map_Data.json'])
    assert.ok(!log.some((l) => l.includes(`File /data/${name} not found`)), `${name} was not found after the reload`);
  const after = await storedFiles(page);
  for (const name of Object.keys(before)) assert.ok(name in after, `${name} is gone after the reload`);
  assert.equal(JSON.parse(after['User_Data.json']).levelCurrent, 3);
  if (shots) await page.screenshot({path: path.join(shots, 'web-reloaded.png')});
  // The second start opens with the sandbox's app-open test ad; its Close button (top right) takes
  // the mouse back to the saved level.
  if (!levelStarted(log, 3)) {
    await page.mouse.click(desktop.width * 0.82, desktop.height * 0.0625);
    await waitFor(() => levelStarted(log, 3), 20000).catch(() => {
      throw new Error('closing the app-open test ad did not lead to level 3');
    });
  }
  await page.close();
});

await check('the page shows the level, portrait, filling the window', async () => {
  for (const [name, viewport] of [['540x960', desktop], ['390x844', {...phone}]]) {
    const log = [];
    const page = await open('index.html?fresh=1', viewport, {log});
    await started(page);
    await waitFor(() => levelStarted(log, 1));
    const times = await startupFigures(page);
    await new Promise((r) => setTimeout(r, 3000));
    const size = await page.evaluate(() => {
      const c = document.querySelector('canvas').getBoundingClientRect();
      return [c.width, c.height];
    });
    assert.deepEqual(size, [viewport.width, viewport.height]);
    noStorageErrors(log);
    // The sounds, fetched after the start, were there when the game scene loaded its clips.
    assert.deepEqual(log.filter((l) => l.includes('plays as silence') || l.includes('sounds cannot')), []);
    const png = await page.screenshot({type: 'png'});
    if (shots) fs.writeFileSync(path.join(shots, `web-${name}.png`), png);
    // Not one flat colour: the level is drawn (sky, walls, the character, the HUD).
    const pixels = await pixelsOf(page, png);
    assert.ok(pixels.colours > 50, `only ${pixels.colours} colours on the page`);
    assert.ok(pixels.red < 20, `${pixels.red} pure red pixels in the HUD: its text is drawn red on black`);
    // On the page's clock from its navigation (tools/web-test/bench.mjs takes the median of several).
    console.log(`     ${name}: loading bar at ${times.loadingBar?.toFixed(0)} ms, the game's first frame at ` +
                `${times.firstFrame?.toFixed(0)} ms, the level at ${times.level?.toFixed(0)} ms`);
    await page.close();
  }
});

// Where she stands across the picture: the mean x of her outfit's deep pink in the lower half.
async function herX(page, viewport) {
  const png = Buffer.from(await page.screenshot({type: 'png'})).toString('base64');
  return page.evaluate(async (b64, top, bottom) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, top, img.width, bottom - top).data;
    let sum = 0, n = 0;
    for (let i = 0; i < d.length; i += 4) {
      const [r, gr, b] = [d[i], d[i + 1], d[i + 2]];
      if (r > 180 && gr < 110 && b > 90 && b < 200) { sum += (i / 4) % img.width; ++n; }
    }
    return n > 200 ? sum / n / img.width : null;
  }, png, Math.round(viewport.height * 0.6), Math.round(viewport.height * 0.82));
}

await check('a finger drag moves her (a phone)', async () => {
  const log = [];
  const page = await open('index.html?fresh=1', phone, {log});
  await started(page);
  await waitFor(() => levelStarted(log, 1));
  await new Promise((r) => setTimeout(r, 1500));
  const x = 195, y = 600;
  const start = await herX(page, phone);
  assert.ok(start !== null && Math.abs(start - 0.5) < 0.1, `she is not in the middle: ${start}`);
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 15; ++i) {
    await page.touchscreen.touchMove(x - 8 * i, y);
    await new Promise((r) => setTimeout(r, 30));
  }
  await new Promise((r) => setTimeout(r, 300));
  const left = await herX(page, phone);
  for (let i = 1; i <= 30; ++i) {
    await page.touchscreen.touchMove(x - 120 + 8 * i, y);
    await new Promise((r) => setTimeout(r, 30));
  }
  await new Promise((r) => setTimeout(r, 300));
  const right = await herX(page, phone);
  await page.touchscreen.touchEnd();
  console.log(`     her x across the view: ${start.toFixed(3)}, after the drag left ${left?.toFixed(3)}, ` +
              `then right ${right?.toFixed(3)}`);
  assert.ok(left !== null && left < start - 0.05, 'the drag left did not move her left');
  assert.ok(right !== null && right > left + 0.1, 'the drag right did not move her right');
  await page.close();
});

server.close();
await browser.close();
if (failures.length) {
  console.log(`web test: ${failures.length} failed: ${failures.join(', ')}`);
  process.exit(1);
}
console.log('web test: all passed');
