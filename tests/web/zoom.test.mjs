// Zoom and pan: Ctrl + wheel at the pointer, Ctrl +/-/0, a plain wheel that
// pans, two fingers that spread, pinch and move together, and Fit screen; the
// screen pixel under the pointer or between the fingers stays there, the zoom
// goes from the fit to four times it and no further, the browser's own page
// zoom never moves, and clicks, drags and taps land on the screen pixel under
// them at every zoom and pan (the replay tool agrees).
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  test, browserSession, openPage, canvasIndexes, replayShots, differences, Screen, sleep, unsupported,
} from './lib/harness.mjs';

const session = browserSession(before, after);
const ELEMENT_WINDOW = { x1: 0, y1: 0, x2: 469, y2: 479 };
// The grid without the black strip at its right, where idle points drift while a pointer is over the grid.
const GRID = { x1: 0, y1: 0, x2: 449, y2: 479 };
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const zoomOf = (page) => page.evaluate(() => Module.zorvatika.zoom().zoom);
const pageZoom = (page) => page.evaluate(() => [window.devicePixelRatio, window.visualViewport ? visualViewport.scale : 1]);
const screenBox = (page) => page.$eval('#screen', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
// The screen pixel under a client point, as the page maps it.
const pixelAt = (page, x, y) => page.evaluate((x, y) => Module.zorvatika.screenPoint(x, y), x, y);

// A wheel turn at a client point, with Ctrl held or not. WebKit's driver has
// no wheel: there the page gets the event as a script makes it.
async function wheel(page, x, y, deltaY, ctrl, deltaX = 0) {
  if (page.mouse.wheel) {
    await page.mouse.move(x, y);
    if (ctrl) await page.keyboard.down('Control');
    await page.mouse.wheel({ deltaX, deltaY });
    if (ctrl) await page.keyboard.up('Control');
  } else {
    await page.evaluate((x, y, deltaX, deltaY, ctrlKey) => document.getElementById('stage').dispatchEvent(new WheelEvent(
      'wheel', { clientX: x, clientY: y, deltaX, deltaY, ctrlKey, bubbles: true, cancelable: true })), x, y, deltaX, deltaY, ctrl);
  }
  await sleep(60);
}

// A drag the replay tool makes too, with the element window compared after it.
async function expectReplayed(page, drag, seed, problems) {
  const screen = new Screen(page);
  await screen.drag(...drag);
  await sleep(200);
  const shown = await canvasIndexes(page);
  const { drawn } = await replayShots(page, `wait 0.2\ndrag ${drag.join(' ')}\nwait 0.3\nshot drawn.png\n`,
    { seed, shots: ['drawn'] });
  // The pointer, drawn where the drag ended, is the canvas's alone.
  assert.equal(differences(shown, drawn, { ...ELEMENT_WINDOW, pointer: [drag[2], drag[3]] }), 0,
    `the drag ${drag.join(' ')} did not land where the replay's did`);
  assert.deepEqual(problems, []);
}

test('Ctrl + wheel zooms at the pointer up to four times, a wheel pans, Ctrl 0 and Fit screen go back', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=9', { width: 1366, height: 768 });
  const screen = new Screen(page);
  const fitted = await screenBox(page);
  const before = await pageZoom(page);
  const [px, py] = await screen.clientPoint(150, 130);
  for (let i = 0; i < 3; ++i) await wheel(page, px, py, -100, true);
  const zoom = await zoomOf(page);
  assert.ok(zoom > 1.5, `zoomed to ${zoom}`);
  assert.deepEqual(await pixelAt(page, px, py), [150, 130], 'the pixel under the pointer moved away');
  for (let i = 0; i < 20; ++i) await wheel(page, px, py, -200, true);
  assert.equal(await zoomOf(page), 4, 'the zoom stops at four times the fit');
  assert.deepEqual(await pixelAt(page, px, py), [150, 130], 'the pixel under the pointer moved away at four times');
  assert.equal(await page.$eval('#zoom-fit', (b) => b.disabled), false, 'Fit screen is off while zoomed');
  assert.deepEqual(await pageZoom(page), before, 'the browser zoomed the page');
  // Zoomed, a drag lands on the grid points under it.
  await expectReplayed(page, [113, 114, 193, 154], 9, problems);

  // A plain wheel pans: the screen moves up, the pointer meets lower pixels.
  await wheel(page, px, py, 120, false);
  const [, lower] = await pixelAt(page, px, py);
  assert.ok(lower > 140, `after the wheel the pointer is over row ${lower}`);
  assert.equal(await zoomOf(page), 4);

  await screen.key('0', ['Control']);
  assert.equal(await zoomOf(page), 1);
  assert.deepEqual(await screenBox(page), fitted, 'Ctrl 0 did not bring back the fit');
  await screen.key('=', ['Control']);
  await screen.key('=', ['Control']);
  assert.ok(Math.abs(await zoomOf(page) - 1.5625) < 1e-9, 'Ctrl + zooms by a quarter each time');
  await screen.key('-', ['Control']);
  assert.ok(Math.abs(await zoomOf(page) - 1.25) < 1e-9, 'Ctrl - zooms out');
  assert.deepEqual(await pageZoom(page), before, 'Ctrl +/- zoomed the page');
  await page.click('#zoom-fit');
  assert.equal(await zoomOf(page), 1);
  assert.deepEqual(await screenBox(page), fitted, 'Fit screen did not bring back the fit');
  // Past the fit nothing happens: the fit is the least.
  await wheel(page, px, py, 300, true);
  assert.deepEqual(await screenBox(page), fitted, 'zoomed out past the fit');
  assert.equal(await page.$eval('#zoom-fit', (b) => b.disabled), true);
  await page.close();
});

