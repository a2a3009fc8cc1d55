// Calm colours: with the system asking for reduced motion, or the page's
// setting on (and remembered), the shimmer changes its colours at most twice
// a second; without, at the program's own pace.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { test, browserSession, openPage, Screen, sleep, waitFor, unsupported, KOCH_DRAGS } from './lib/harness.mjs';

const session = browserSession(before, after);
const helpText = (page) => page.$eval('#status', (e) => e.textContent);
const calmPressed = (page) => page.$eval('#calm', (b) => b.getAttribute('aria-pressed'));
const SECONDS = 3;

async function startShimmer(page) {
  const screen = new Screen(page);
  for (const d of KOCH_DRAGS) await screen.drag(...d);
  await screen.move(639, 479);
  await screen.type('m');
  await sleep(300);
  await screen.type('v');
  await waitFor('the fractal', async () => (await helpText(page)).includes('The fractal is drawn'), 10000);
  await screen.type('x');
  await waitFor('the shimmer', async () => (await helpText(page)).includes('The colours shimmer'), 5000);
}

// How often a lit pixel of the figure changed colour over some seconds, read
// at every frame the browser draws.
function colourChanges(seconds) {
  const c = document.getElementById('screen');
  const g = c.getContext('2d');
  const all = g.getImageData(0, 0, c.width, c.height).data;
  let at = -1;
  for (let i = 0; i < all.length; i += 4) if (all[i] + all[i + 1] + all[i + 2] > 0) { at = i / 4; break; }
  const x = at % c.width, y = Math.floor(at / c.width);
  const read = () => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3)).join(',');
  return new Promise((resolve) => {
    let last = read(), changes = 0;
    const end = performance.now() + seconds * 1000;
    const frame = () => {
      const now = read();
      if (now !== last) ++changes;
      last = now;
      if (performance.now() < end) requestAnimationFrame(frame);
      else resolve(changes);
    };
    requestAnimationFrame(frame);
  });
}

test('the page\'s setting calms the shimmer to two colour steps a second, and is remembered', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2');
  await page.evaluate(() => localStorage.removeItem('zorvatika-calm'));
  await startShimmer(page);
  const lively = await page.evaluate(colourChanges, SECONDS);
  assert.ok(lively > 4 * SECONDS, `the shimmer without calm changed ${lively} times in ${SECONDS} s`);
  await page.evaluate(() => document.getElementById('calm').click());
  assert.equal(await calmPressed(page), 'true');
  await sleep(600);
  const calm = await page.evaluate(colourChanges, SECONDS);
  assert.ok(calm <= 2 * SECONDS + 1, `the calm shimmer changed ${calm} times in ${SECONDS} s`);
  assert.ok(calm >= SECONDS, `the calm shimmer stood still (${calm} changes)`);
  // The page opened again keeps it.
  await page.goto(session.url + '?seed=3');
  await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
  assert.equal(await calmPressed(page), 'true', 'the setting was not remembered');
  await page.evaluate(() => document.getElementById('calm').click());
  assert.equal(await calmPressed(page), 'false');
  await page.evaluate(() => localStorage.removeItem('zorvatika-calm'));
  assert.deepEqual(problems, []);
  await page.close();
});

test('a system that asks for reduced motion gets the calm shimmer', async (t) => {
  if (unsupported('cdp')) return t.skip('only Chromium\'s driver emulates prefers-reduced-motion');
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2');
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  await waitFor('the calm setting', async () => (await calmPressed(page)) === 'true', 3000);
  await startShimmer(page);
  await sleep(600);
  const calm = await page.evaluate(colourChanges, SECONDS);
  assert.ok(calm <= 2 * SECONDS + 1 && calm >= SECONDS, `the shimmer changed ${calm} times in ${SECONDS} s`);
  assert.deepEqual(problems, []);
  await page.close();
});
