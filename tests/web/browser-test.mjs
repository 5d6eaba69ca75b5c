// Plays the web build in headless Chromium, as a phone would: the page boots to tap-to-start,
// a tap starts the run, a held finger lays eggs, the bot wins level 1 (the ground under the home
// drawn as the desktop window draws it), and after a reload and a browser restart the stored
// level is still 2, as it is after a reload that follows the win within 100 ms. A shared
// level's link opens that level. The page is installable, starts and plays offline, and a new
// build takes over at the next launch with the stored level kept. On phones of three shapes the
// world fills the screen; turned on its side the run waits under a card; a hidden page pauses
// the game. Screenshots and figures (download size, time to tap-to-start, frames a second, CPU a
// frame across the browser's processes, dropped frames) go to the output folder.
//
//   node browser-test.mjs [SITE_DIR] [OUT_DIR]
//     SITE_DIR  the built page (default: ../../build-web/site)
//     OUT_DIR   screenshots and figures (default: ../../build-web/test-out)
//   CHROMIUM=/path/to/chromium overrides /usr/bin/chromium.
//   VANTREL_DESKTOP=/path/to/vantrel: the desktop build whose levels the page must match, and
//     whose window (under xvfb-run, when there is one) the end of level 1 must look like
//     (default: ../../build/vantrel, when it is there).
//
// Every wait is bounded; the whole test stops after eight minutes. Exit status 0 when every
// check passed, 1 otherwise.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { cpSync, existsSync, mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync,
  writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync, inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const siteDir = resolve(process.argv[2] ?? join(here, '../../build-web/site'));
const outDir = resolve(process.argv[3] ?? join(here, '../../build-web/test-out'));
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const desktop = process.env.VANTREL_DESKTOP ?? join(here, '../../build/vantrel');
const viewport = { width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

const watchdog = setTimeout(() => fail('the whole test took longer than 8 minutes'), 480_000);

function fail(message) {
  console.error(`browser-test: FAIL: ${message}`);
  process.exit(1);
}
function note(message) {
  console.log(`browser-test: ${message}`);
}
function check(ok, message) {
  if (!ok) throw new Error(message);
  note(`ok: ${message}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the page, served from 127.0.0.1 only ------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png' };
// site.dir may change between loads: a new build put up on the same address.
function serve(site) {
  const server = createServer((req, res) => {
    const dir = site.dir;
    const path = normalize(join(dir, decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    const file = path.endsWith(sep) ? join(path, 'index.html') : path;
    if (!file.startsWith(dir + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

// --- the browser -------------------------------------------------------------------------
async function launch(profile) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    protocolTimeout: 60_000,
    args: ['--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--mute-audio',
      '--autoplay-policy=user-gesture-required', '--no-first-run', '--no-default-browser-check'],
  });
}

// A page whose console lines are kept, so a wait can look for the game's own lines.
async function openPage(browser) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  return { page, lines };
}

async function waitFor(what, ms, probe) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
    await sleep(25);
  }
}

async function dump(page) {
  const text = await page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun
    ? Module.ccall('vantrel_state_dump', 'string') : '{}'));
  return JSON.parse(text);
}

async function waitForState(page, state, ms) {
  return waitFor(`the game's state "${state}"`, ms, async () => {
    const d = await dump(page);
    return d.state === state ? d : null;
  });
}

// Loads the page and waits for tap-to-start; the load is tried a second time when the first
// does not get there. Returns the dump and the milliseconds from navigation to tap-to-start.
async function loadToReady(tab, url) {
  for (let attempt = 1; ; ++attempt) {
    try {
      tab.lines.length = 0;
      const start = Date.now();
      await tab.page.goto(url, { waitUntil: 'load', timeout: 30_000 });
      await waitFor('the game\'s first log line', 20_000, () => tab.lines.length > 0);
      const d = await waitForState(tab.page, 'ready', 20_000);
      return { d, ms: Date.now() - start };
    } catch (e) {
      note(`loading ${url} failed (attempt ${attempt}): ${e.message}`);
      note(`console: ${tab.lines.slice(-10).join(' | ')}`);
      if (attempt === 2) throw e;
    }
  }
}

