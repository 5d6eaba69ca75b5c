// Plays the web build in headless Chromium, as a phone would: the page boots to tap-to-start,
// a tap starts the run, a held finger lays eggs, the bot wins level 1, after a reload and a
// browser restart the stored level is still 2, as it is after a reload that follows the win
// within 100 ms, and a shared level's link opens that level. Screenshots go to the output folder.
//
//   node browser-test.mjs [SITE_DIR] [OUT_DIR]
//     SITE_DIR  the built page (default: ../../build-web/site)
//     OUT_DIR   screenshots and figures (default: ../../build-web/test-out)
//   CHROMIUM=/path/to/chromium overrides /usr/bin/chromium.
//   VANTREL_DESKTOP=/path/to/vantrel: the desktop build whose levels the page must match
//     (default: ../../build/vantrel, when it is there).
//
// Every wait is bounded; the whole test stops after five minutes. Exit status 0 when every
// check passed, 1 otherwise.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync }
  from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const siteDir = resolve(process.argv[2] ?? join(here, '../../build-web/site'));
const outDir = resolve(process.argv[3] ?? join(here, '../../build-web/test-out'));
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const desktop = process.env.VANTREL_DESKTOP ?? join(here, '../../build/vantrel');
const viewport = { width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

const watchdog = setTimeout(() => fail('the whole test took longer than 5 minutes'), 300_000);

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
  '.data': 'application/octet-stream' };
function serve(dir) {
  const server = createServer((req, res) => {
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
  for (const f of ['index.html', 'vantrel.js', 'vantrel.wasm', 'vantrel.data'])
    figures[`${f} gzipped bytes`] = gzipSync(readFileSync(join(siteDir, f)), { level: 9 }).length;
  figures['download gzipped MB'] =
    Object.values(figures).reduce((a, b) => a + b, 0) / 1048576;

  const server = await serve(siteDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'vantrel-browser-'));
  let browser = await launch(profile);
  try {
    let tab = await openPage(browser);
    const { page } = tab;
    const centre = { x: viewport.width / 2, y: viewport.height / 2 };

    // A new player: the first level, ready to start.
    let { d, ms } = await loadToReady(tab, `${base}?seed=1`);
    figures['navigation to tap-to-start ms'] = ms;
    check(d.store.vantrel_levelno === 1, 'a new player starts on level 1');
    check(d.texts.TapHintTxt === 'TAP TO START', 'the page shows "TAP TO START"');
    checkSameLevel(d, 1, { texts: true });
    await shot(page, 'ready.png');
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
    await waitForSaved(page);
    await shot(page, 'win.png');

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

    // A phone's screen: the canvas takes the whole page at the screen's own pixel density, the
    // game letterboxes itself inside it, and a touch in the middle still starts the run.
    const phone = await openPage(browser);
    await phone.page.setViewport({ ...viewport, width: 390, height: 844, deviceScaleFactor: 3 });
    ({ d } = await loadToReady(phone, base));
    const canvas = await phone.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvas[0] === 1170 && canvas[1] === 2532,
      `on a 390 x 844 screen at 3x the canvas has 1170 x 2532 pixels (${canvas.join(' x ')})`);
    await shot(phone.page, 'phone.png');
    await phone.page.touchscreen.tap(195, 422);
    d = await waitForState(phone.page, 'running', 5_000);
    check(d.controllers.UIHandler.isplay === true, 'a tap on the phone-sized page starts the run');
    await phone.page.close();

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
