// Touch without traps: a two-finger tap is the right button, the key row
// answers what the program asks of a keyboard, and whatever takes a release
// away (a blur, a hidden page, a cancelled pointer or touch, a release naming
// another button) lets go of what the page holds.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  test, browserSession, openPage, canvasIndexes, replayShots, differences, count, Screen, sleep, waitFor, unsupported, COLOR,
} from './lib/harness.mjs';
import { preparePage } from './lib/engines.mjs';
import { touchTogetherInPage, touchTogetherByDriver, driverGroupsTouches } from './lib/touch_together.mjs';

const session = browserSession(before, after);
const ELEMENT_WINDOW = { x1: 0, y1: 0, x2: 469, y2: 479 };
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const helpText = (page) => page.$eval('#status', (e) => e.textContent);
const pullDownOpen = async (page) => count(await canvasIndexes(page), COLOR.lightBlue) > 50;

async function tap(page, screen, x, y) {
  const finger = await page.touchscreen.touchStart(...await screen.clientPoint(x, y));
  await sleep(40);
  await finger.end();
  await sleep(250);
}

// Two fingers come one after the other, or in one touch event (as some devices
// send them): the page counts the fingers, not the events. (Firefox's driver
// delivers its grouped event twice, so there the old count of events passed
// too; the event made in the page comes once.)
const TWO_FINGERS = [
  { name: 'one after the other', put: async (page, a, b) => {
    const first = await page.touchscreen.touchStart(...a);
    await sleep(30);
    const second = await page.touchscreen.touchStart(...b);
    return { end: async () => { await first.end(); await second.end(); } };
  } },
  { name: 'in one touch event', put: (page, a, b) => touchTogetherInPage(page, [a, b]) },
  { name: 'in one touch event of the driver', skip: driverGroupsTouches,
    put: (page, a, b) => touchTogetherByDriver(page, [a, b]) },
];

for (const fingers of TWO_FINGERS) {
  test(`a two-finger tap, the fingers ${fingers.name}, leaves the contour editor`,
    { skip: unsupported('touch') || fingers.skip },
    async () => {
      const { page, problems } = await openPage(session.browser, session.url + '?seed=4', PHONE);
      const screen = new Screen(page);
      await tap(page, screen, 540, 55);  // Meniu
      await waitFor('the pull-down', () => pullDownOpen(page));
      await tap(page, screen, 540, 119);  // Pradzia
      await waitFor('the contour editor', async () => (await helpText(page)).includes('two-finger tap'));
      const down = await fingers.put(page, await screen.clientPoint(200, 200), await screen.clientPoint(300, 220));
      await sleep(80);
      await down.end();
      await waitFor('the work screen again', async () => (await helpText(page)).startsWith('Draw the fractal element'));
      // The line may say so a frame before the screen shows it.
      await waitFor('the work screen with its Meniu button',
        async () => count(await canvasIndexes(page), COLOR.lightRed, { x1: 470, y1: 30, x2: 639, y2: 80 }) > 10, 2000);
      assert.deepEqual(problems, []);
      await page.close();
    });
}

// The menu's hot areas are a few CSS pixels high on a phone: a tap near one
// (within half a finger, right of the element window) is taken to the nearest,
// and the key row has the menu's key.
test('a tap near Meniu or a menu item takes it; the key row opens the menu', { skip: unsupported('touch') }, async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=4', PHONE);
  const screen = new Screen(page);
  const menuKey = await page.$$eval('#keys button', (buttons) => {
    const b = buttons.find((e) => e.textContent === 'Meniu');
    const r = b.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2, r.height];
  });
  assert.ok(menuKey[2] >= 44, `the menu key is ${menuKey[2]} px high`);
  const finger = await page.touchscreen.touchStart(menuKey[0], menuKey[1]);
  await sleep(30);
  await finger.end();
  await waitFor('the pull-down from the key row', () => pullDownOpen(page));
  // Just below "Taisykles" (500, 238)-(580, 256), nearer it than "Baigti"
  // (500, 270)-(580, 288) under it, whole CSS pixels of a phone included.
  await tap(page, screen, 540, 259);
  await waitFor('the rules screen', async () => /number of passes/.test(await helpText(page)));
  await tap(page, screen, 600, 300);  // any tap leaves the rules
  await waitFor('the work screen', async () => (await helpText(page)).startsWith('Draw the fractal element'));
  // Well above Meniu (500, 46)-(580, 64), and in the black right of the element window: still Meniu.
  await tap(page, screen, 560, 24);
  await waitFor('the pull-down from a tap near Meniu', () => pullDownOpen(page));
  assert.deepEqual(problems, []);
  await page.close();
});

