// The screen keeps exactly 4:3 and stays put at every size, from a small phone
// to a 4K display, portrait or landscape, odd sizes among them: whatever the
// help line says (it keeps the height of its longest text), every control
// inside the viewport, no scrolling, finger-sized buttons on touch screens,
// and disabled buttons that look it.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { test, browserSession, openPage, Screen, sleep, waitFor, unsupported } from './lib/harness.mjs';

const session = browserSession(before, after);

const phone = (width, height, deviceScaleFactor = 3) => ({ width, height, deviceScaleFactor, hasTouch: true, isMobile: true });
const VIEWPORTS = [
  phone(320, 480, 2), phone(333, 517), phone(390, 844), phone(568, 320, 2), phone(844, 390), phone(1024, 1366, 2),
  { width: 640, height: 360 }, { width: 800, height: 600 }, { width: 801, height: 599 }, { width: 1023, height: 767 },
  { width: 1366, height: 768 }, { width: 1517, height: 853 }, { width: 1080, height: 1920 },
  { width: 2560, height: 1440 }, { width: 3840, height: 2160 }, { width: 2160, height: 3840 },
];
const named = (v) => `${v.width} x ${v.height}${v.hasTouch ? ' (touch)' : ''}`;

// The canvas's place and size, what lies outside the viewport, and whether the page scrolls.
function measure() {
  const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, width: r.width, height: r.height }; };
  const outside = [];
  for (const e of document.querySelectorAll('body *')) {
    const b = e.getBoundingClientRect();
    if (b.width === 0 || b.height === 0 || e.id === 'measure' || e.id === 'typing') continue;
    if (b.left < -0.5 || b.top < -0.5 || b.right > innerWidth + 0.5 || b.bottom > innerHeight + 0.5) {
      outside.push(`${e.tagName}#${e.id} ${Math.round(b.left)},${Math.round(b.top)} ${Math.round(b.width)}x${Math.round(b.height)}`);
    }
  }
  const scroller = document.scrollingElement;
  const scrolls = scroller.scrollHeight > innerHeight || scroller.scrollWidth > innerWidth;
  const buttons = [...document.querySelectorAll('#bar button')].filter((b) => b.getBoundingClientRect().width > 0)
    .map((b) => ({ label: b.textContent, ...box(b) }));
  return { screen: box(document.getElementById('screen')), stage: box(document.getElementById('stage')), outside, scrolls,
    buttons, innerWidth, innerHeight };
}

// The canvas's box with each of the line's texts in it, in one go.
function boxesWithEveryText() {
  const status = document.getElementById('status');
  const canvas = document.getElementById('screen');
  const kept = status.textContent;
  const boxes = [];
  for (const text of Module.zorvatika.lineTexts()) {
    status.textContent = text;
    const r = canvas.getBoundingClientRect();
    boxes.push({ text: text.slice(0, 40), left: r.left, top: r.top, width: r.width, height: r.height });
  }
  status.textContent = kept;
  return boxes;
}

for (const viewport of VIEWPORTS) {
  test(`at ${named(viewport)} the screen is 4:3, fills its place and stays put whatever the line says`,
    { skip: viewport.hasTouch && unsupported('touch') }, async () => {
      const { page, problems } = await openPage(session.browser, session.url + '?seed=9', viewport);
      const m = await page.evaluate(measure);
      const { width, height } = m.screen;
      assert.ok(Math.abs(width * 3 - height * 4) < 0.01, `not 4:3: ${width} x ${height}`);
      // The largest 4:3 the screen's place takes, in steps of four CSS pixels.
      const room = Math.min(m.stage.width, m.stage.height * 4 / 3);
      assert.ok(width <= room + 0.01 && width > room - 4 - 0.01, `the screen is ${width} wide in room for ${room}`);
      assert.ok(width >= 0.6 * Math.min(m.innerWidth, m.innerHeight * 4 / 3), `a screen of ${width} in ${named(viewport)}`);
      assert.deepEqual(m.outside, [], 'parts of the page outside the viewport');
      assert.equal(m.scrolls, false, 'the page scrolls');
      if (viewport.hasTouch) {
        for (const b of m.buttons) assert.ok(b.width >= 44 && b.height >= 44, `${b.label} is ${b.width} x ${b.height}`);
      }
      for (const b of await page.evaluate(boxesWithEveryText)) {
        assert.deepEqual([b.left, b.top, b.width, b.height], [m.screen.left, m.screen.top, width, height],
          `the screen moved with the text "${b.text}"`);
      }
      // And with the program's own screens, one after the other.
      const screen = new Screen(page);
      const help = () => page.$eval('#status', (e) => e.textContent);
      const first = await help();
      await screen.type('m');
      await waitFor('the menu\'s help', async () => (await help()) !== first, 5000);
      await screen.type('y');
      await sleep(500);
      assert.deepEqual((await page.evaluate(measure)).screen, m.screen, 'the screen moved with the menu or the rules');
      assert.deepEqual(problems, []);
      await page.close();
    });
}

