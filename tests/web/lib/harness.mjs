// What the browser tests share: the page served on loopback, one of the three
// engines (lib/engines.mjs) driven through one puppeteer-like Page, the canvas
// read back as colour indexes, and the replay tool's screens of the same script
// for comparison.
//
// Environment: ZORVATIKA_SITE (the built site folder), ZORVATIKA_REPLAY (the
// replay tool), ZORVATIKA_ENGINE (chromium, firefox or webkit), CHROMIUM and
// FIREFOX (optional; else found on PATH).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchEngine, preparePage, engineName, unsupported, browserPid } from './engines.mjs';
import { startGroup, adoptGroup, owned, bounded } from './lifetimes.mjs';

export { engineName, unsupported, browserPid, engineVersion, CONTENT_PROCESS } from './engines.mjs';
export { test } from './retry.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..', '..');
export const siteDir = process.env.ZORVATIKA_SITE || path.join(root, 'build', 'web', 'site');
export const replayTool = process.env.ZORVATIKA_REPLAY || path.join(root, 'build', 'release', 'tools', 'zorvatika-replay');

export const WIDTH = 640;
export const HEIGHT = 480;

// The standard palette as the canvas shows it, 8-bit levels: index by colour.
const STANDARD = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0], [170, 170, 170],
  [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255], [255, 255, 85],
  [255, 255, 255]];
export const COLOR = { black: 0, blue: 1, green: 2, red: 4, lightGrey: 7, darkGrey: 8, lightBlue: 9, lightCyan: 11,
  lightRed: 12, yellow: 14, white: 15 };

// A browser owned as lib/lifetimes.mjs says: closed, and its processes ended,
// with the test or file that launched it. close() may be called again.
export async function launchBrowser() {
  const browser = await launchEngine();
  const close = browser.close.bind(browser);
  // A puppeteer browser runs in a group of its own; WebKit's driver and display
  // are started (and owned) in lib/webkit.mjs.
  const endGroup = engineName === 'webkit' ? async () => {} : adoptGroup(engineName, browserPid(browser));
  browser.close = owned(async () => {
    try {
      await bounded(close(), 30000, `closing ${engineName}`);
    } finally {
      await endGroup();
    }
  });
  return browser;
}

// The site on 127.0.0.1 at a free port, until stop() (or the end of its owner).
export async function serveSite(dir = siteDir) {
  const server = startGroup('site server', 'python3', [path.join(root, 'scripts', 'serve_site.py'), dir],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const line = text.split('\n')[0];
      if (text.includes('\n')) resolve(line.trim());
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
  // Its address is printed once it listens; it is ready once it answers, which
  // a loaded machine may delay: no test's first visit meets a closed port.
  await waitFor(`the site server at ${url} to answer`, async () => {
    if (server.exitCode !== null) throw new Error(`the server ended (${server.exitCode})`);
    try {
      return (await fetch(url, { signal: AbortSignal.timeout(5000) })).ok;
    } catch {
      return false;
    }
  }, 30000);
  return { url, stop: server.end };
}

// One browser and one served site for the tests of a file, started before the
// first and stopped after the last: `const session = browserSession(before, after)`,
// then `session.browser` and `session.url` inside the tests.
export function browserSession(before, after) {
  const session = { browser: null, site: null, get url() { return this.site.url; } };
  before(async () => {
    session.browser = await launchBrowser();
    session.site = await serveSite();
  });
  after(async () => {
    await session.browser?.close();
    await session.site?.stop();
  });
  return session;
}

// A page of the program, its console watched for errors.
// Options: the viewport's width and height, hasTouch for a touch screen.
export async function openPage(browser, url, { width = 1400, height = 1100, ...viewport } = {}) {
  const page = await browser.newPage();
  // A test that fails before it closes its page leaves none open.
  const close = page.close.bind(page);
  page.close = owned(() => bounded(close(), 30000, 'closing a page'));
  const problems = [];
  // Puppeteer names a console.warn 'warn' (older versions 'warning'). Chromium's
  // advice on repeated getImageData is about the tests' own reads of the canvas.
  page.on('console', (m) => {
    if (['error', 'warn', 'warning'].includes(m.type()) && !m.text().startsWith('Canvas2D: Multiple readback')) {
      problems.push(m.text());
    }
  });
  page.on('pageerror', (e) => problems.push(e.message));
  await preparePage(page, { width, height, ...viewport });
  await page.goto(url);
  await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 }).catch((e) => {
    throw browser.lostPage?.(new Error(`the page drew no first frame in 15 s (${e.message})`)) ?? e;
  });
  // Firefox's driver does not tell of a file the page failed to load; the page's own record does.
  if (engineName === 'firefox') {
    problems.push(...await page.evaluate(() => (window.zorvatikaProblems || [])
      .filter((p) => p.kind === 'resource').map((p) => p.text)));
  }
  return { page, problems };
}

