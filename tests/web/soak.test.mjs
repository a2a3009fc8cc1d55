// A seeded random stream of mouse states and keys through the browser: the page
// must log no error, keep answering, and not grow its memory.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { test, browserSession, openPage, canvasRgba, sleep, pageMemory, engineName } from './lib/harness.mjs';

const EVENTS = Number(process.env.ZORVATIKA_WEB_SOAK_EVENTS || 3000);
const SEED = Number(process.env.ZORVATIKA_WEB_SOAK_SEED || 11);

const session = browserSession(before, after);

// A small seeded generator, so that a failing stream can be run again.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Every key the program answers to but the ways out (Esc, Baigti, the break):
// menu letters, the rules screen's t and digits, Enter, Backspace, and others.
const KEYS = ['m', 'i', 'd', 'v', 'g', 'a', 'y', 't', 'n', 'x', '1', '2', '3', '0', '-', 'Enter', 'Backspace',
  'Tab', 'ArrowUp', 'F1', 'Home', ' '];

test(`${EVENTS} random mouse states and keys leave the page answering, quiet and no bigger`, async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=' + SEED, { width: 1400, height: 1100 });
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height, viewWidth: innerWidth, viewHeight: innerHeight };
  });
  // WebDriver moves only inside the viewport (as a mouse stays in its window).
  const inside = (v, size) => Math.min(Math.max(v, 0), size - 1);
  const next = random(SEED);
  const buttons = new Set();
  let settled = null;
  for (let i = 0; i < EVENTS; ++i) {
    const roll = next();
    if (roll < 0.55) {
      // Now and then past the canvas, where the viewport has room: positions there clamp to its edges.
      const x = inside(r.left - 40 + next() * (r.width + 80), r.viewWidth);
      const y = inside(r.top - 40 + next() * (r.height + 80), r.viewHeight);
      await page.mouse.move(x, y);
    } else if (roll < 0.8) {
      const button = next() < 0.8 ? 'left' : 'right';
      if (buttons.has(button)) {
        await page.mouse.up({ button });
        buttons.delete(button);
      } else {
        await page.mouse.down({ button });
        buttons.add(button);
      }
    } else {
      await page.keyboard.press(KEYS[Math.floor(next() * KEYS.length)]);
    }
    await sleep(next() < 0.1 ? 60 : 4);
    if (i === Math.floor(EVENTS / 3)) settled = await pageMemory(page);
  }
  for (const button of buttons) await page.mouse.up({ button });
  assert.deepEqual(problems, [], 'errors in the page');
  assert.equal(await page.evaluate(() => window.zorvatikaEnded), undefined, 'the program ended');

  // Still answering: the idle points or the clock move, or a key changes the screen.
  const before = await canvasRgba(page);
  let answered = false;
  for (let tries = 0; tries < 20 && !answered; ++tries) {
    await page.keyboard.press('Escape');
    await sleep(200);
    const now = await canvasRgba(page);
    answered = now.some((v, k) => v !== before[k]);
  }
  assert.ok(answered, 'the screen never changed again');

  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
  const end = await pageMemory(page);
  console.log(`memory after a third of the stream: ${JSON.stringify(settled)}, at its end: ${JSON.stringify(end)}`);
  assert.equal(end.wasm, settled.wasm, 'the program\'s memory grew');
  if (end.heap === null) console.log(`${engineName} does not tell its script heap: the program's memory alone checked`);
  else assert.ok(end.heap < settled.heap + 4 * 1024 * 1024, `the script heap grew from ${settled.heap} to ${end.heap}`);
  await page.close();
});