test('a page resized from one odd size to another fits again at once, 4:3', async () => {
  const { page } = await openPage(session.browser, session.url, { width: 1111, height: 777 });
  for (const [width, height] of [[733, 911], [1900, 401], [500, 500]]) {
    await page.setViewport({ width, height });
    await sleep(300);
    const m = await page.evaluate(measure);
    assert.ok(Math.abs(m.screen.width * 3 - m.screen.height * 4) < 0.01, `${width} x ${height}: ${m.screen.width} x ${m.screen.height}`);
    assert.deepEqual(m.outside, [], `${width} x ${height}: parts outside the viewport`);
  }
  await page.close();
});

// Fit screen is off until the screen is zoomed, Save picture once the program has ended.
test('disabled buttons look disabled', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=3', { width: 1200, height: 800 });
  const look = (id) => page.$eval(`#${id}`, (b) => {
    const s = getComputedStyle(b);
    return { disabled: b.disabled, color: s.color, background: s.backgroundColor, border: s.borderColor, cursor: s.cursor };
  });
  const enabled = await look('save-session');
  for (const [id, when] of [['zoom-fit', 'at the fit'], ['save-picture', 'after the end']]) {
    if (id === 'save-picture') {
      const screen = new Screen(page);
      await screen.key('Escape');
      await sleep(300);
      await screen.type('t');
      await waitFor('the end', () => page.evaluate(() => window.zorvatikaEnded), 10000);
    }
    const off = await look(id);
    assert.equal(off.disabled, true, `${id} ${when}`);
    assert.notEqual(off.color, enabled.color, `${id} ${when} has the text of an enabled button`);
    assert.notEqual(off.background, enabled.background, `${id} ${when} has the face of an enabled button`);
    assert.notEqual(off.cursor, enabled.cursor, `${id} ${when} has the pointer of an enabled button`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

// Where every button would leave the screen small (a phone on its side), the
// buttons for files and the language wait behind More, which shows them.
test('on a small landscape screen More holds the other buttons and shows them', { skip: unsupported('touch') },
  async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=3', phone(568, 320, 2));
  const shown = (id) => page.$eval(`#${id}`, (b) => b.getBoundingClientRect().width > 0);
  assert.equal(await shown('more'), true, 'no More button');
  assert.equal(await shown('save-picture'), false, 'Save picture is out beside More');
  const before = await page.evaluate(measure);
  assert.ok(before.screen.width >= 0.6 * Math.min(568, 320 * 4 / 3), `a screen of ${before.screen.width}`);
  await page.click('#more');
  await sleep(200);
  const after = await page.evaluate(measure);
  for (const id of ['save-picture', 'save-drawing', 'save-session', 'open', 'language']) {
    assert.equal(await shown(id), true, `${id} behind More`);
  }
  assert.deepEqual(after.outside, [], 'parts of the page outside the viewport with More open');
  assert.equal(after.scrolls, false, 'the page scrolls with More open');
  await page.click('#more');
  await sleep(200);
  assert.equal(await shown('save-picture'), false, 'More does not close');
  assert.deepEqual(problems, []);
  await page.close();
});

// With room enough, every button shows and there is no More.
test('on a large screen every button shows and More does not', async () => {
  const { page } = await openPage(session.browser, session.url + '?seed=3', { width: 1366, height: 768 });
  assert.equal(await page.$eval('#more', (b) => b.getBoundingClientRect().width), 0);
  assert.ok(await page.$eval('#save-drawing', (b) => b.getBoundingClientRect().width > 0));
  await page.close();
});
