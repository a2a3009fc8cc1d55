// WebKitGTK through its W3C WebDriver (WebKitWebDriver, which opens MiniBrowser)
// on a private Xvfb display, wrapped in the small part of puppeteer's Browser and
// Page that the tests use, so that the same test files drive it. Each page is a
// WebDriver session of its own: one window, fresh storage.
import { createServer } from 'node:net';
import { readFileSync } from 'node:fs';
import { WebDriver, Capabilities } from 'selenium-webdriver';
import { Command } from 'selenium-webdriver/lib/command.js';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';
import { softType } from './soft_keyboard.mjs';
import { startGroup, descendants, currentOwner } from './lifetimes.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Puppeteer's key names as WebDriver's code points; characters go as they are.
const KEY_POINTS = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Pause: '\uE00B', Escape: '\uE00C', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016',
  Delete: '\uE017', Meta: '\uE03D',
};
for (let n = 1; n <= 12; ++n) KEY_POINTS[`F${n}`] = String.fromCharCode(0xE030 + n);
const keyPoint = (name) => {
  if (KEY_POINTS[name]) return KEY_POINTS[name];
  if ([...name].length === 1) return name;
  throw new Error(`no WebDriver key for ${name}`);
};
const BUTTONS = { left: 0, middle: 1, right: 2 };
const ANSWER_MS = 60000;
const SETTLE_MS = 10000;

// What the driver's processes were doing when it stopped answering, from /proc:
// a page that runs (R) differs from one that waits (S) or has gone.
function processStates(pid) {
  return [pid, ...descendants(pid)].map((p) => {
    try {
      const [, comm, state] = readFileSync(`/proc/${p}/stat`, 'utf8').match(/^\d+ \((.*)\) (\S)/s);
      // The program's own name: the kernel's is cut at 15 letters.
      const program = readFileSync(`/proc/${p}/cmdline`, 'utf8').split('\0')[0].split('/').pop();
      return `${program || comm} ${state}`;
    } catch {
      return `${p} gone`;
    }
  }).join(', ');
}

// An error that says the engine lost the page (it stopped answering, or crashed
// under it), not that the page did something wrong. The driver is not trusted
// after it (onLate).
function engineLost(error) {
  error.engineLost = true;
  return error;
}
const LOST = /Could not parse script result|page crash|session deleted|no such (session|window)/i;

function answered(promise, what, onLate = () => {}, driverPid = null) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => {
      const states = driverPid ? ` (${processStates(driverPid)})` : '';
      onLate();
      reject(engineLost(new Error(`WebKitWebDriver did not answer ${what} in ${ANSWER_MS / 1000} s${states}`)));
    }, ANSWER_MS);
  });
  const asked = Promise.resolve(promise).catch((e) => {
    if (!LOST.test(`${e?.name} ${e?.message}`)) throw e;
    onLate();
    throw engineLost(e);
  });
  return Promise.race([asked, late]).finally(() => clearTimeout(timer));
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An X server on the first free display, told back through -displayfd, large
// enough for the largest window the tests ask for (3840 x 2160 either way, with
// MiniBrowser's bar): the one lost page seen with its processes named came at
// a window taller than the old 2400 x 1800 display, with MiniBrowser gone.
function startXvfb() {
  const xvfb = startGroup('Xvfb', 'Xvfb', ['-displayfd', '3', '-screen', '0', '4096x4096x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ process: xvfb, display: `:${text.trim()}` });
    });
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
}