// The program's memory (the wasm heap's size, in every engine) and the script
// heap after a collection, in bytes, where the engine tells it (CDP alone); else
// heap is null.
export async function pageMemory(page) {
  const wasm = await page.evaluate(() => HEAPU8.buffer.byteLength);
  if (unsupported('cdp')) return { wasm, heap: null };
  page.zorvatikaCdp ??= await page.createCDPSession().then(async (cdp) => {
    await cdp.send('Performance.enable');
    return cdp;
  });
  await page.zorvatikaCdp.send('HeapProfiler.collectGarbage');
  const { metrics } = await page.zorvatikaCdp.send('Performance.getMetrics');
  return { wasm, heap: metrics.find((m) => m.name === 'JSHeapUsedSize').value };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The canvas as colour indexes of the standard palette (-1 where a colour is
// not one of them, as during the shimmer).
// Colours compare by RGB alone: WebKit keeps alpha 0 in pixels the program
// never painted although the canvas is opaque.
export async function canvasIndexes(page) {
  return toIndexes(await canvasRgba(page));
}

// The canvas's RGBA bytes, carried out of the page as base64 (an array of
// numbers is slow through every driver and very slow through BiDi).
export async function canvasRgba(page) {
  const base64 = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Array.from(Buffer.from(base64, 'base64'));
}

function toIndexes(rgba) {
  const lookup = new Map(STANDARD.map(([r, g, b], i) => [(r << 16) | (g << 8) | b, i]));
  const out = new Int8Array(WIDTH * HEIGHT);
  for (let i = 0; i < out.length; ++i) {
    const key = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2];
    out[i] = lookup.has(key) ? lookup.get(key) : -1;
  }
  return out;
}

// A PNG of the replay tool as colour indexes, decoded by the browser itself.
export async function pngIndexes(page, file) {
  return toIndexes((await pngRgba(page, readFileSync(file))).data);
}

// Any PNG's pixels as { width, height, data: RGBA bytes }, decoded by the browser.
export async function pngRgba(page, bytes) {
  const data = Buffer.from(bytes).toString('base64');
  const decoded = await page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const pixels = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, data: btoa(text) };
  }, data);
  return { ...decoded, data: Array.from(Buffer.from(decoded.data, 'base64')) };
}

