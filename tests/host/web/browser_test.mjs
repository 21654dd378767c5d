// The browser version in a real browser: served on the loopback address only, driven in
// Chromium (headless) or Firefox (in a window: give it a display). It checks the pictures against the headless driver's frames of the same
// moments, that a stored value survives a reload, that the page starts again from its service
// worker with the server gone, the exit dialog and the goodbye screen, that a new version
// reaches a returning visitor behind long cache lifetimes, and (in Chromium) a first visit on a
// slow line, a browser that keeps no data and a tablet held upright; it prints the download
// size, the times to the loading screen, the first frame and Play, and the page's frame times.
//
//   node browser_test.mjs SITE_DIR REFERENCE_DIR [BROWSER]
// BROWSER is the path of Chromium (the default) or of Firefox. REFERENCE_DIR holds menu.png,
// menu_later.png and boats.png from `wendo --headless --script reference.txt`.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

const [siteArg, refs, browserPath = '/usr/lib/chromium/chromium'] = process.argv.slice(2);
const firefox = /firefox/.test(path.basename(browserPath));
const site = path.resolve(siteArg);
// The moments compared, in frames of 1/60 s; reference.txt runs the same timeline.
const MENU_AT = 360, MENU_FRAMES = 30, BOATS_AFTER_TAP = 150, PLAY = { x: 400, y: 200 };
const TIMED_FRAMES = 300;

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

// ---- the servers: a site folder on 127.0.0.1, every request counted. Like any static server,
// a file the browser already holds is answered "not modified". `cache` is the Cache-Control
// sent; with `line` every byte shares that many bytes a second and each answer starts
// `latency` ms after its request, the text files gzipped as a web server would.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
                '.mp3': 'audio/mpeg', '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream' };
const compressed = new Set(['.html', '.js', '.wasm', '.webmanifest']);
async function serve(root, { cache = 'no-cache', line = 0, latency = 0 } = {}) {
  const served = [], sockets = new Set();
  const waiting = [];  // answers sharing the slow line, a piece each in turn
  let lastPaid = 0, pacer = null;
  function pace() {
    const now = performance.now();
    let budget = ((now - lastPaid) / 1000) * line;
    lastPaid = now;
    while (budget >= 1 && waiting.length) {
      const w = waiting.shift();
      const n = Math.min(Math.floor(budget), w.data.length - w.at);
      w.res.write(w.data.subarray(w.at, w.at + n));
      w.at += n;
      budget -= n;
      if (w.at < w.data.length) waiting.push(w); else w.res.end();
    }
    if (!waiting.length) { clearInterval(pacer); pacer = null; }
  }
  function send(res, data) {
    if (!line) { res.end(data); return; }
    waiting.push({ res, data, at: 0 });
    if (!pacer) { lastPaid = performance.now(); pacer = setInterval(pace, 5); }
  }
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    setTimeout(() => fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { served.push({ path: url.pathname, bytes: 0, status: 404 }); res.writeHead(404).end(); return; }
      const tag = `"${st.size}-${st.mtimeMs}"`;
      if (req.headers['if-none-match'] === tag) {
        served.push({ path: url.pathname, bytes: 0, status: 304 });
        res.writeHead(304, { ETag: tag, 'Cache-Control': cache }).end();
        return;
      }
      let data = fs.readFileSync(file);
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': cache, ETag: tag };
      if (line && compressed.has(path.extname(file)) && /gzip/.test(req.headers['accept-encoding'] || '')) {
        data = zlib.gzipSync(data);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = data.length;
      served.push({ path: url.pathname, bytes: data.length, status: 200 });
      res.writeHead(200, headers);
      send(res, data);
    }), latency);
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return {
    origin: `http://127.0.0.1:${server.address().port}`, served,
    // The network goes away: the server stops and every connection to it is cut.
    close() { server.close(); for (const s of sockets) s.destroy(); clearInterval(pacer); },
  };
}
const main = await serve(site);
const { origin, served } = main;

