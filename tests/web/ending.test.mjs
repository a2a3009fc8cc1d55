// The ways the page's program ends: the quit question and its closing
// animation, and Ctrl+Break, also in the middle of a long build.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  test, browserSession, openPage, canvasIndexes, replayShots, differences, count, Screen, sleep, waitFor, startLongBuild,
  COLOR,
} from './lib/harness.mjs';

const session = browserSession(before, after);

const status = (page) => page.$eval('#status', (e) => e.textContent);
const ended = (page) => page.evaluate(() => window.zorvatikaEnded);

test('Esc then t ends through the closing animation, and the page says so', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=3');
  const screen = new Screen(page);
  await screen.key('Escape');
  // "Ar tikrai norite baigti?" in light cyan, in its dialog (the arrow, not
  // shown before the mouse moves, counts for nothing).
  const QUESTION = { x1: 176, y1: 192, x2: 367, y2: 207 };
  await waitFor('the quit question', async () => count(await canvasIndexes(page), COLOR.lightCyan, QUESTION) > 60);
  await screen.type('t');
  const started = Date.now();
  // The animation draws squares over the screen before the end.
  await waitFor('the closing animation', async () => count(await canvasIndexes(page), COLOR.black) < 640 * 480 * 0.8);
  assert.equal(await ended(page), undefined, 'ended before its animation');
  await waitFor('the end', async () => ended(page), 10000);
  const seconds = (Date.now() - started) / 1000;
  assert.ok(seconds > 1, `the animation took ${seconds} s`);
  assert.match(await status(page), /has ended/);
  assert.equal(await page.$eval('#again', (e) => e.hidden), false, 'no way to start again');
  // Keys go nowhere now.
  await screen.type('m');
  assert.deepEqual(problems, []);
  await page.close();
});

test('Ctrl+Break in a long build stops it at once with the break message', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=3');
  const screen = new Screen(page);
  await startLongBuild(screen);
  await waitFor('the build\'s progress under the canvas', async () => /pass \d+ of 32767/.test(await status(page)), 5000);
  const asked = Date.now();
  await screen.key('Pause', ['Control']);
  // The same message on the same cleared screen: a build of an element of no
  // width draws nothing, and the break comes while its picture waits for a key.
  const { broken } = await replayShots(page, 'wait 0.2\ndrag 73 253 73 153\nmove 639 479\ntype mv\nwait 0.3\n' +
      'key ctrl-break\nwait 0.3\nshot broken.png\n', { seed: 3, shots: ['broken'] });
  assert.ok(count(broken, COLOR.white) > 100, 'the replay shows the break message');
  await waitFor('the break message', async () => differences(await canvasIndexes(page), broken, { pointer: [639, 479] }) === 0,
    5000);
  const reaction = Date.now() - asked;
  assert.doesNotMatch(await status(page), /pass/, 'the progress stays after the break');
  assert.equal(await ended(page), undefined, 'ended before a key');
  await screen.type('x');
  await waitFor('the end', async () => ended(page), 5000);
  console.log(`break shown ${reaction} ms after the key (replay included)`);
  assert.deepEqual(problems, []);
  await page.close();
});

test('Start again begins the program afresh, and the Fullscreen button fills the screen', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=3');
  const screen = new Screen(page);
  await page.click('#fullscreen');
  await waitFor('fullscreen', () => page.evaluate(() => document.fullscreenElement === document.documentElement), 3000);
  // The question's white box on whatever the screen showed.
  const whiteBefore = count(await canvasIndexes(page), COLOR.white);
  const asked = async () => count(await canvasIndexes(page), COLOR.white) > whiteBefore + 400;
  await screen.key('Escape');
  if (!(await waitFor('the quit question', asked, 1500).catch(() => false))) {
    // Firefox and WebKit take an Esc in fullscreen to leave it; the next one is the program's.
    assert.equal(await page.evaluate(() => Boolean(document.fullscreenElement)), false, 'the Esc went nowhere');
    await screen.key('Escape');
    await waitFor('the quit question', asked);
  }
  await screen.type('t');
  await waitFor('the end', async () => ended(page), 10000);
  await Promise.all([page.waitForNavigation(), page.click('#again')]);
  await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
  assert.equal(await ended(page), undefined);
  await sleep(300);
  assert.ok(count(await canvasIndexes(page), COLOR.lightRed, { x1: 470, y1: 30, x2: 639, y2: 80 }) > 10,
    'the work screen with its Meniu button');
  assert.deepEqual(problems, []);
  await page.close();
});