// Two fingers on the screen, moved step by step from (a, b) to (c, d).
async function twoFingers(page, [a, b], [c, d], steps = 8) {
  const first = await page.touchscreen.touchStart(...a);
  const second = await page.touchscreen.touchStart(...b);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await first.move(a[0] + (c[0] - a[0]) * t, a[1] + (c[1] - a[1]) * t);
    await second.move(b[0] + (d[0] - b[0]) * t, b[1] + (d[1] - b[1]) * t);
    await sleep(15);
  }
  await first.end();
  await second.end();
  await sleep(100);
}

test('two fingers zoom about their middle and pan, press nothing, and a finger lands under it zoomed',
  { skip: unsupported('touch') }, async () => {
    const { page, problems } = await openPage(session.browser, session.url + '?seed=9', PHONE);
    const screen = new Screen(page);
    const fitted = await screenBox(page);
    // The middle of the screen: zoomed about it, no edge of the screen comes inside the stage.
    const [mx, my] = await screen.clientPoint(320, 240);
    const under = await pixelAt(page, mx, my);
    // Spread from 40 to 120 CSS pixels apart: three times.
    await twoFingers(page, [[mx - 20, my], [mx + 20, my]], [[mx - 60, my], [mx + 60, my]]);
    const zoom = await zoomOf(page);
    assert.ok(Math.abs(zoom - 3) < 0.05, `the spread zoomed to ${zoom}`);
    const [ux, uy] = await pixelAt(page, mx, my);
    assert.ok(Math.abs(ux - under[0]) <= 1 && Math.abs(uy - under[1]) <= 1, `the middle moved from ${under} to ${ux},${uy}`);
    // Further than four times, it stops there.
    await twoFingers(page, [[mx - 30, my], [mx + 30, my]], [[mx - 100, my - 10], [mx + 100, my + 10]]);
    assert.equal(await zoomOf(page), 4);
    // Moved together, the fingers carry the screen: what was under them is under them again.
    const was = await pixelAt(page, mx, my);
    await twoFingers(page, [[mx - 30, my], [mx + 30, my]], [[mx - 80, my - 40], [mx - 20, my - 40]]);
    const [nx, ny] = await pixelAt(page, mx - 50, my - 40);
    assert.ok(Math.abs(nx - was[0]) <= 1 && Math.abs(ny - was[1]) <= 1, `the pan took ${was} to ${nx},${ny}`);
    // Nothing of the fingers reached the program: the element window is as the replay's untouched one.
    const { untouched } = await replayShots(page, 'wait 0.5\nshot untouched.png\n', { seed: 9, shots: ['untouched'] });
    assert.equal(differences(await canvasIndexes(page), untouched, GRID), 0, 'the fingers pressed a button');

    // One finger draws where it is, zoomed in.
    const [sx, sy] = await pixelAt(page, mx - 40, my - 20);
    const [ex, ey] = [sx + 12, sy + 8];
    const finger = await page.touchscreen.touchStart(...await screen.clientPoint(sx, sy));
    for (let i = 1; i <= 4; ++i) {
      await finger.move(...await screen.clientPoint(sx + (ex - sx) * i / 4, sy + (ey - sy) * i / 4));
      await sleep(30);
    }
    await finger.end();
    await sleep(300);
    const { drawn } = await replayShots(page, `wait 0.2\ndrag ${sx} ${sy} ${ex} ${ey}\nwait 0.3\nshot drawn.png\n`,
      { seed: 9, shots: ['drawn'] });
    assert.equal(differences(await canvasIndexes(page), drawn, ELEMENT_WINDOW), 0, 'the finger did not draw under it');

    // Pinched in past the fit: the fit again.
    await twoFingers(page, [[mx - 100, my], [mx + 100, my]], [[mx - 10, my], [mx + 10, my]]);
    assert.equal(await zoomOf(page), 1);
    assert.deepEqual(await screenBox(page), fitted);
    assert.deepEqual(problems, []);
    await page.close();
  });

test('at a zoom and pan with a mouse, clicks and drags land where they point', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=12', { width: 900, height: 700 });
  const screen = new Screen(page);
  const [px, py] = await screen.clientPoint(300, 300);
  for (let i = 0; i < 2; ++i) await wheel(page, px, py, -150, true);
  await wheel(page, px, py, 60, false, 45);
  assert.ok(await zoomOf(page) > 1.5, 'not zoomed');
  const [cx, cy] = await pixelAt(page, px, py);
  await expectReplayed(page, [cx - 40, cy - 30, cx + 20, cy + 10], 12, problems);
  await page.close();
});