// ---- the reference frames as raw RGBA.
function rgba(png) {
  const out = spawnSync('convert', [png, '-depth', '8', 'rgba:-'], { maxBuffer: 64 << 20 });
  if (out.status !== 0) throw new Error('cannot read ' + png);
  return out.stdout;
}
function compare(actual, reference, what) {
  let differing = 0, worst = 0;
  for (let i = 0; i < reference.length; i += 4) {
    const d = Math.max(Math.abs(actual[i] - reference[i]), Math.abs(actual[i + 1] - reference[i + 1]),
                       Math.abs(actual[i + 2] - reference[i + 2]));
    if (d) { differing++; worst = Math.max(worst, d); }
  }
  check(actual.length === reference.length && differing === 0,
        `${what}: the canvas is the headless frame (${differing} pixels differ, by at most ${worst})`);
}

// A browser with WebGL switched off gets the same picture through a 2D canvas. Asked first, in a
// browser of its own, so that the main run starts as a player's would; what it fetched is not
// counted with the main run's downloads.
async function checkWithoutWebGL() {
  const plainBrowser = await puppeteer.launch(chromiumWith(['--disable-webgl', '--disable-3d-apis']));
  try {
    const page = await plainBrowser.newPage();
    page.on('pageerror', (e) => { console.log('page error without WebGL: ' + e.message); failures++; });
    await page.goto(origin + '/?test', { waitUntil: 'load' });
    await page.waitForFunction(() => window.wendoPage && wendoPage.running, { timeout: 60000 });
    check(await page.evaluate(() => wendoPage.drawsWith) === '2d', 'without WebGL the page draws on a 2D canvas');
    await page.evaluate((n) => { wendoPage.step(n); }, MENU_AT);
    await page.evaluate((n) => { for (let i = 0; i < n; i++) wendoPage.step(1); }, MENU_FRAMES);
    compare(Buffer.from(await page.evaluate(() => Array.from(wendoPage.canvasPixels()))),
            rgba(path.join(refs, 'menu_later.png')), `main menu ${MENU_FRAMES} frames later without WebGL`);
  } finally {
    await plainBrowser.close();
  }
  const fetched = served.splice(0);
  const missing = fetched.filter((s) => s.status === 404).map((s) => s.path);
  check(missing.length === 0, 'every file the page without WebGL asked for exists' + (missing.length ? ': ' + missing.join(' ') : ''));
}

// A first visit on a parent's slow Wi-Fi (4 Mbit/s, 60 ms): the loading screen shows at once
// with its bar, a tap on Play is answered (the bar of what is left) until boat selection's
// pictures are in, and carried out then. Play is tapped every quarter second from the first
// frame on; the run stops at boat selection, waiting neither for the other pictures nor for
// the service worker's copy.
const SLOW_LINE = 4e6 / 8, SLOW_LATENCY = 60;
async function checkSlowFirstVisit() {
  const slow = await serve(site, { line: SLOW_LINE, latency: SLOW_LATENCY });
  const own = await puppeteer.launch(chromiumWith([]));
  try {
    const page = await own.newPage();
    await page.setViewport({ width: 1100, height: 850 });
    page.on('pageerror', (e) => { console.log('page error on the slow line: ' + e.message); failures++; });
    await page.goto(slow.origin + '/', { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.wendoPage && wendoPage.stats.firstFrameMs !== null, { timeout: 30000, polling: 50 });
    const play = await page.evaluate(({ x, y }) => {
      const b = document.getElementById('game').getBoundingClientRect();
      return { x: b.left + (x / 1024) * b.width, y: b.top + (1 - y / 768) * b.height };
    }, PLAY);
    let boatsAt = null;
    for (const until = Date.now() + 40000; Date.now() < until;) {
      await page.mouse.click(play.x, play.y);
      await new Promise((ok) => setTimeout(ok, 250));
      const now = await page.evaluate(() => wendoPage.scene() === 'Boat_Selection_View' ? performance.now() : null);
      if (now !== null) { boatsAt = now; break; }
    }
    const t = await page.evaluate(() => wendoPage.stats);
    const ms = (v) => (v === null ? 'never' : `${(v / 1000).toFixed(1)} s`);
    console.log(`slow first visit (4 Mbit/s, ${SLOW_LATENCY} ms, text gzipped): loading screen at ${ms(t.loadingShownMs)}, ` +
                `first frame at ${ms(t.firstFrameMs)}, a tap first answered at ${ms(t.tapAnsweredMs)}, boat selection's ` +
                `pictures in at ${ms(t.playReadyMs)}, boat selection at ${ms(boatsAt)}`);
    check(t.loadingShownMs !== null && t.loadingShownMs < 2000, 'on a slow line the loading screen shows within 2 s');
    check(boatsAt !== null, 'on a slow line a tap on Play before the pictures are in is carried out when they are');
    const early = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => e.name.includes('/sounds/') && e.startTime < wendoPage.stats.playReadyMs).length);
    check(early === 0, "sounds wait for boat selection's pictures");
  } finally {
    await own.close();
    slow.close();
  }
}