test('the key row answers the rules question and enters a number', { skip: unsupported('touch') }, async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=4', PHONE);
  const screen = new Screen(page);
  const key = (label) => page.$$eval('#keys button', (buttons, label) => {
    const b = buttons.find((e) => e.textContent === label);
    const r = b.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, label);
  const tapKey = async (label) => {
    const finger = await page.touchscreen.touchStart(...await key(label));
    await sleep(30);
    await finger.end();
    await sleep(200);
  };
  // "n" says no to the rules question; "t" says yes, and the number goes in
  // through the device's keyboard, ended with the row's Enter.
  await tap(page, screen, 540, 55);
  await tap(page, screen, 540, 247);  // Taisykles
  await waitFor('the rules question', async () => (await helpText(page)).includes('t for yes'));
  await tapKey('n');
  await waitFor('the work screen after n', async () => (await helpText(page)).startsWith('Draw the fractal element'));
  await tap(page, screen, 540, 55);
  await tap(page, screen, 540, 247);
  await waitFor('the rules question again', async () => (await helpText(page)).includes('t for yes'));
  await tapKey('t');
  await waitFor('the number entry', async () => (await helpText(page)).includes('type the number'));
  await tapKey('Klaviatura');  // the Lithuanian page's Keyboard
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  await page.keyboard.sendCharacter('7');
  await sleep(100);
  await tapKey('Enter');
  await waitFor('the work screen after the entry', async () => (await helpText(page)).startsWith('Draw the fractal element'));
  // The rules screen now shows the new count, as in the replay.
  await tap(page, screen, 540, 55);
  await tap(page, screen, 540, 247);
  await waitFor('the rules question a third time', async () => (await helpText(page)).includes('t for yes'));
  await screen.move(639, 479);
  await sleep(200);
  const { rules } = await replayShots(page,
    'wait 0.3\ntype m\nwait 0.2\ntype y\nwait 0.3\ntype n\nwait 0.3\ntype m\nwait 0.2\ntype y\nwait 0.3\ntype t\n' +
    'wait 0.2\ntype 7\\r\nwait 0.3\ntype m\nwait 0.2\ntype y\nwait 0.3\nshot rules.png\n', { seed: 4, shots: ['rules'] });
  assert.equal(differences(await canvasIndexes(page), rules, { pointer: [639, 479] }), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

// What takes the release away, done to the page while the left button holds a
// rubber band on the grid.
const TRAPS = [
  { name: 'the window losing the focus', run: () => window.dispatchEvent(new Event('blur')) },
  { name: 'the page hidden', run: () => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
    delete document.hidden;
  } },
  { name: 'a pointercancel', run: () => document.getElementById('screen').dispatchEvent(new Event('pointercancel')) },
  { name: 'a release naming the right button', run: ([clientX, clientY]) => document.dispatchEvent(
    new MouseEvent('mouseup', { button: 2, buttons: 0, clientX, clientY, bubbles: true })) },
];

for (const trap of TRAPS) {
  test(`${trap.name} releases the button the page holds`, async () => {
    const { page, problems } = await openPage(session.browser, session.url + '?seed=4', { width: 900, height: 700 });
    const screen = new Screen(page);
    await screen.move(96, 96);
    await page.mouse.down();
    await sleep(60);
    await screen.move(200, 150);
    await sleep(100);
    await page.evaluate(trap.run, await screen.clientPoint(200, 150));
    await sleep(200);
    await screen.move(639, 479);
    await sleep(200);
    // Released there, the rubber band became the vector the replay's drag makes
    // (held, it would follow the pointer away).
    const { drawn } = await replayShots(page, 'wait 0.2\ndrag 96 96 200 150\nwait 0.3\nshot drawn.png\n',
      { seed: 4, shots: ['drawn'] });
    assert.equal(differences(await canvasIndexes(page), drawn, ELEMENT_WINDOW), 0);
    await page.mouse.up();
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('a cancelled touch releases the finger\'s button', { skip: unsupported('touch') }, async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=4', PHONE);
  const screen = new Screen(page);
  const finger = await page.touchscreen.touchStart(...await screen.clientPoint(96, 96));
  await finger.move(...await screen.clientPoint(200, 150));
  await sleep(200);
  await page.evaluate(() => document.getElementById('screen').dispatchEvent(
    new Event('touchcancel', { bubbles: true, cancelable: true })));
  await sleep(100);
  await tap(page, screen, 540, 55);
  await waitFor('the pull-down after the cancel', () => pullDownOpen(page), 3000);
  await finger.end().catch(() => {});
  assert.deepEqual(problems, []);
  await page.close();
});

// What a browser cannot let the page cancel (a touchcancel ever, a touchmove
// while it scrolls) the page does not try to: Chromium warns on the console of
// each try. Made in the page, each event uncancelable and watched for a
// preventDefault.
test('the page cancels no touch event that cannot be cancelled', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=4', { width: 900, height: 700 });
  const screen = new Screen(page);
  const tried = await page.evaluate(([clientX, clientY]) => {
    const canvas = document.getElementById('screen');
    const tried = [];
    for (const [type, held] of [['touchstart', 1], ['touchmove', 1], ['touchend', 0], ['touchstart', 1],
      ['touchcancel', 0]]) {
      const touch = { identifier: 7, clientX, clientY, target: canvas };
      const event = new Event(type, { bubbles: true, cancelable: false });
      for (const [name, list] of [['changedTouches', [touch]], ['touches', held ? [touch] : []],
        ['targetTouches', held ? [touch] : []]]) Object.defineProperty(event, name, { value: list });
      event.preventDefault = () => tried.push(type);
      canvas.dispatchEvent(event);
    }
    return tried;
  }, await screen.clientPoint(200, 200));
  assert.deepEqual(tried, []);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a touch the browser cancels logs nothing and lets go of the finger\'s button', { skip: unsupported('cdp') },
  async () => {
    const { page, problems } = await openPage(session.browser, session.url + '?seed=4', PHONE);
    const screen = new Screen(page);
    const cdp = await page.createCDPSession();
    const [x, y] = await screen.clientPoint(96, 96);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await sleep(200);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await sleep(100);
    await tap(page, screen, 540, 55);
    await waitFor('the pull-down after the cancel', () => pullDownOpen(page), 3000);
    assert.deepEqual(problems, []);
    await page.close();
  });

// The contour editor and a second finger some time after the first: within
// 300 ms the two are the right button, which leaves the editor; later, the
// first finger has become the left button by then, and the editor stays.
for (const { delay, leaves } of [{ delay: 40, leaves: true }, { delay: 250, leaves: true }, { delay: 450, leaves: false }]) {
  test(`a second finger ${delay} ms after the first ${leaves ? 'is' : 'is not'} a two-finger tap`,
    { skip: unsupported('touch') }, async () => {
      const { page, problems } = await openPage(session.browser, session.url + '?seed=4', PHONE);
      const screen = new Screen(page);
      await tap(page, screen, 540, 55);
      await waitFor('the pull-down', () => pullDownOpen(page));
      await tap(page, screen, 540, 119);
      await waitFor('the contour editor', async () => (await helpText(page)).includes('two-finger tap'));
      const editor = await helpText(page);
      const first = await page.touchscreen.touchStart(...await screen.clientPoint(200, 200));
      await sleep(delay);
      const second = await page.touchscreen.touchStart(...await screen.clientPoint(260, 210));
      await sleep(60);
      await second.end();
      await first.end();
      await sleep(600);
      assert.equal((await helpText(page)) !== editor, leaves, `after ${delay} ms: "${await helpText(page)}"`);
      assert.deepEqual(problems, []);
      await page.close();
    });
}

// The program's arrow in the top left corner before anything points, and
// where a finger lifted: a touch screen shows neither; a mouse that moves
// brings the arrow back.
test('no arrow on a touch screen until a mouse moves', { skip: unsupported('touch') }, async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=4', PHONE);
  const screen = new Screen(page);
  const corner = { x1: 0, y1: 0, x2: 15, y2: 22 };
  const { start } = await replayShots(page, 'wait 0.3\nshot start.png\n', { seed: 4, shots: ['start'] });
  await sleep(300);
  assert.equal(differences(await canvasIndexes(page), start, corner), 0, 'an arrow in the top left corner');
  await tap(page, screen, 520, 300);  // the black right of the grid: nothing happens there
  const tapped = { x1: 516, y1: 296, x2: 535, y2: 322 };
  const { after } = await replayShots(page, 'wait 0.3\nclick 520 300\nwait 0.3\nshot after.png\n', { seed: 4, shots: ['after'] });
  assert.equal(differences(await canvasIndexes(page), after, tapped), 0, 'an arrow where the finger was');
  await screen.move(200, 200);
  await sleep(200);
  const arrow = { x1: 200, y1: 200, x2: 211, y2: 218 };
  assert.ok(differences(await canvasIndexes(page), after, arrow) > 20, 'no arrow after the mouse moved');
  assert.deepEqual(problems, []);
  await page.close();
});

// A device keyboard that covers the lower part of the viewport: the page
// follows the visible viewport, so the rules screen's number entry shows above
// it; Enter (the row's or the keyboard's) puts the keyboard away.
// A page as openPage makes it, with `init` run before the page's own scripts.
async function openPageWith(init, viewport) {
  const page = await session.browser.newPage();
  const problems = [];
  page.on('console', (m) => {
    if (['error', 'warn', 'warning'].includes(m.type()) && !m.text().startsWith('Canvas2D: Multiple readback')) problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(e.message));
  await preparePage(page, viewport);
  await page.evaluateOnNewDocument(init);
  await page.goto(session.url + '?seed=4');
  await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
  return { page, problems };
}

function fakeVisualViewport() {
  const visible = new EventTarget();
  let covered = 0;
  for (const [name, get] of [['scale', () => 1], ['offsetTop', () => 0], ['offsetLeft', () => 0],
    ['width', () => innerWidth], ['height', () => innerHeight - covered]]) {
    Object.defineProperty(visible, name, { get });
  }
  Object.defineProperty(window, 'visualViewport', { configurable: true, get: () => visible });
  window.deviceKeyboard = (height) => {
    covered = height;
    visible.dispatchEvent(new Event('resize'));
  };
}

for (const enter of ['the row\'s Enter', 'the keyboard\'s Enter']) {
  test(`the number entry shows above a device keyboard, and ${enter} puts the keyboard away`,
    { skip: unsupported('touch') }, async () => {
      const landscape = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
      const opened = await openPageWith(fakeVisualViewport, landscape);
      const screen = new Screen(opened.page);
      await tap(opened.page, screen, 540, 55);
      await tap(opened.page, screen, 540, 247);
      await waitFor('the rules question', async () => (await helpText(opened.page)).includes('t for yes'));
      await opened.page.click('#keys button[data-key="t"]');
      await waitFor('the number entry', async () => (await helpText(opened.page)).includes('type the number'));
      await opened.page.click('#keyboard');
      assert.equal(await opened.page.evaluate(() => document.activeElement.id), 'typing');
      await opened.page.evaluate(() => window.deviceKeyboard(200));
      await sleep(200);
      // The entry's row (screen rows 384 to 415) lies in the 190 pixels the keyboard leaves.
      const [, top] = await screen.clientPoint(0, 384);
      const [, bottom] = await screen.clientPoint(0, 415);
      assert.ok(top >= 0 && bottom <= 190, `the entry lies from ${top} to ${bottom}, under the keyboard`);
      await opened.page.keyboard.sendCharacter('5');
      await sleep(100);
      if (enter === 'the row\'s Enter') await opened.page.click('#keys button[data-key="Enter"]');
      else await opened.page.keyboard.press('Enter');
      await waitFor('the work screen after the entry', async () => (await helpText(opened.page)).startsWith('Draw the fractal element'));
      assert.notEqual(await opened.page.evaluate(() => document.activeElement.id), 'typing', 'the keyboard stays up');
      await opened.page.evaluate(() => window.deviceKeyboard(0));
      assert.deepEqual(opened.problems, []);
      await opened.page.close();
    });
}
