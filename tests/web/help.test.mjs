// The line under the screen says what to do on the screen the program has up,
// in the words of the device, and a long build's progress.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  test, browserSession, openPage, Screen, sleep, waitFor, unsupported, KOCH_DRAGS, startLongBuild,
} from './lib/harness.mjs';

const session = browserSession(before, after);
const helpText = (page) => page.$eval('#status', (e) => e.textContent);
const expectHelp = (page, what, words) =>
  waitFor(`the help of ${what}`, async () => (await helpText(page)).includes(words), 3000);

test('with a mouse the help follows every screen', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2', { width: 1366, height: 768 });
  const screen = new Screen(page);
  const steps = [
    [null, 'the work screen', 'M or "Meniu" opens the menu'],
    [() => screen.type('m'), 'the pull-down', 'press its light-blue letter'],
    [() => screen.type('y'), 'the rules question', 'Press t for yes'],
    [() => screen.type('t'), 'the number entry', 'then press Enter'],
    [async () => { await screen.type('5'); await screen.key('Enter'); }, 'the work screen', 'Esc asks whether to quit'],
    [() => screen.key('Escape'), 'the quit question', 'Click "Taip" or press t for yes'],
    [() => screen.type('n'), 'the work screen', 'Esc asks whether to quit'],
    [() => screen.type('m'), 'the pull-down', 'press its light-blue letter'],
    [() => screen.type('d'), 'the contour editor', 'the right button goes back'],
    [() => screen.click(300, 300, 'right'), 'the work screen', 'Esc asks whether to quit'],
    [() => screen.type('m'), 'the pull-down', 'press its light-blue letter'],
    [() => screen.type('a'), 'the about box', 'any click or key closes it'],
    [() => screen.type('x'), 'the work screen', 'Esc asks whether to quit'],
    [async () => { for (const d of KOCH_DRAGS) await screen.drag(...d); await screen.type('m'); }, 'the pull-down',
      'press its light-blue letter'],
    [() => screen.type('v'), 'the fractal', 'makes the colours shimmer'],
    [() => screen.type('x'), 'the shimmer', 'goes back to the element'],
    [() => screen.type('x'), 'the work screen', 'Esc asks whether to quit'],
  ];
  for (const [i, [act, what, words]] of steps.entries()) {
    if (act) await act();
    await expectHelp(page, `${what} (step ${i + 1})`, words);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('a long build shows its progress, then the help again', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2', { width: 1366, height: 768 });
  const screen = new Screen(page);
  await startLongBuild(screen);
  await waitFor('the progress', async () => /pass \d+ of 32767/.test(await helpText(page)), 5000);
  await screen.key('Pause');
  await expectHelp(page, 'the break', 'press any key to end');
  assert.deepEqual(problems, []);
  await page.close();
});

// Keeps every text the line shows from now on, in order, in window.zorvatikaSaid.
function watchTheLine() {
  window.zorvatikaSaid = [];
  const status = document.getElementById('status');
  new MutationObserver(() => window.zorvatikaSaid.push(status.textContent))
    .observe(status, { childList: true, characterData: true, subtree: true });
}

// Every text the line shows, in order, from a build's start to its end: the
// build and its pass from the first text on, the fractal only once drawn.
test('a build is said with its pass from its first moment, the fractal only once drawn', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2', { width: 1366, height: 768 });
  const screen = new Screen(page);
  for (const d of KOCH_DRAGS) await screen.drag(...d);
  await screen.type('m');
  await expectHelp(page, 'the pull-down', 'press its light-blue letter');
  await page.evaluate(watchTheLine);
  await screen.type('v');
  await expectHelp(page, 'the fractal', 'The fractal is drawn');
  let said = await page.evaluate(() => window.zorvatikaSaid);
  const drawn = said.findIndex((text) => text.startsWith('The fractal is drawn'));
  for (const text of said.slice(0, drawn)) assert.match(text, /^Building the fractal: pass [1-3] of 3\./);
  assert.equal(said.at(-1), said[drawn], said.join(' | '));

  assert.deepEqual(problems, []);
  await page.close();

  // A long one, from the pull-down on: nothing but its passes until the break.
  const long = await openPage(session.browser, session.url + '?seed=2', { width: 1366, height: 768 });
  await long.page.evaluate(watchTheLine);
  await startLongBuild(new Screen(long.page));
  await waitFor('the progress', async () => /pass \d+ of 32767/.test(await helpText(long.page)), 5000);
  await new Screen(long.page).key('Pause');
  await expectHelp(long.page, 'the break', 'press any key to end');
  said = await long.page.evaluate(() => window.zorvatikaSaid);
  const building = said.slice(said.findLastIndex((text) => text.includes('light-blue letter')) + 1, -1);
  assert.ok(building.length >= 1, said.join(' | '));
  for (const text of building) assert.match(text, /^Building the fractal: pass \d+ of 32767\./);
  assert.deepEqual(long.problems, []);
  await long.page.close();
});

test('on a touch screen the help speaks of taps, never of keys a phone lacks', { skip: unsupported('touch') },
  async () => {
    const { page, problems } = await openPage(session.browser, session.url + '?seed=2',
      { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const screen = new Screen(page);
    await expectHelp(page, 'the work screen', 'Tap "Meniu"');
    const finger = await page.touchscreen.touchStart(...await screen.clientPoint(540, 55));
    await sleep(40);
    await finger.end();
    await expectHelp(page, 'the pull-down', 'Tap an item');
    for (const shown of [await helpText(page)]) {
      for (const word of ['Esc', 'Ctrl', 'click', 'mouse']) assert.ok(!shown.includes(word), shown);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