// A browser that keeps nothing: the game plays, and knows that the saves are not kept.
async function checkRefusedStorage() {
  const refusals = {
    'IndexedDB refused': () => { indexedDB.open = () => { throw new DOMException('refused', 'SecurityError'); }; },
    'too little room': () => { navigator.storage.estimate = () => Promise.resolve({ quota: 4096, usage: 0 }); },
  };
  for (const [what, refuse] of Object.entries(refusals)) {
    const own = await puppeteer.launch(chromiumWith([]));
    try {
      const page = await own.newPage();
      await page.evaluateOnNewDocument(refuse);
      await page.goto(origin + '/?test', { waitUntil: 'load' });
      await page.waitForFunction(() => window.wendoPage && wendoPage.running, { timeout: 60000 });
      await page.evaluate(() => { wendoPage.step(60); return new Promise((ok) => setTimeout(ok, 200)); });
      check(await page.evaluate(() => !wendoPage.savesKept() && wendoPage.scene() !== ''),
            `with ${what} the game plays and knows that the saves are not kept`);
    } finally {
      await own.close();
    }
  }
  served.splice(0);
}

// A tablet held upright is asked to turn, and the game waits meanwhile.
async function checkUpright() {
  const own = await puppeteer.launch(chromiumWith([]));
  try {
    const page = await own.newPage();
    await page.setViewport({ width: 600, height: 900, isMobile: true, hasTouch: true });
    await page.goto(origin + '/', { waitUntil: 'load' });
    await page.waitForFunction(() => window.wendoPage && wendoPage.running, { timeout: 60000 });
    const upright = await page.evaluate(() => ({ turn: document.getElementById('turn').classList.contains('shown'),
                                                 t: wendoPage.stats.frames }));
    await page.setViewport({ width: 900, height: 600, isMobile: true, hasTouch: true });
    await page.waitForFunction(() => !document.getElementById('turn').classList.contains('shown'), { timeout: 5000 })
      .catch(() => {});
    const turned = await page.evaluate(() => !document.getElementById('turn').classList.contains('shown'));
    check(upright.turn && turned, 'a tablet held upright is asked to turn, and the picture goes once it is turned');
  } finally {
    await own.close();
  }
  served.splice(0);
}

if (!firefox) {
  await checkWithoutWebGL();
  await checkSlowFirstVisit();
  await checkRefusedStorage();
  await checkUpright();
}