// Ready once it answers; on a loaded machine its start takes seconds, so the
// wait is bounded by time, not by a count of tries.
const DRIVER_START_MS = 30000;
async function waitForDriver(url, driver) {
  for (const until = Date.now() + DRIVER_START_MS; Date.now() < until;) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driver.exitCode})`);
    try {
      if ((await fetch(`${url}/status`, { signal: AbortSignal.timeout(5000) })).ok) return;
    } catch { /* not listening yet */ }
    await sleep(100);
  }
  throw new Error(`WebKitWebDriver did not answer within ${DRIVER_START_MS / 1000} s`);
}

// WebKitWebDriver on a display, listening on a free port, in a group owned by `by`.
async function startDriver(display, by) {
  const port = await freePort();
  const driver = startGroup('WebKitWebDriver', 'WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
    { env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'ignore', 'ignore'], by });
  const url = `http://127.0.0.1:${port}`;
  try {
    await waitForDriver(url, driver);
  } catch (e) {
    await driver.end();
    throw e;
  }
  return { url, process: driver };
}

export async function launchWebKit() {
  const by = currentOwner();
  const xvfb = await startXvfb();
  try {
    return new WebKitBrowser(await startDriver(xvfb.display, by), xvfb, by);
  } catch (e) {
    await xvfb.process.end();
    throw e;
  }
}

class WebKitBrowser {
  constructor(driver, xvfb, by) {
    this.url = driver.url;
    this.driverProcess = driver.process;
    this.xvfb = xvfb.process;
    this.display = xvfb.display;
    this.by = by;
    this.stuck = false;
    this.pages = new Set();
  }

  // The processes the engine runs in (WebKitWebDriver, MiniBrowser and its own).
  get pid() { return this.driverProcess.pid; }

  // The MiniBrowser of an ended session must have gone before the next starts:
  // two at once on a small machine starve each other. One that lingers (its
  // page hung, its session was never ended) is killed.
  async settled() {
    for (let waited = 0; waited < SETTLE_MS; waited += 100) {
      if (descendants(this.driverProcess.pid).length === 0) return;
      await sleep(100);
    }
    for (const pid of descendants(this.driverProcess.pid)) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch { /* gone meanwhile */ }
    }
    for (let waited = 0; descendants(this.driverProcess.pid).length; waited += 100) {
      if (waited > SETTLE_MS) throw new Error("the last session's MiniBrowser would not end");
      await sleep(100);
    }
  }

  // WebKitWebDriver has one session at a time: a page left open (by a failed
  // test) is closed before the next one opens.
  // A driver that once left a command unanswered is not trusted again: the next
  // page gets a new one, so that one stuck page fails its own test alone.
  async newPage() {
    for (const page of [...this.pages]) await page.close().catch(() => {});
    if (this.stuck) {
      await this.driverProcess.end();
      ({ url: this.url, process: this.driverProcess } = await startDriver(this.display, this.by));
      this.stuck = false;
    }
    await this.settled();
    const onLate = () => { this.stuck = true; };
    const driverPid = this.driverProcess.pid;
    const driver = await answered(WebDriver.createSession(new Executor(new HttpClient(this.url)), new Capabilities()),
      'a new session', onLate, driverPid);
    const page = new WebKitPage(driver, () => this.pages.delete(page), () => this.settled(), onLate, driverPid);
    this.pages.add(page);
    await page.setViewport({ width: 800, height: 600 });
    return page;
  }

  // A page that never drew its first frame: now and then, under load, a
  // MiniBrowser page runs its scripts but never paints; one of a fresh driver does.
  lostPage(error) {
    this.stuck = true;
    error.message += ` (${processStates(this.driverProcess.pid)})`;
    return engineLost(error);
  }

  async version() {
    const page = await this.newPage();
    const caps = await page.driver.getCapabilities();
    await page.close();
    return `${caps.get('browserName')} ${caps.get('browserVersion')}`;
  }

  async close() {
    try {
      for (const page of [...this.pages]) await page.close().catch(() => {});
    } finally {
      await this.driverProcess.end();
      await this.xvfb.end();
    }
  }
}