// Runs the replay tool on a script and gives the named shots as colour indexes;
// `lang` names the program's language (Lithuanian when null).
export async function replayShots(page, script, { seed = 1, clock = '12:00:00', shots = [], lang = null } = {}) {
  const work = mkdtempSync(path.join(tmpdir(), 'zorvatika-web-'));
  try {
    writeFileSync(path.join(work, 'script'), script);
    execFileSync(replayTool, ['--seed', String(seed), '--clock', clock, ...(lang ? ['--lang', lang] : []), '--out', work,
      path.join(work, 'script')]);
    const out = {};
    for (const name of shots) {
      const file = path.join(work, `${name}.png`);
      if (!existsSync(file)) throw new Error(`the replay made no ${name}.png`);
      out[name] = await pngIndexes(page, file);
    }
    return out;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// Pixels where two screens differ, inside a rectangle (corners inclusive),
// leaving out the pixels under an optional pointer at `pointer` = [x, y].
export function differences(a, b, { x1 = 0, y1 = 0, x2 = WIDTH - 1, y2 = HEIGHT - 1, pointer = null } = {}) {
  let n = 0;
  for (let y = y1; y <= y2; ++y) {
    for (let x = x1; x <= x2; ++x) {
      if (pointer && x >= pointer[0] && x < pointer[0] + 12 && y >= pointer[1] && y < pointer[1] + 19) continue;
      if (a[y * WIDTH + x] !== b[y * WIDTH + x]) ++n;
    }
  }
  return n;
}

export function count(screen, color, { x1 = 0, y1 = 0, x2 = WIDTH - 1, y2 = HEIGHT - 1 } = {}) {
  let n = 0;
  for (let y = y1; y <= y2; ++y) for (let x = x1; x <= x2; ++x) n += screen[y * WIDTH + x] === color;
  return n;
}

// Mouse and keys in screen pixels, through the canvas's place and scale.
export class Screen {
  constructor(page) { this.page = page; }

  async clientPoint(x, y) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('screen').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return [r.left + (x + 0.5) * r.width / WIDTH, r.top + (y + 0.5) * r.height / HEIGHT];
  }

  async move(x, y) {
    const [cx, cy] = await this.clientPoint(x, y);
    await this.page.mouse.move(cx, cy);
    await sleep(30);
  }

  async click(x, y, button = 'left') {
    await this.move(x, y);
    await this.page.mouse.down({ button });
    await sleep(40);
    await this.page.mouse.up({ button });
    await sleep(60);
  }

  // As the replay tool's drag: press, moves of at most 4 pixels, release.
  async drag(x1, y1, x2, y2) {
    await this.move(x1, y1);
    await this.page.mouse.down();
    await sleep(40);
    const steps = Math.max(1, Math.ceil(Math.max(Math.abs(x2 - x1), Math.abs(y2 - y1)) / 4));
    for (let i = 1; i <= steps; ++i) {
      const [cx, cy] = await this.clientPoint(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
      await this.page.mouse.move(cx, cy);
      await sleep(8);
    }
    await sleep(40);
    await this.page.mouse.up();
    await sleep(80);
  }

  async type(text) {
    for (const ch of text) {
      await this.page.keyboard.press(ch);
      await sleep(60);
    }
  }

  async key(name, modifiers = []) {
    for (const m of modifiers) await this.page.keyboard.down(m);
    await this.page.keyboard.press(name);
    for (const m of modifiers.reverse()) await this.page.keyboard.up(m);
    await sleep(60);
  }
}

// Opens a file on the page as the file chooser would.
export async function chooseFile(page, name, text) {
  await page.evaluate((name, text) => {
    const carrier = new DataTransfer();
    carrier.items.add(new File([text], name));
    const input = document.getElementById('open-file');
    input.files = carrier.files;
    input.dispatchEvent(new Event('change'));
  }, name, text);
}

// Waits until check() gives a true value, reading again every 50 ms.
export async function waitFor(what, check, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// Starts a build of 32767 passes that never settles: two vectors, the last as
// long as the element is wide but turned, so every pass turns each vector on.
// The pointer is left at (639, 479).
export async function startLongBuild(screen) {
  for (const d of [[73, 253, 173, 253], [73, 253, 73, 153]]) await screen.drag(...d);
  await screen.move(639, 479);
  await screen.type('my');
  await sleep(300);
  await screen.type('t32767');
  await screen.key('Enter');
  await sleep(300);
  await screen.type('mv');
}

// The Koch element of the replay checks, as drags and as replay lines.
export const KOCH_DRAGS = [[73, 253, 153, 253], [153, 253, 193, 193], [193, 193, 233, 253], [233, 253, 313, 253]];
export const KOCH_SCRIPT = KOCH_DRAGS.map((d) => `drag ${d.join(' ')}`).join('\n') + '\n';
