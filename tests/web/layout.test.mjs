// With ?whole-scale, the canvas at the largest whole scale that fits, crisp and
// centred, with the mouse mapped back through that scale; and the single page
// from disk. (The fill without it: fill.test.mjs.)
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  test, browserSession, openPage, canvasIndexes, canvasRgba, replayShots, differences, count, Screen, sleep,
  siteDir, pngRgba, COLOR, unsupported,
} from './lib/harness.mjs';

const session = browserSession(before, after);

const ELEMENT_WINDOW = { x1: 0, y1: 0, x2: 469, y2: 479 };

async function layout(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    const style = getComputedStyle(c);
    return { width: r.width, height: r.height, left: r.left, top: r.top, rendering: style.imageRendering,
      cursor: style.cursor, stageWidth: document.getElementById('stage').clientWidth,
      stageHeight: document.getElementById('stage').clientHeight, canvasWidth: c.width, canvasHeight: c.height };
  });
}

for (const viewport of [{ width: 900, height: 700, scale: 1 }, { width: 1500, height: 1100, scale: 2 }]) {
  test(`at ${viewport.width} x ${viewport.height} the screen shows at scale ${viewport.scale} and the mouse maps back`,
    async () => {
      const { page, problems } = await openPage(session.browser, session.url + '?seed=9&whole-scale', viewport);
      const l = await layout(page);
      assert.equal(l.canvasWidth, 640);
      assert.equal(l.canvasHeight, 480);
      assert.equal(l.width, 640 * viewport.scale);
      assert.equal(l.height, 480 * viewport.scale);
      assert.equal(l.rendering, 'pixelated');
      assert.equal(l.cursor, 'none');
      assert.ok(Math.abs(l.left - (l.stageWidth - l.width) / 2) <= 1, 'centred across');
      assert.ok(Math.abs(l.top - (l.stageHeight - l.height) / 2) <= 1, 'centred down');

      // A drag lands on the same grid nodes as in the replay.
      const screen = new Screen(page);
      await screen.drag(96, 96, 255, 172);
      await screen.move(639, 479);
      await sleep(200);
      const shown = await canvasIndexes(page);
      const { drawn } = await replayShots(page, 'wait 0.2\ndrag 96 96 255 172\nmove 639 479\nwait 0.2\nshot drawn.png\n',
        { seed: 9, shots: ['drawn'] });
      assert.equal(differences(shown, drawn, ELEMENT_WINDOW), 0);

      // What the browser shows: each screen pixel as a whole block of its colour
      // (the element window, where nothing moves by itself).
      const shot = await pngRgba(page, await page.screenshot({
        clip: { x: l.left, y: l.top, width: 470 * viewport.scale, height: l.height } }));
      const canvas = await canvasRgba(page);
      let blurred = 0;
      for (let y = 0; y < shot.height; ++y) {
        for (let x = 0; x < shot.width; ++x) {
          const s = 4 * (y * shot.width + x);
          const c = 4 * (Math.floor(y / viewport.scale) * 640 + Math.floor(x / viewport.scale));
          if (shot.data[s] !== canvas[c] || shot.data[s + 1] !== canvas[c + 1] || shot.data[s + 2] !== canvas[c + 2]) ++blurred;
        }
      }
      assert.equal(blurred, 0, 'pixels shown unlike their screen pixel');
      // A right click brings up no context menu of the browser.
      await page.evaluate(() => {
        window.menuPrevented = null;
        document.getElementById('screen').addEventListener('contextmenu', (e) => { window.menuPrevented = e.defaultPrevented; });
      });
      await screen.click(300, 300, 'right');
      assert.equal(await page.evaluate(() => window.menuPrevented), true);
      assert.deepEqual(problems, []);
      await page.close();
    });
}

test('a resized window fits the screen again', async () => {
  const { page } = await openPage(session.browser, session.url + '?whole-scale', { width: 900, height: 700 });
  assert.equal((await layout(page)).width, 640);
  await page.setViewport({ width: 2100, height: 1600 });
  await sleep(200);
  assert.equal((await layout(page)).width, 1920);
  await page.close();
});

test('the single page works opened straight from disk', async () => {
  const url = pathToFileURL(path.join(siteDir, 'zorvatika.html')).href + '?seed=5';
  const { page, problems } = await openPage(session.browser, url);
  const screen = new Screen(page);
  await screen.move(639, 479);
  await sleep(300);
  const shown = await canvasIndexes(page);
  const { first } = await replayShots(page, 'wait 0.3\nshot first.png\n', { seed: 5, shots: ['first'] });
  assert.equal(differences(shown, first, ELEMENT_WINDOW), 0);
  await screen.type('m');
  await sleep(300);
  assert.ok(count(await canvasIndexes(page), COLOR.lightBlue) > 50, 'the pull-down with its light-blue letters');
  assert.deepEqual(problems, []);
  await page.close();
});

test('on a touch screen a finger draws and the Keyboard button types', { skip: unsupported('touch') }, async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=9', { width: 900, height: 700, hasTouch: true });
  const screen = new Screen(page);
  // One finger: down at the first point, along, up at the second.
  const path = [[96, 96], [140, 120], [200, 150], [255, 172]];
  const [sx, sy] = await screen.clientPoint(...path[0]);
  await page.touchscreen.touchStart(sx, sy);
  await sleep(40);
  for (const [x, y] of path.slice(1)) {
    const [cx, cy] = await screen.clientPoint(x, y);
    await page.touchscreen.touchMove(cx, cy);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
  await sleep(100);
  await screen.move(639, 479);
  await sleep(200);
  const { drawn } = await replayShots(page, 'wait 0.2\ndrag 96 96 255 172\nmove 639 479\nwait 0.2\nshot drawn.png\n',
    { seed: 9, shots: ['drawn'] });
  assert.equal(differences(await canvasIndexes(page), drawn, ELEMENT_WINDOW), 0);

  // The soft keyboard's typing reaches the program: m opens the pull-down.
  assert.equal(await page.$eval('#keyboard', (e) => e.hidden), false, 'no Keyboard button after a touch');
  await page.click('#keyboard');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  await page.keyboard.sendCharacter('m');
  await sleep(300);
  assert.ok(count(await canvasIndexes(page), COLOR.lightBlue) > 50, 'the pull-down with its light-blue letters');
  assert.deepEqual(problems, []);
  await page.close();
});
