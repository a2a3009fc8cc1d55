// The three browser engines the page is tested in, all Debian's: Chromium and
// Firefox ESR through puppeteer-core (CDP and WebDriver BiDi), WebKitGTK through
// its WebDriver. ZORVATIKA_ENGINE picks one (chromium by default); CHROMIUM,
// FIREFOX override where the browsers are.
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { launchWebKit } from './webkit.mjs';
import { softType } from './soft_keyboard.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];
export const engineName = process.env.ZORVATIKA_ENGINE || 'chromium';
if (!ENGINES.includes(engineName)) throw new Error(`ZORVATIKA_ENGINE is ${engineName}, not one of ${ENGINES.join(', ')}`);

// What an engine's driver cannot do at all, with the reason a skipped test gives.
const STUCK = 'puppeteer waits out its protocol timeout (3 minutes) for a page that stopped: too long for a test';
const GAPS = {
  chromium: {
    stuckPage: STUCK,
  },
  firefox: {
    cdp: 'Firefox has no Chrome DevTools Protocol session',
    stuckPage: STUCK,
  },
  webkit: {
    cdp: 'WebKitWebDriver has no Chrome DevTools Protocol session',
    touch: 'WebKitWebDriver of WebKitGTK sends touch actions as mouse events: no touch events, no coarse pointer',
    pdf: 'WebKitWebDriver prints no PDF',
  },
};

// The reason `engineName` cannot do `feature`, or false: a test's skip option.
export function unsupported(feature) {
  return GAPS[engineName][feature] ?? false;
}

function onPath(names, variable) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* try the next */ }
  }
  throw new Error(`none of ${names.join(', ')} on PATH (set ${variable})`);
}

export async function launchEngine() {
  if (engineName === 'webkit') return launchWebKit();
  if (engineName === 'firefox') {
    return puppeteer.launch({ browser: 'firefox', executablePath: onPath(['firefox-esr', 'firefox'], 'FIREFOX'),
      headless: true });
  }
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--allow-file-access-from-files'];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: onPath(['chromium', 'chromium-browser', 'google-chrome'], 'CHROMIUM'),
    headless: true, args });
}

// The process the browser runs under, for measuring its processes' CPU.
export function browserPid(browser) {
  return browser.process?.()?.pid ?? browser.pid;
}

// Whether a process's command line is one that runs the engine's pages.
export const CONTENT_PROCESS = {
  chromium: /--type=renderer/,
  firefox: /-contentproc.*\btab\b/,
  webkit: /WebKitWebProcess/,
}[engineName];

// Firefox emulates touch events but still answers (any-pointer: coarse) and
// (pointer: coarse) with false: a touch screen's page is told they match.
function coarsePointer() {
  const original = window.matchMedia.bind(window);
  window.matchMedia = (query) => {
    const list = original(query);
    if (!/\(\s*(any-)?pointer\s*:\s*coarse\s*\)/.test(query) || list.matches) return list;
    return new Proxy(list, { get: (target, key) => (key === 'matches' ? true : Reflect.get(target, key).bind?.(target)
      ?? Reflect.get(target, key)) });
  };
}

// Evens out the drivers before a page opens: the viewport (with touch where
// asked), and soft-keyboard typing.
export async function preparePage(page, viewport) {
  if (engineName === 'firefox') {
    page.keyboard.sendCharacter = (text) => page.evaluate(softType, text);
    if (viewport.hasTouch) await page.evaluateOnNewDocument(coarsePointer);
  }
  await page.setViewport(viewport);
}

// "name version" of the engine, as the driver reports it.
export async function engineVersion(browser) {
  return browser.version();
}
