// The screen fills the space it has at 4:3, sharp bilinear between whole
// factors, on phones, tablets and desktops, with every control inside the
// viewport and no scrolling; the mouse and a finger land where they point.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  test, browserSession, openPage, canvasIndexes, canvasRgba, replayShots, differences, Screen, sleep, pngRgba, unsupported,
} from './lib/harness.mjs';

const session = browserSession(before, after);

const ELEMENT_WINDOW = { x1: 0, y1: 0, x2: 469, y2: 479 };
const DRAG_SCRIPT = 'wait 0.2\ndrag 96 96 255 172\nmove 639 479\nwait 0.2\nshot drawn.png\n';

const VIEWPORTS = [
  { width: 1366, height: 768 },
  { width: 1920, height: 955 },
  { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { width: 820, height: 1180, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { width: 320, height: 568, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
];
const named = (v) => `${v.width} x ${v.height}${v.hasTouch ? ' (touch)' : ''}`;

// The screen's place, everything shown that lies outside the viewport, and
// whether the page scrolls.
async function measure(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const outside = [];
    for (const e of document.querySelectorAll('body *')) {
      const b = e.getBoundingClientRect();
      if (b.width === 0 || b.height === 0 || getComputedStyle(e).visibility === 'hidden') continue;
      if (b.left < -0.5 || b.top < -0.5 || b.right > innerWidth + 0.5 || b.bottom > innerHeight + 0.5) {
        outside.push(`${e.tagName}#${e.id} ${Math.round(b.left)},${Math.round(b.top)} ${Math.round(b.width)}x${Math.round(b.height)}`);
      }
    }
    window.scrollTo(0, 500);
    const scrolled = window.scrollY !== 0 || document.scrollingElement.scrollHeight > innerHeight ||
      document.scrollingElement.scrollWidth > innerWidth;
    window.scrollTo(0, 0);
    const keys = Array.from(document.querySelectorAll('#keys button')).map((k) => k.getBoundingClientRect())
      .map((k) => ({ width: k.width, height: k.height }));
    return { left: r.left, top: r.top, width: r.width, height: r.height, outside, scrolled, keys,
      keysShown: !document.getElementById('keys').hidden, innerWidth, innerHeight };
  });
}

for (const viewport of VIEWPORTS) {
  test(`at ${named(viewport)} the screen fills the viewport with every control inside it`,
    { skip: viewport.hasTouch && unsupported('touch') }, async () => {
      const { page, problems } = await openPage(session.browser, session.url + '?seed=9', viewport);
      const m = await measure(page);
      const largest = Math.min(m.innerWidth, m.innerHeight * 4 / 3);
      assert.ok(m.width >= 0.85 * largest, `the screen is ${m.width} wide of ${largest}`);
      assert.ok(Math.abs(m.width * 3 / 4 - m.height) <= 1, `not 4:3: ${m.width} x ${m.height}`);
      assert.deepEqual(m.outside, [], 'parts of the page outside the viewport');
      assert.equal(m.scrolled, false, 'the page scrolls');
      assert.equal(m.keysShown, Boolean(viewport.hasTouch), 'the key row shows on touch screens only');
      if (viewport.hasTouch) {
        assert.ok(m.keys.length >= 5, 'Keyboard, Esc, Enter, t and n');
        for (const k of m.keys) assert.ok(k.width >= 44 && k.height >= 44, `a key of ${k.width} x ${k.height}`);
      }
      assert.deepEqual(problems, []);
      await page.close();
    });
}

// The element window as the replay's drag from (96, 96) to (255, 172) leaves it.
async function expectReplayDrag(page, problems) {
  const { drawn } = await replayShots(page, DRAG_SCRIPT, { seed: 9, shots: ['drawn'] });
  assert.equal(differences(await canvasIndexes(page), drawn, ELEMENT_WINDOW), 0);
  assert.deepEqual(problems, []);
  await page.close();
}

test('at 1366 x 768 the mouse lands on the replay\'s grid points through the fractional scale', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=9', { width: 1366, height: 768 });
  const screen = new Screen(page);
  await screen.drag(96, 96, 255, 172);
  await screen.move(639, 479);
  await sleep(200);
  await expectReplayDrag(page, problems);
});

test('on a phone a finger lands on the replay\'s grid points', { skip: unsupported('touch') }, async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=9',
    { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const screen = new Screen(page);
  const finger = await page.touchscreen.touchStart(...await screen.clientPoint(96, 96));
  for (const [x, y] of [[140, 120], [200, 150], [255, 172]]) {
    await finger.move(...await screen.clientPoint(x, y));
    await sleep(30);
  }
  await finger.end();
  await sleep(100);
  // Whole CSS pixels of a touch cannot reach every screen pixel of a phone:
  // the pointer goes out of the way as the replay's does.
  await screen.move(639, 479);
  await sleep(200);
  await expectReplayDrag(page, problems);
});

