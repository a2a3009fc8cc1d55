// The page without a mouse: the keyboard pointer (F2, the arrows, Space)
// draws the Koch element as the replay's drags do, and the keys alone build
// it, save the drawing, open an example and copy a link.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  test, browserSession, openPage, canvasIndexes, replayShots, differences, sleep, waitFor, KOCH_SCRIPT,
} from './lib/harness.mjs';

const session = browserSession(before, after);
const helpText = (page) => page.$eval('#status', (e) => e.textContent);
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.example || '');
const ELEMENT_WINDOW = { x1: 0, y1: 0, x2: 469, y2: 479 };

async function press(page, key, times = 1, shift = false) {
  for (let i = 0; i < times; ++i) {
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key);
    if (shift) await page.keyboard.up('Shift');
    await sleep(50);
  }
}

// Tab (or Shift+Tab) until the control `id` (or the example of that name) has the focus.
async function tabTo(page, id, back = false) {
  for (let i = 0; i < 40; ++i) {
    if ((await focused(page)) === id) return;
    await press(page, 'Tab', 1, back);
  }
  throw new Error(`Tab never reached ${id}`);
}

// The Koch element's vectors as nodes of the element window (20 pixels apart
// from 10), from the pointer's start at the screen's corner: Space, arrows, Space.
const KOCH_KEYS = [
  [['ArrowRight', 4], ['ArrowDown', 13]],
  [[' ', 1], ['ArrowRight', 4], [' ', 1]],
  [[' ', 1], ['ArrowRight', 2], ['ArrowUp', 3], [' ', 1]],
  [[' ', 1], ['ArrowRight', 2], ['ArrowDown', 3], [' ', 1]],
  [[' ', 1], ['ArrowRight', 4], [' ', 1]],
];

test('the keyboard pointer draws the Koch element, and the keys alone build, save, open and copy', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2');
  await waitFor('the work screen', async () => (await helpText(page)).includes('Esc asks whether to quit'), 5000);
  await page.evaluate(() => {
    window.downloaded = [];
    HTMLAnchorElement.prototype.click = function () { if (this.download) window.downloaded.push(this.download); };
  });
  assert.equal(await focused(page), 'screen');
  await press(page, 'F2');
  await waitFor('the pointer on', () => page.$eval('#key-pointer', (b) => b.getAttribute('aria-pressed') === 'true'));
  assert.match(await helpText(page), /^Keyboard pointer: the arrows move it a grid step/);
  for (const vector of KOCH_KEYS) for (const [key, times] of vector) await press(page, key, times);
  await sleep(300);
  const shown = await canvasIndexes(page);
  const { drawn } = await replayShots(page, `wait 0.2\n${KOCH_SCRIPT}move 639 479\nwait 0.2\nshot drawn.png\n`,
    { seed: 2, shots: ['drawn'] });
  assert.equal(differences(shown, drawn, { ...ELEMENT_WINDOW, pointer: [310, 250] }), 0, 'the Koch element');

  // Letters are still the program's: the menu, then Vykdyk.
  await press(page, 'm');
  await waitFor('the pull-down', async () => (await helpText(page)).includes('light-blue letter'), 3000);
  await press(page, 'v');
  await waitFor('the built figure', () => page.$eval('#save-drawing', (e) => !e.disabled), 10000);
  await tabTo(page, 'save-drawing');
  await press(page, 'Enter');
  await waitFor('the drawing saved', () => page.evaluate(() => window.downloaded.some((n) => n.endsWith('.svg'))));

  await tabTo(page, 'examples');
  await press(page, 'Enter');
  await waitFor('the examples', () => page.$eval('#examples-panel', (e) => !e.hidden));
  await tabTo(page, 'koch');
  await press(page, 'Enter');
  await waitFor('the example opened',
    () => page.evaluate(() => (window.zorvatikaNotes || []).includes('Opened koch.svg (a drawing).')), 10000);
  assert.equal(await focused(page), 'examples', 'the focus came back from the panel');
  await waitFor('the example built', () => page.$eval('#copy-link', (e) => !e.disabled), 15000);
  // A clipboard that takes what it is given, the same in every engine.
  await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', {
      value: { writeText: (text) => { window.clipboardGot = text; return Promise.resolve(); } } });
  });
  // Back from Examples: Firefox's driver does not press a button the focus
  // reached by going round through the browser's own controls.
  await tabTo(page, 'copy-link', true);
  await press(page, 'Enter');
  await waitFor('the link copied', () => page.evaluate(() => (window.zorvatikaNotes || []).some((n) =>
    n.startsWith('Link copied'))));
  assert.match(await page.evaluate(() => window.clipboardGot), /#./);
  assert.deepEqual(problems, []);
  await page.close();
});

test('while the number of passes is typed the keys are the number\'s, and F2 ends the pointer', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2');
  await waitFor('the work screen', async () => (await helpText(page)).includes('Esc asks whether to quit'), 5000);
  await press(page, 'F2');
  await press(page, 'm');
  await press(page, 'y');
  await waitFor('the rules question', async () => (await helpText(page)).includes('Press t for yes'), 3000);
  await press(page, 't');
  await waitFor('the number entry', async () => (await helpText(page)).includes('then press Enter'), 3000);
  // A space and Backspace are typing here, not the pointer's button: Backspace
  // takes the space back, and the 1 stays.
  for (const key of ['1', ' ', 'Backspace', '2']) await press(page, key);
  await waitFor('the entry 12', async () => (await page.$eval('#screen-words', (e) => e.textContent)).includes('skaiciu:12'));
  await press(page, 'Enter');
  await waitFor('the work screen again', async () => (await helpText(page)).includes('Esc asks whether to quit'), 3000);
  await press(page, 'F2');
  await waitFor('the pointer off', () => page.$eval('#key-pointer', (b) => b.getAttribute('aria-pressed') === 'false'));
  assert.ok(!(await helpText(page)).includes('Keyboard pointer'));
  assert.deepEqual(problems, []);
  await page.close();
});