// The level as built: every block, perfect marker and finish, by name and place. These stand
// still before the run starts, so the page and the desktop build must agree on them exactly.
function layout(d) {
  return d.objects.filter((o) => ['Block', 'BottomBlock', 'TopBlock', 'TopCover', 'HardBlock',
    'Spike', 'Perfect', 'Finish'].includes(o.tag))
    .map((o) => `${o.tag} ${o.name} ${o.x.toFixed(3)} ${o.y.toFixed(3)}`).sort();
}

// The desktop build's dump at tap-to-start of the given stored level (and options), or null
// without one.
function desktopReady(level, options = []) {
  if (!existsSync(desktop)) return null;
  const dir = mkdtempSync(join(tmpdir(), 'vantrel-desktop-'));
  try {
    const run = (args) => execFileSync(desktop, [...args, '--data-dir', dir],
      { timeout: 60_000, stdio: ['ignore', 'ignore', 'inherit'] });
    run(['store', 'set', 'vantrel_levelno', 'int', String(level)]);
    run(['--headless', '--seed', '1', '--until', 'ready', ...options, '--dump',
      join(dir, 'dump.json')]);
    return JSON.parse(readFileSync(join(dir, 'dump.json'), 'utf8'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Texts are compared only on a new player's first level: later ones show the progress stored.
function checkSameLevel(d, level, { texts }) {
  const want = desktopReady(level);
  if (!want) {
    note(`no desktop build at ${desktop}: level ${level} not compared with it`);
    return;
  }
  const got = layout(d);
  check(got.length > 0 && JSON.stringify(got) === JSON.stringify(layout(want)),
    `level ${level} has the desktop build's ${got.length} blocks and markers, in the same places`);
  if (!texts) return;
  const differ = Object.keys({ ...d.texts, ...want.texts })
    .filter((k) => d.texts[k] !== want.texts[k])
    .map((k) => `${k}: ${d.texts[k]} vs ${want.texts[k]}`);
  check(differ.length === 0,
    `level ${level} shows the desktop build's texts (${differ.join(', ') || 'all alike'})`);
}

const eggs = (d) => d.objects.filter((o) => o.tag === 'Egg' && o.active).length;

async function waitForSaved(page) {
  await waitFor('the store saved to IndexedDB', 10_000, () =>
    page.evaluate(() => Module.vantrelSaveIdle()));
}

async function shot(page, name) {
  const path = join(outDir, name);
  await page.screenshot({ path });
  note(`screenshot ${path}`);
  return readFileSync(path);
}

// A PNG's pixels (8 bits a channel, not interlaced: what Chromium and the game write), decoded
// here rather than in a page of the browser: a page in front hides the game's, which pauses.
function decodePng(png) {
  const chunks = [];
  let width = 0, height = 0, channels = 0;
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colourType = body[9], interlace = body[12];
      channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[colourType];
      if (depth !== 8 || !channels || interlace !== 0) throw new Error('an unexpected PNG');
    } else if (type === 'IDAT') {
      chunks.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0, b = up[i];
      const c = i >= channels ? up[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[i] = (line[i] + predictor) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// Rows of a PNG (a negative row counts from the bottom), each as its mean colour and the share
// of its pixels that are pure black (a bar).
function rowsOf(png, ys) {
  const { width, height, channels, pixels } = decodePng(png);
  return ys.map((y) => {
    const row = Math.max(0, Math.min(height - 1, y < 0 ? height + y : y));
    let r = 0, g = 0, b = 0, black = 0;
    for (let x = 0; x < width; ++x) {
      const i = (row * width + x) * channels;
      const [pr, pg, pb] = channels >= 3 ? [pixels[i], pixels[i + 1], pixels[i + 2]]
        : [pixels[i], pixels[i], pixels[i]];
      r += pr; g += pg; b += pb;
      if (pr + pg + pb === 0) ++black;
    }
    return { r: r / width, g: g / width, b: b / width, black: black / width };
  });
}

// The mean colour of the band of rows [y0, y1) of a PNG.
function bandOf(png, y0, y1) {
  const rows = rowsOf(png, Array.from({ length: y1 - y0 }, (_, i) => y0 + i));
  const mean = (k) => rows.reduce((a, r) => a + r[k], 0) / rows.length;
  return { r: mean('r'), g: mean('g'), b: mean('b') };
}
const earthy = (c) => c.r > 70 && c.r > c.g + 15 && c.g > c.b;
const colour = (c) => `(${Math.round(c.r)}, ${Math.round(c.g)}, ${Math.round(c.b)})`;

// The desktop window's frame `after` frames past the bot's win of level 1, as a PNG, or null
// without a desktop build or a virtual display to open its window on.
function desktopWinFrame(after) {
  if (!existsSync(desktop) || !existsSync('/usr/bin/xvfb-run')) return null;
  const dir = mkdtempSync(join(tmpdir(), 'vantrel-window-'));
  try {
    const args = ['--seed', '1', '--autoplay', '--data-dir', dir];
    execFileSync(desktop, [...args, '--headless', '--until', 'win', '--dump', join(dir, 'win.json')],
      { timeout: 60_000, stdio: 'ignore' });
    const frame = JSON.parse(readFileSync(join(dir, 'win.json'), 'utf8')).frame + after;
    rmSync(join(dir, 'store.db'), { force: true });
    execFileSync('/usr/bin/xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', desktop, ...args,
      '--frames', String(frame), '--capture', join(dir, 'win.png')],
    { timeout: 120_000, stdio: 'ignore' });
    return readFileSync(join(dir, 'win.png'));
  } catch (e) {
    note(`the desktop window could not be captured: ${e.message}`);
    return null;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// CPU time of the browser and every process under it, in ms (the kernel's 100 Hz ticks).
function browserCpuMs(rootPid) {
  const procs = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      procs.set(Number(d), { parent: Number(f[1]), ticks: Number(f[11]) + Number(f[12]) });
    } catch {
      // gone meanwhile
    }
  }
  let ticks = 0;
  const todo = [rootPid];
  while (todo.length) {
    const pid = todo.pop();
    ticks += procs.get(pid)?.ticks ?? 0;
    for (const [child, p] of procs) if (p.parent === pid) todo.push(child);
  }
  return ticks * 10;
}

// Over `ms` of the page: display frames, those dropped (a display frame of 60 a second with no
// new picture), the game's frames a second, and the CPU a display frame across the browser.
async function measurePage(browser, page, ms) {
  const pid = browser.process()?.pid;
  const cpu0 = pid ? browserCpuMs(pid) : 0;
  const m = await page.evaluate(async (span) => {
    const gameFrame = () => JSON.parse(Module.ccall('vantrel_state_dump', 'string')).frame;
    const f0 = gameFrame();
    let frames = 0, dropped = 0, last = performance.now();
    const t0 = last;
    await new Promise((done) => {
      const step = (t) => {
        dropped += Math.max(0, Math.round((t - last) / (1000 / 60)) - 1);
        last = t;
        ++frames;
        if (t - t0 < span) requestAnimationFrame(step);
        else done();
      };
      requestAnimationFrame(step);
    });
    const seconds = (last - t0) / 1000;
    return { frames, dropped, seconds, fps: (gameFrame() - f0) / seconds };
  }, ms);
  const cpu = pid ? browserCpuMs(pid) - cpu0 : NaN;
  return { ...m, cpuMsPerFrame: cpu / m.frames };
}

// A win is saved the moment it is stored: a page reloaded 0, 16, 50 or 100 ms after the frame
// of the win (timed in the page, so no round trip to the test adds to it) still has the level
// it raised. Each try is a new player in a context of its own. Returns the table of reloads.
async function reloadsRightAfterAWin(browser, base) {
  const delays = [0, 16, 50, 100];
  const table = {};
  for (const round of [1, 2]) {
    for (const delay of delays) {
      const context = await browser.createBrowserContext();
      try {
        const tab = await openPage(context);
        await loadToReady(tab, `${base}?seed=${round}&autoplay=1`);
        const reloaded = tab.page.waitForNavigation({ timeout: 120_000 });
        await tab.page.evaluate((delay) => {
          const watch = () => {
            if (!Module.ccall('vantrel_state_dump', 'string').includes('"vantrel_levelno":2')) {
              requestAnimationFrame(watch);
            } else if (delay === 0) {
              location.reload();
            } else {
              setTimeout(() => location.reload(), delay);
            }
          };
          requestAnimationFrame(watch);
        }, delay);
        await reloaded;
        const d = await waitForState(tab.page, 'ready', 20_000);
        const kept = d.store.vantrel_levelno === 2;
        table[`${delay} ms`] = [...(table[`${delay} ms`] ?? []), kept ? 'kept' : 'lost'];
        check(kept, `a reload ${delay} ms after winning level 1 keeps level 2 (round ${round})`);
      } finally {
        await context.close();
      }
    }
  }
  return table;
}

// --- the checks ----------------------------------------------------------------------------
async function main() {
  statSync(join(siteDir, 'index.html'));
  mkdirSync(outDir, { recursive: true });
  const figures = {};
  for (const f of readdirSync(siteDir).sort())
    figures[`${f} gzipped bytes`] = gzipSync(readFileSync(join(siteDir, f)), { level: 9 }).length;
  figures['download gzipped MB'] =
    Object.values(figures).reduce((a, b) => a + b, 0) / 1048576;

  const site = { dir: siteDir };
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'vantrel-browser-'));
  let browser = await launch(profile);
  try {
    let tab = await openPage(browser);
    const { page } = tab;
    const centre = { x: viewport.width / 2, y: viewport.height / 2 };
    // What the page asks of the phone: vibration pulses and the screen kept awake.
    await page.evaluateOnNewDocument(() => {
      window.vantrelAsked = { vibrate: 0, wakeLock: 0 };
      const vibrate = navigator.vibrate?.bind(navigator);
      navigator.vibrate = (ms) => { ++window.vantrelAsked.vibrate; return vibrate ? vibrate(ms) : false; };
      if (navigator.wakeLock) {
        const request = navigator.wakeLock.request.bind(navigator.wakeLock);
        navigator.wakeLock.request = (type) => { ++window.vantrelAsked.wakeLock; return request(type); };
      }
    });

    // A new player: the first level, ready to start.
    let { d, ms } = await loadToReady(tab, `${base}?seed=1`);
    figures['navigation to tap-to-start ms'] = ms;
    check(d.store.vantrel_levelno === 1, 'a new player starts on level 1');
    check(d.texts.TapHintTxt === 'TAP TO START', 'the page shows "TAP TO START"');
    checkSameLevel(d, 1, { texts: true });
    await shot(page, 'ready.png');

    // Installable: Chromium's own check, once the offline copy is in place.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await page.target().createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    figures['installability errors'] = installabilityErrors.map((e) => e.errorId);
    check(installabilityErrors.length === 0,
      `Chromium finds the page installable (${JSON.stringify(installabilityErrors)})`);
    // A phone's browser holds the sound until the first touch; headless Chromium may not, so
    // the test holds it the same way before touching the page for the first time.
    const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    await page.evaluate(() => Module.SDL2?.audioContext?.suspend());
    check(await audio() === 'suspended', 'the sound is held before the first touch');

    // A tap starts the run and the sound; a held finger lays eggs under the bird.
    await page.touchscreen.tap(centre.x, centre.y);
    d = await waitForState(page, 'running', 5_000);
    check(d.controllers.UIHandler.isplay === true, 'a tap starts the run');
    await waitFor('the sound to start', 5_000, async () => await audio() === 'running');
    note('ok: the first touch starts the sound');
    const before = await dump(page);
    await page.touchscreen.touchStart(centre.x, centre.y);
    await sleep(1_000);
    const held = await dump(page);
    await shot(page, 'holding.png');
    await page.touchscreen.touchEnd();
    check(eggs(held) >= 3, `holding the finger 1 s laid eggs (${eggs(held)} in the stack)`);
    const birdStart = before.objects.find((o) => o.tag === 'Bird');
    const birdHeld = held.objects.find((o) => o.tag === 'Bird');
    check(birdHeld && birdStart && birdHeld.y > birdStart.y + 1,
      `the bird rode up the stack (y ${birdStart?.y} -> ${birdHeld?.y})`);

    // The bot wins level 1; the raised level is saved to the browser's store.
    ({ d } = await loadToReady(tab, `${base}?seed=1&autoplay=1`));
    await waitForState(page, 'running', 10_000);
    figures['frames a second in the page'] = await page.evaluate(async () => {
      const frame = () => JSON.parse(Module.ccall('vantrel_state_dump', 'string')).frame;
      const [f0, t0] = [frame(), performance.now()];
      await new Promise((r) => setTimeout(r, 2000));
      return (frame() - f0) / ((performance.now() - t0) / 1000);
    });
    d = await waitForState(page, 'win', 90_000);
    check(d.store.vantrel_levelno === 2, 'winning level 1 stores level 2');
    const asked = await page.evaluate(() => window.vantrelAsked);
    check(asked.vibrate > 0, `the run's pulses went to the browser's vibration (${asked.vibrate})`);
    if (await page.evaluate(() => 'wakeLock' in navigator)) {
      check(asked.wakeLock > 0, `the run asked to keep the screen awake (${asked.wakeLock} times)`);
      check(!(await page.evaluate(() => Module.vantrelAwake())), 'after the win the screen may sleep');
    }
    await waitForSaved(page);
    // The end of level 1 under the win screen, the camera closed in on the home: the ground
    // under it is drawn, as in the desktop window. (The win screen shows 3 s after the win and
    // stays; the desktop window gets 400 frames, the page 4 s of game time.)
    await waitFor('the win screen', 20_000, async () => (await dump(page)).gameTime >= d.gameTime + 4);
    const winPng = await shot(page, 'win.png');
    const ground = bandOf(winPng, 720, 850);
    const windowPng = desktopWinFrame(400);
    if (windowPng) {
      writeFileSync(join(outDir, 'win-desktop-window.png'), windowPng);
      const want = bandOf(windowPng, 720, 850);
      check(earthy(want) && earthy(ground) && Math.abs(ground.r - want.r) < 40 &&
        Math.abs(ground.g - want.g) < 40 && Math.abs(ground.b - want.b) < 40,
      `the end of level 1 shows the ground under the home as the desktop window does (${colour(ground)} vs ${colour(want)})`);
    } else {
      note('no desktop window to compare the end of level 1 with');
      check(earthy(ground), `the end of level 1 shows the ground under the home ${colour(ground)}`);
    }

    // A reload keeps it; a mouse click starts the run as a touch does.
    ({ d } = await loadToReady(tab, base));
    check(d.store.vantrel_levelno === 2, 'after a reload the stored level is still 2');
    check(d.texts.MainLevelTxt === 'Level 2', 'the page shows "Level 2"');
    checkSameLevel(d, 2, { texts: false });
    await page.mouse.click(centre.x, centre.y);
    d = await waitForState(page, 'running', 5_000);
    check(d.controllers.UIHandler.isplay === true, 'a mouse click starts the run');
    await waitForSaved(page);
    await shot(page, 'reloaded.png');

    // A shared link opens the level it names, outside the progression, with the desktop build's
    // lands; the win screen's SHARE hands the page a link that opens it again. A link that names
    // no level says so on a card, and the player's own level is played.
    const code = '13;8,15,16,21,22,27,30,33,34,38';
    ({ d } = await loadToReady(tab, `${base}?seed=5&autoplay=1&level=${encodeURIComponent(code)}`));
    check(d.controllers.SessionHandler.challengeCode === code &&
      d.controllers.LevelHandler2.levelno === 13 && d.texts.MainLevelTxt === 'Challenge',
      'a shared link opens the level');
    const want = desktopReady(2, ['--level-code', code]);
    if (want) check(JSON.stringify(layout(d)) === JSON.stringify(layout(want)),
      'the shared level has the desktop build\'s blocks and markers for its code');
    await page.evaluate(() => Object.defineProperty(navigator, 'share', {
      configurable: true,
      value: (data) => { window.vantrelSharedLink = data.url; return Promise.resolve(); },
    }));
    d = await waitForState(page, 'win', 120_000);
    check(d.store.vantrel_levelno === 2 && d.store.vantrel_levelcodex === '0;0',
      'winning the shared level leaves the stored level and level code as they were');
    await waitFor('the SHARE button', 10_000, async () =>
      (await dump(page)).objects.some((o) => o.name === 'ShareBtn' && o.active));
    await shot(page, 'share.png');
    // The button stands under the win card: canvas (540, 790) from the bottom-left.
    await page.touchscreen.tap(viewport.width * 540 / 1080, viewport.height * (1 - 790 / 1920));
    const link = await waitFor('the shared link', 5_000,
      () => page.evaluate(() => window.vantrelSharedLink));
    check(new URL(link).searchParams.get('level') === code && new URL(link).origin + '/' === base,
      `SHARE offers a link to this page with the level's code (${link})`);
    // Without a share sheet the link goes to the clipboard.
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'share', { configurable: true, value: undefined });
      Object.defineProperty(navigator, 'clipboard', { configurable: true, value: {
        writeText: (text) => { window.vantrelCopiedLink = text; return Promise.resolve(); } } });
    });
    await page.touchscreen.tap(viewport.width * 540 / 1080, viewport.height * (1 - 790 / 1920));
    check(await waitFor('the copied link', 5_000,
      () => page.evaluate(() => window.vantrelCopiedLink)) === link,
      'without a share sheet SHARE copies the link');
    ({ d } = await loadToReady(tab, link));
    check(d.controllers.SessionHandler.challengeCode === code, 'the shared link opens the level');
    ({ d } = await loadToReady(tab, `${base}?level=${encodeURIComponent('40;8,73')}`));
    check(d.controllers.SessionHandler.challengeCode === '' &&
      d.objects.some((o) => o.name === 'LinkCard' && o.active) &&
      d.controllers.LevelHandler2.levelno === 2, 'a link with a bad code is refused on a card');
    await shot(page, 'bad-link.png');

    // Phones of today's shapes at a pixel ratio of 3: the world fills the screen (its top and
    // bottom rows are the game's, not bars), the canvas keeps at most 0.65 megapixels, and a
    // touch in the middle still starts the run. On the first the bot plays, for the page's cost
    // while a run goes on, the sideways card and the hidden page.
    for (const [w, h, bot] of [[390, 844, true], [412, 915, false], [360, 800, false]]) {
      const phone = await openPage(browser);
      await phone.page.bringToFront();  // in front: a page behind another is hidden, and pauses
      await phone.page.setViewport({ ...viewport, width: w, height: h, deviceScaleFactor: 3 });
      ({ d } = await loadToReady(phone, `${base}?seed=1${bot ? '&autoplay=1' : ''}`));
      check(d.controllers.PauseMenu?.paused === false, `the ${w} x ${h} page in front is not paused`);
      const canvas = await phone.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      check(canvas[0] * canvas[1] <= 650_000 && canvas[0] >= w && Math.abs(canvas[0] / canvas[1] - w / h) < 0.01,
        `on a ${w} x ${h} screen at 3x the canvas has ${canvas.join(' x ')} pixels, the screen's shape`);
      const png = await shot(phone.page, `phone-${w}x${h}.png`);
      const [top, bottom] = rowsOf(png, [0, -1]);
      check(top.black < 0.5 && bottom.black < 0.5,
        `on ${w} x ${h} the top and bottom rows are the game's, not bars (${colour(top)}, ${colour(bottom)} black ${top.black.toFixed(2)}, ${bottom.black.toFixed(2)})`);
      if (!bot) {
        figures[`frames a second at ${w}x${h}`] = (await measurePage(browser, phone.page, 2_000)).fps;
        await phone.page.touchscreen.tap(w / 2, h / 2);
        d = await waitForState(phone.page, 'running', 5_000);
        check(d.controllers.UIHandler.isplay === true, `a tap on the ${w} x ${h} page starts the run`);
        await phone.page.close();
        continue;
      }
      // The page's cost while the bot's run goes on.
      await waitForState(phone.page, 'running', 10_000);
      const run = await measurePage(browser, phone.page, 5_000);
      figures[`frames a second at ${w}x${h}`] = run.fps;
      figures['CPU ms a frame across the browser at 390x844x3'] = run.cpuMsPerFrame;
      figures['dropped frames in 5 s at 390x844x3'] = run.dropped;
      await shot(phone.page, 'phone-run.png');

      // Turned on its side, the run waits under a card; turned back, it goes on.
      await phone.page.setViewport({ ...viewport, width: h, height: w, deviceScaleFactor: 3 });
      await waitFor('the turn-your-phone card', 5_000, () =>
        phone.page.evaluate(() => document.body.classList.contains('turned')));
      await sleep(300);
      const heldAt = await dump(phone.page);
      await shot(phone.page, 'phone-turned.png');
      await sleep(700);
      const held = await dump(phone.page);
      check(held.frame === heldAt.frame && heldAt.state === 'running' && held.state === 'running',
        `turned on its side the run waits under a card (frame ${heldAt.frame} -> ${held.frame}, ${held.state})`);
      await phone.page.setViewport({ ...viewport, width: w, height: h, deviceScaleFactor: 3 });
      await waitFor('the run to go on', 5_000, async () => (await dump(phone.page)).frame > heldAt.frame + 10);
      check(!(await phone.page.evaluate(() => document.body.classList.contains('turned'))),
        'turned back the run goes on');

      // Another tab in front hides the page: the game pauses under its card (the bot's next
      // press goes on at once: the game's own log line says it paused).
      phone.lines.length = 0;
      const other = await browser.newPage();
      await other.bringToFront();
      await waitFor('the page hidden', 5_000, () =>
        phone.page.evaluate(() => document.visibilityState === 'hidden'));
      await sleep(300);
      await phone.page.bringToFront();
      await waitFor('the game paused', 5_000, () => phone.lines.includes('paused'));
      note('ok: a hidden page pauses the game');
      await other.close();
      await phone.page.close();
    }

    // Offline, a second visit starts from the worker's copy and plays.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    ({ d } = await loadToReady(tab, base));
    check(d.store.vantrel_levelno === 2, 'offline, the page starts from its copy with the stored level');
    await page.touchscreen.tap(centre.x, centre.y);
    d = await waitForState(page, 'running', 5_000);
    check(d.controllers.UIHandler.isplay === true, 'offline, a tap starts the run');
    await shot(page, 'offline.png');
    await page.setOfflineMode(false);
    await waitForSaved(page);

    // A new build on the same address: it waits while the page of the old one is open, and at
    // the next launch it takes over with a cache of its own; the stored level stays.
    const oldCaches = await page.evaluate(() => caches.keys());
    const next = mkdtempSync(join(tmpdir(), 'vantrel-next-'));
    cpSync(siteDir, next, { recursive: true });
    const worker = readFileSync(join(next, 'sw.js'), 'utf8');
    const build = /const BUILD = '([^']+)'/.exec(worker)?.[1];
    writeFileSync(join(next, 'sw.js'), worker.replace(`'${build}'`, `'${build}next'`));
    site.dir = next;
    await loadToReady(tab, base);
    // The browser looks for a new build when it sees fit; the test has it look now.
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await waitFor('the new build waiting', 20_000, () => page.evaluate(async () =>
      (await navigator.serviceWorker.getRegistration())?.waiting != null));
    await page.close();
    tab = await openPage(browser);
    ({ d } = await loadToReady(tab, base));
    const newCaches = await tab.page.evaluate(() => caches.keys());
    check(JSON.stringify(oldCaches) === JSON.stringify([`vantrel-${build}`]) &&
      JSON.stringify(newCaches) === JSON.stringify([`vantrel-${build}next`]),
    `at the next launch the new build took over (${oldCaches} -> ${newCaches})`);
    check(d.store.vantrel_levelno === 2, 'after the update the stored level is still 2');
    site.dir = siteDir;
    rmSync(next, { recursive: true, force: true });

    figures['reloads after a win'] = await reloadsRightAfterAWin(browser, base);

    // A closed and restarted browser keeps the stored level too.
    await browser.close();
    browser = await launch(profile);
    tab = await openPage(browser);
    ({ d } = await loadToReady(tab, base));
    check(d.store.vantrel_levelno === 2, 'after a browser restart the stored level is still 2');

    const errors = tab.lines.filter((l) => /pageerror|abort|exception/i.test(l));
    check(errors.length === 0, `no script errors (${errors.join(' | ')})`);
  } finally {
    await browser.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  for (const [k, v] of Object.entries(figures))
    note(`${k}: ${typeof v === 'number' && !Number.isInteger(v) ? v.toFixed(2)
      : typeof v === 'object' ? JSON.stringify(v) : v}`);
  note('PASS');
}

main().then(() => {
  clearTimeout(watchdog);
  process.exit(0);
}, (e) => fail(e.message));