// Sharp bilinear as the fitting rule makes it: each shown pixel takes from one
// screen pixel, or from two neighbours across and down.
function taps(screenSize, shownSize, prescale) {
  const scaled = screenSize * prescale;
  const out = [];
  for (let i = 0; i < shownSize; ++i) {
    const p = Math.max(0, ((2 * i + 1) * scaled - shownSize) / (2 * shownSize));
    const at = Math.floor(p);
    const from = Math.floor(Math.min(at, scaled - 1) / prescale);
    const to = Math.floor(Math.min(at + 1, scaled - 1) / prescale);
    out.push({ from, weight: from === to ? 0 : p - at });
  }
  return out;
}

// The clock in the corner ticks every second, and a slow screenshot spans
// one: the canvas stood still when only the clock changed.
const CLOCK = { x1: 512, y1: 432, x2: 575, y2: 447 };
function stoodStill(before, after) {
  for (let i = 0; i < before.length; ++i) {
    const x = (i >> 2) % 640, y = Math.floor((i >> 2) / 640);
    const inClock = x >= CLOCK.x1 && x <= CLOCK.x2 && y >= CLOCK.y1 && y <= CLOCK.y2;
    if (!inClock && before[i] !== after[i]) return false;
  }
  return true;
}

// How many shown pixels of the shot lie outside what sharp bilinear makes of
// the canvas, and how many are solid: solid shown pixels are their screen
// pixel's colour; blended ones lie between the colours they take from (the
// browser's own smooth step may round or filter a little differently).
function sharpBilinearMisses(shot, canvas, across, down) {
  let far = 0, solid = 0;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const a = across[x], d = down[y];
      const xs = a.weight ? [a.from, a.from + 1] : [a.from], ys = d.weight ? [d.from, d.from + 1] : [d.from];
      if (xs.length === 1 && ys.length === 1) ++solid;
      for (let c = 0; c < 3; ++c) {
        const levels = [];
        for (const sy of ys) for (const sx of xs) levels.push(canvas[4 * (sy * 640 + sx) + c]);
        const got = shot.data[4 * (y * shot.width + x) + c];
        const slack = xs.length * ys.length === 1 ? 4 : 12;
        if (got < Math.min(...levels) - slack || got > Math.max(...levels) + slack) { ++far; break; }
      }
    }
  }
  return { far, solid };
}

test('at 1366 x 768 the picture is the screen sharp bilinear: solid centres, blended edges', async () => {
  const { page } = await openPage(session.browser, session.url + '?seed=9', { width: 1366, height: 768 });
  await new Screen(page).move(639, 479);
  await sleep(300);
  const m = await measure(page);
  assert.equal(m.width, 1024);
  // The screen still draws for a while after the start on a busy machine, and
  // a loaded compositor may show a frame or two behind the canvas: the shot is
  // of a canvas that stood still for a while before it and across it, taken
  // again (a few times at most) while it shows another picture than the canvas.
  const across = taps(640, 1024, 2), down = taps(480, 768, 2);
  let shot, far, solid;
  for (let tries = 0, compared = 0; ; ++tries) {
    const before = await canvasRgba(page);
    await sleep(300);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    shot = await pngRgba(page, await page.screenshot({ clip: { x: m.left, y: m.top, width: 744, height: 768 } }));
    const canvas = await canvasRgba(page);
    if (stoodStill(before, canvas)) {
      ({ far, solid } = sharpBilinearMisses(shot, canvas, across, down));
      if (far <= shot.width * shot.height * 0.01 || ++compared >= 5) break;
    }
    assert.ok(tries < 20, 'the screen never stood still for a screenshot');
    await sleep(200);
  }
  assert.ok(solid >= shot.width * shot.height / 5, `only ${solid} solid pixels`);
  assert.ok(far <= shot.width * shot.height * 0.01, `${far} shown pixels unlike sharp bilinear`);
  await page.close();
});

test('a resized window fills again, and ?whole-scale keeps whole factors', async () => {
  const { page } = await openPage(session.browser, session.url, { width: 900, height: 700 });
  const first = await measure(page);
  assert.ok(first.width > 640 && first.width % 640 !== 0, `at 900 x 700 the screen is ${first.width} wide`);
  await page.setViewport({ width: 1366, height: 768 });
  await sleep(300);
  assert.equal((await measure(page)).width, 1024);
  await page.close();
  const whole = await openPage(session.browser, session.url + '?whole-scale', { width: 1366, height: 768 });
  assert.equal((await measure(whole.page)).width, 640);
  await whole.page.close();
});