class WebKitPage {
  constructor(driver, onClose, settled, onLate, driverPid) {
    this.driver = driver;
    this.driverPid = driverPid;
    this.onClose = onClose;
    this.settled = settled;
    this.onLate = onLate;
    this.listeners = { console: [], pageerror: [] };
    this.queue = Promise.resolve();
    this.pointer = { x: 0, y: 0 };
    this.mouse = {
      move: (x, y) => this.#pointer([{ type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport' }],
        () => { this.pointer = { x, y }; }),
      down: ({ button = 'left' } = {}) => this.#pointer([{ type: 'pointerDown', button: BUTTONS[button] }]),
      up: ({ button = 'left' } = {}) => this.#pointer([{ type: 'pointerUp', button: BUTTONS[button] }]),
      click: async (x, y, { button = 'left' } = {}) => {
        await this.mouse.move(x, y);
        await this.mouse.down({ button });
        await this.mouse.up({ button });
      },
    };
    this.keyboard = {
      down: (key) => this.#keys([{ type: 'keyDown', value: keyPoint(key) }]),
      up: (key) => this.#keys([{ type: 'keyUp', value: keyPoint(key) }]),
      press: (key) => this.#keys([{ type: 'keyDown', value: keyPoint(key) }, { type: 'keyUp', value: keyPoint(key) }]),
      type: async (text) => { for (const ch of text) await this.keyboard.press(ch); },
      sendCharacter: (text) => this.evaluate(softType, text),
    };
    this.touchscreen = {
      touchStart: (x, y) => this.#touch([{ type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport' },
        { type: 'pointerDown', button: 0 }]),
      touchMove: (x, y) => this.#touch([{ type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport' }]),
      touchEnd: () => this.#touch([{ type: 'pointerUp', button: 0 }]),
    };
  }

  // WebDriver commands of a page one after another, in the order they were asked;
  // one the driver never answers fails the test instead of stalling the run.
  #serial(task) {
    const run = this.queue.then(() => answered(task(), 'a command', this.onLate, this.driverPid));
    this.queue = run.catch(() => {});
    return run;
  }

  #perform(source) {
    return this.#serial(() => this.driver.execute(new Command('actions').setParameter('actions', [source])));
  }

  async #pointer(actions, after) {
    await this.#perform({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions });
    after?.();
    await this.#collect();
  }

  async #touch(actions) {
    await this.#perform({ type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions });
    await this.#collect();
  }

  async #keys(actions) {
    await this.#perform({ type: 'key', id: 'keyboard', actions });
    await this.#collect();
  }

  on(event, listener) {
    this.listeners[event]?.push(listener);
    return this;
  }

  // Hands the page hook's new errors and console complaints to the listeners.
  #deliver(found) {
    for (const { kind, text } of found ?? []) {
      if (kind === 'pageerror') for (const l of this.listeners.pageerror) l(new Error(text));
      else for (const l of this.listeners.console) l({ type: () => (kind === 'resource' ? 'error' : kind), text: () => text });
    }
  }

  async #collect() {
    this.#deliver(await this.#serial(() => this.driver.executeScript(TAKE_PROBLEMS)));
  }

  // Runs fn(...args) in the page; undefined comes back as undefined, not null.
  evaluate(fn, ...args) {
    return this.#call(typeof fn === 'function' ? fn.toString() : `() => (${fn})`, args);
  }

  $eval(selector, fn, ...args) {
    return this.#call(`(selector, ...rest) => (${fn})(document.querySelector(selector), ...rest)`, [selector, ...args]);
  }

  async #call(source, args) {
    const [wrapped, found] = await this.#serial(() => this.driver.executeScript(
      `const args = arguments;
       return (async () => {
         const value = await (${source}).apply(null, args);
         return [value === undefined ? { undefined: true } : { value }, (${TAKE_PROBLEMS_FN})()];
       })();`, ...args));
    this.#deliver(found);
    return wrapped.undefined ? undefined : wrapped.value;
  }

  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > until) throw new Error('waitForFunction timed out');
      await sleep(50);
    }
  }

  async goto(url) {
    await this.#serial(() => this.driver.get(url));
    await this.evaluate(INSTALL_HOOK);
  }

  async click(selector) {
    await this.#serial(() => this.driver.findElement({ css: selector }).then((e) => e.click()));
    await sleep(50);
  }

  // Resolves once the document was replaced and has loaded; asked before the
  // command that navigates, it marks the document first.
  async waitForNavigation({ timeout = 30000 } = {}) {
    await this.evaluate(() => { window.zorvatikaOldDocument = true; });
    const until = Date.now() + timeout;
    for (;;) {
      await sleep(50);
      const done = await this.#serial(() => this.driver.executeScript(
        'return !window.zorvatikaOldDocument && document.readyState === "complete"')).catch(() => false);
      if (done) break;
      if (Date.now() > until) throw new Error('waitForNavigation timed out');
    }
    await this.evaluate(INSTALL_HOOK);
  }

  // The window's outer size is set so that its inner one is the asked viewport.
  async setViewport({ width, height }) {
    const innerSize = () => this.#serial(() => this.driver.executeScript('return [innerWidth, innerHeight]'));
    const same = (a, b) => a[0] === b[0] && a[1] === b[1];
    const target = [width, height];
    let outer = { width, height };
    for (let tries = 0; tries < 5; ++tries) {
      const before = await innerSize();
      await this.#serial(() => this.driver.manage().window().setRect(outer));
      // On a busy machine the page learns of its new size a while after the
      // window has it: wait for the change, then for two readings that agree.
      let inner = await innerSize();
      for (let waited = 0; waited < 3000 && same(inner, before) && !same(inner, target); waited += 100) {
        await sleep(100);
        inner = await innerSize();
      }
      for (let settled = false, reads = 0; !settled && reads < 30; ++reads) {
        await sleep(100);
        const again = await innerSize();
        settled = same(again, inner);
        inner = again;
      }
      if (same(inner, target)) return;
      outer = { width: outer.width + width - inner[0], height: outer.height + height - inner[1] };
    }
    throw new Error(`WebKit would not show a ${width} x ${height} viewport`);
  }

  // The viewport as PNG bytes, cut to clip when asked (CSS pixels at ratio 1).
  async screenshot({ clip } = {}) {
    const whole = await this.#serial(() => this.driver.takeScreenshot());
    if (!clip) return Buffer.from(whole, 'base64');
    const cut = await this.evaluate(async (base64, c) => {
      const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = document.createElement('canvas');
      canvas.width = Math.round(c.width);
      canvas.height = Math.round(c.height);
      canvas.getContext('2d').drawImage(bitmap, -Math.round(c.x), -Math.round(c.y));
      return canvas.toDataURL('image/png').split(',')[1];
    }, whole, clip);
    return Buffer.from(cut, 'base64');
  }

  async close() {
    if (this.closed) return;
    this.closed = true;
    this.onClose();
    await this.queue;
    await answered(this.driver.quit(), 'the end of a session', this.onLate, this.driverPid).catch(() => {});
    await this.settled();
  }
}

// The page records errors and console complaints for the drivers that cannot
// read its console; where it has no such record (an older page, a page of the
// bench), the harness puts one in after load.
const INSTALL_HOOK = () => {
  if (window.zorvatikaProblems) return;
  window.zorvatikaProblems = [];
  addEventListener('error', (e) => window.zorvatikaProblems.push({ kind: 'pageerror', text: String(e.message) }));
  addEventListener('unhandledrejection', (e) => window.zorvatikaProblems.push({ kind: 'pageerror', text: String(e.reason) }));
  for (const kind of ['error', 'warn']) {
    const original = console[kind];
    console[kind] = (...args) => {
      window.zorvatikaProblems.push({ kind: kind === 'warn' ? 'warning' : 'error', text: args.join(' ') });
      original.apply(console, args);
    };
  }
};
const TAKE_PROBLEMS_FN = `() => (window.zorvatikaProblems || []).splice(0).map((p) =>
  typeof p === 'string' ? { kind: 'error', text: p } : p)`;
const TAKE_PROBLEMS = `return (${TAKE_PROBLEMS_FN})();`;