const browser = await puppeteer.launch(firefox ? {
  // Headless Firefox has no WebGL here; in a window (on a virtual display) it draws in software.
  browser: 'firefox', executablePath: browserPath, headless: false,
  // Sound may start without a tap, so that whether the browser has a sound output at all can be
  // asked; the page's clock at its full precision for the frame times.
  extraPrefsFirefox: { 'media.autoplay.default': 0, 'privacy.reduceTimerPrecision': false,
                       'browser.shell.checkDefaultBrowser': false },
} : chromiumWith([]));
function chromiumWith(more) {
  return { executablePath: browserPath, headless: true,
           args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--window-size=1100,850', ...more] };
}
// A returning visitor gets a new version even from a server that lets the browser keep every
// file for ten minutes: the visit after it is published finds it (and still plays the one it
// has), the next launch plays it. The site is a copy, the new version a changed page script
// and service worker, as a new build makes them.
async function checkUpdate() {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'wendo-site-'));
  fs.cpSync(site, copy, { recursive: true });
  const cached = await serve(copy, { cache: 'max-age=600' });
  const page = await browser.newPage();
  try {
    const launch = async () => {
      await page.goto(cached.origin + '/?test', { waitUntil: 'load' });
      await page.waitForFunction(() => window.wendoPage && wendoPage.running, { timeout: 60000 });
      return page.evaluate(() => wendoPage.build || 'first');
    };
    await launch();
    await page.evaluate(() => navigator.serviceWorker.ready);
    fs.appendFileSync(path.join(copy, 'page.js'), "\nwendoPage.build = 'second';\n");
    const sw = path.join(copy, 'sw.js');
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'second'"));
    const found = await launch();
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)),
                               { timeout: 30000, polling: 200 });
    const next = await launch();
    console.log(`update: served with max-age=600; the visit after the update played the ${found} version, ` +
                `the launch after it the ${next}`);
    check(found === 'first' && next === 'second', 'a new version reaches a returning visitor at the next launch');
  } finally {
    await page.close();
    cached.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

let exitCode = 1;
try {
  console.log(`in ${firefox ? 'Firefox' : 'Chromium'} ${await browser.version()}`);
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 850 });
  const foreign = [];
  page.on('request', (r) => { if (!r.url().startsWith(origin) && !r.url().startsWith('data:')) foreign.push(r.url()); });
  page.on('pageerror', (e) => { console.log('page error: ' + e.message); failures++; });
  page.on('console', (m) => { if (m.type() === 'error') console.log('console: ' + m.text()); });

  const open = async () => {
    await page.goto(origin + '/?test', { waitUntil: 'load' });
    await page.waitForFunction(() => window.wendoPage && wendoPage.running && wendoPage.stats.firstFrameMs !== null,
                               { timeout: 60000 });
  };
  const step = (n) => page.evaluate((n) => wendoPage.step(n), n);
  const pixels = async () => Buffer.from(await page.evaluate(() => Array.from(wendoPage.canvasPixels())));
  const median = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];
  const timeFrames = async (scene) => {
    const t = await page.evaluate((n) => wendoPage.timeFrames(n), TIMED_FRAMES);
    const whole = t.game.map((g, i) => g + t.handOver[i]);
    const share = t.pixels.reduce((n, p) => n + p, 0) / t.pixels.length / (1024 * 768);
    console.log(`page frame over ${TIMED_FRAMES} frames of ${scene}, median: ${median(whole).toFixed(2)} ms ` +
                `(game step and drawing ${median(t.game).toFixed(2)} ms, hand-over to the canvas ` +
                `${median(t.handOver).toFixed(2)} ms, ${median(t.finished).toFixed(2)} ms until the browser has it drawn; ` +
                `${(share * 100).toFixed(1)} % of the frame uploaded a frame on average)`);
  };
  const setting = (key) => page.evaluate((k) => wendoPage.setting(k), key);
  // A design point (origin lower left) on the canvas as the page shows it.
  const at = async (p) => {
    const r = await page.evaluate(() => { const b = document.getElementById('game').getBoundingClientRect();
                                          return { x: b.left, y: b.top, w: b.width, h: b.height }; });
    return { x: r.x + (p.x / 1024) * r.w, y: r.y + (1 - p.y / 768) * r.h };
  };

  await open();
  const first = await page.evaluate(() => wendoPage.stats.firstFrameMs);
  const mib = (list) => (list.reduce((n, s) => n + s.bytes, 0) / 1048576).toFixed(2);
  // What the page had asked for by its first frame, by the browser's own timing of each file.
  const early = await page.evaluate(() => performance.getEntries()
    .filter((e) => (e.entryType === 'navigation' || e.entryType === 'resource') && e.startTime <= wendoPage.stats.firstFrameMs)
    .map((e) => ({ path: e.name, bytes: e.encodedBodySize })));
  console.log(`first visit: ${mib(early)} MiB in ${early.length} files asked for before the first frame, ` +
              `which showed ${first.toFixed(0)} ms after the page was asked for`);

  await step(MENU_AT);
  compare(await pixels(), rgba(path.join(refs, 'menu.png')), 'main menu');
  // Frame by frame, each uploading only the rows it changed: together they must make the
  // picture the headless driver draws whole.
  const uploads = [];
  for (let i = 0; i < MENU_FRAMES; i++) uploads.push(await step(1));
  check(uploads.some((n) => n > 0 && n < 1024 * 768),
        `the main menu's frames upload only what they changed (${await page.evaluate(() => wendoPage.drawsWith)}; ` +
        `pixels: ${uploads.join(' ')})`);
  const later = rgba(path.join(refs, 'menu_later.png'));
  compare(await pixels(), later, `main menu ${MENU_FRAMES} frames later`);
  // The browser may take the context, and the texture with it, at any time.
  await page.evaluate(() => new Promise((restored) => {
    const canvas = document.getElementById('game');
    const lose = canvas.getContext(wendoPage.drawsWith).getExtension('WEBGL_lose_context');
    canvas.addEventListener('webglcontextlost', () => setTimeout(() => lose.restoreContext(), 0), { once: true });
    canvas.addEventListener('webglcontextrestored', () => setTimeout(restored, 0), { once: true });
    lose.loseContext();
  }));
  compare(await pixels(), later, 'main menu after the context was lost and restored');
  await page.waitForFunction(() => wendoPage.restReady, { timeout: 30000 });
  // Whether the sound is held back until then is the browser's choice (headless Chromium lets it
  // start); after the tap it must run.
  console.log(`sound before the first tap: ${await page.evaluate(() => wendoPage.audio.state())}`);
  const play = await at(PLAY);
  await page.mouse.move(play.x, play.y);
  await page.mouse.down();
  await step(1);
  await page.mouse.up();
  await step(BOATS_AFTER_TAP);
  // A browser without a sound output (Firefox on a machine with no sound device) never runs a
  // context, tap or not: asked with a context of the test's own.
  const canSound = await page.evaluate(async () => {
    const probe = new AudioContext();
    await Promise.race([probe.resume(), new Promise((ok) => setTimeout(ok, 2000))]);
    const running = probe.state === 'running';
    probe.close();
    return running;
  });
  if (canSound) check(await page.evaluate(() => wendoPage.audio.state()) === 'running', 'the first tap starts the sound');
  else console.log('this browser has no sound output here: whether the tap starts the sound is not checked');
  compare(await pixels(), rgba(path.join(refs, 'boats.png')), 'boat selection after tapping Play');

  await timeFrames('boat selection');

  check(await setting('isFirstTimeOnBoat') === 1, 'the first boat parade is remembered');
  await page.waitForFunction(() => (wendoPage.stats.syncs || 0) > 0, { timeout: 10000 });
  await open();
  check(await setting('isFirstTimeOnBoat') === 1 && await setting('FirstTimeLaunch') === 1,
        'the stored values survive a reload');

  await page.evaluate(() => navigator.serviceWorker.ready);
  console.log(`the first visit and its service worker fetched ${mib(served)} MiB in ${served.length} requests`);
  check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'a service worker controls the page');
  // The page leaves once its pictures are in: Firefox reports a download the next page cuts off
  // as an error of the page.
  await page.waitForFunction(() => wendoPage.restReady, { timeout: 30000 });
  main.close();
  const before = served.length;
  await open();
  await step(MENU_AT);
  compare(await pixels(), rgba(path.join(refs, 'menu.png')), 'main menu with the server gone');
  check(served.length === before, 'nothing reached the server while offline');
  // The pictures came after the splash had run (it ran in one go): the frames that decode them
  // ahead, one each, go by before the menu's own are timed.
  await page.waitForFunction(() => wendoPage.restReady, { timeout: 30000 });
  await page.evaluate(() => { for (let i = 0; i < 240; i++) wendoPage.step(1); });
  await timeFrames('the main menu');

  const exitShown = () => page.evaluate(() => document.getElementById('exit').classList.contains('shown'));
  await page.keyboard.press('Escape');
  await step(1);
  check(await exitShown() && await page.evaluate(() => document.activeElement.id === 'keep'),
        'the back key on the main menu asks before leaving, the dialog taking the focus');
  await page.keyboard.press('Escape');
  check(!await exitShown(), 'Escape closes the exit dialog');
  await page.keyboard.press('Escape');
  await step(1);
  await page.click('#keep');
  check(await page.evaluate(() => !document.getElementById('exit').classList.contains('shown') && wendoPage.running),
        '"Keep playing" goes back to the game');
  await page.keyboard.press('Escape');
  await step(1);
  await page.click('#quit');
  check(await page.evaluate(() => document.getElementById('goodbye').classList.contains('shown') && !wendoPage.running),
        '"Quit" ends on the goodbye screen');
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.click('#again')]);
  await page.waitForFunction(() => window.wendoPage && wendoPage.running, { timeout: 30000 });
  check(true, 'a tap on the goodbye screen starts the game again');

  await checkUpdate();

  // As a player opens it: the game runs on the browser's animation frames.
  await page.goto(origin + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.wendoPage && wendoPage.stats.frames >= 60, { timeout: 30000 });
  const live = await page.evaluate(() => ({ first: wendoPage.stats.firstFrameMs, ms: wendoPage.stats.frameMs }));
  console.log(`played from the service worker: first frame after ${live.first.toFixed(0)} ms, ` +
              `page frame median ${median(live.ms).toFixed(2)} ms over the first ${live.ms.length} frames`);
  // The main menu as it plays on its own: most of each frame stays as it was.
  await page.waitForFunction((t) => performance.now() > wendoPage.stats.firstFrameMs + t, { timeout: 30000 },
                             (MENU_AT / 60) * 1000 + 2000);
  const menuStart = await page.evaluate(() => wendoPage.stats.frames);
  await new Promise((ok) => setTimeout(ok, 4000));
  const menu = await page.evaluate((from) => {
    const { frames, frameMs } = wendoPage.stats;
    return frameMs.slice(frameMs.length - Math.min(frames - from, frameMs.length));
  }, menuStart);
  console.log(`played live, the main menu: page frame median ${median(menu).toFixed(2)} ms over ${menu.length} frames in 4 s`);

  check(foreign.length === 0, 'no request left the game\'s own address' + (foreign.length ? ': ' + foreign.join(' ') : ''));
  const missing = served.filter((s) => s.status === 404).map((s) => s.path);
  check(missing.length === 0, 'every file the page asked for exists' + (missing.length ? ': ' + missing.join(' ') : ''));
  exitCode = failures === 0 ? 0 : 1;
} catch (e) {
  console.log('FAIL ' + (e && e.stack || e));
} finally {
  await browser.close();
  main.close();
}
process.exit(exitCode);
