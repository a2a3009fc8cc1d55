// The page in each engine against the replay tool: the same script and
// seed give the same screens.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  test, browserSession, openPage, canvasIndexes, canvasRgba, replayShots, differences, count, Screen, sleep,
  waitFor, COLOR, KOCH_DRAGS, KOCH_SCRIPT, WIDTH, HEIGHT,
} from './lib/harness.mjs';

const session = browserSession(before, after);

const START = '?seed=5&clock=12:00:00';
// Left of x = 470 lies the element window, which only the user's drawing changes;
// right of it drift the idle points and ticks the clock.
const ELEMENT_WINDOW = { x1: 0, y1: 0, x2: 469, y2: 479 };
const MENU_BUTTON = { x1: 470, y1: 30, x2: 639, y2: 80 };
const CLOCK = { x1: 512, y1: 432, x2: 575, y2: 447 };

async function start(options) {
  const opened = await openPage(session.browser, session.url + START, options);
  return { ...opened, screen: new Screen(opened.page) };
}

test('the first screen is the work screen of the same seed', async () => {
  const { page, screen, problems } = await start();
  await screen.move(639, 479);  // the program's pointer out of the way
  await sleep(300);
  const shown = await canvasIndexes(page);
  const { first } = await replayShots(page, 'wait 0.3\nshot first.png\n', { seed: 5, shots: ['first'] });
  assert.equal(differences(shown, first, ELEMENT_WINDOW), 0);
  assert.equal(differences(shown, first, MENU_BUTTON), 0);
  assert.ok(count(shown, COLOR.lightRed, MENU_BUTTON) > 10, 'the M of Meniu');
  assert.deepEqual(problems, []);
  await page.close();
});

// Before a mouse moves over the page the program's arrow would stand in the
// screen's top left corner, where no pointer is: it shows once the mouse
// moves, where the mouse is.
test('no arrow until the mouse moves over the page, then the arrow under it', async () => {
  const { page, screen, problems } = await start();
  const corner = { x1: 0, y1: 0, x2: 15, y2: 22 };
  const { first } = await replayShots(page, 'wait 0.3\nshot first.png\n', { seed: 5, shots: ['first'] });
  await sleep(300);
  assert.equal(differences(await canvasIndexes(page), first, corner), 0, 'an arrow in the top left corner');
  await screen.move(200, 200);
  await sleep(200);
  const shown = await canvasIndexes(page);
  assert.ok(differences(shown, first, { x1: 200, y1: 200, x2: 211, y2: 218 }) > 20, 'no arrow under the mouse');
  assert.equal(differences(shown, first, corner), 0, 'an arrow left in the corner');
  assert.deepEqual(problems, []);
  await page.close();
});

// Otherwise every test's check of the page's problems could pass unseen.
test('an error thrown, an error logged and a warning in the page reach the tests', async () => {
  const { page, problems } = await start();
  await page.evaluate(() => {
    setTimeout(() => { throw new Error('thrown in the page'); });
    console.error('logged in the page');
    console.warn('warned in the page');  // as the program's own complaints come
  });
  await waitFor('the three complaints', async () => {
    await page.evaluate(() => 0);  // WebKit's record is read with each command
    return ['thrown in the page', 'logged in the page', 'warned in the page']
      .every((text) => problems.some((p) => p.includes(text)));
  }, 3000);
  await page.close();
});

test('a dragged vector becomes the same arrow as in the replay', async () => {
  const { page, screen, problems } = await start();
  await screen.drag(36, 236, 175, 226);
  await screen.move(639, 479);
  await sleep(200);
  const shown = await canvasIndexes(page);
  const { drawn } = await replayShots(page, 'wait 0.2\ndrag 36 236 175 226\nmove 639 479\nwait 0.2\nshot drawn.png\n',
    { seed: 5, shots: ['drawn'] });
  assert.ok(count(drawn, COLOR.blue, { x1: 30, y1: 228, x2: 170, y2: 232 }) > 100, 'the replay drew the arrow');
  assert.equal(differences(shown, drawn, ELEMENT_WINDOW), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

// WebKit's driver releases a right click as a mouseup of the left button: the
// program must not go on holding the right one.
test('after a right click a dragged vector is the replay\'s, whatever button the release names', async () => {
  const { page, screen, problems } = await start();
  await screen.click(300, 300, 'right');
  await screen.drag(36, 236, 175, 226);
  await screen.move(639, 479);
  await sleep(200);
  const shown = await canvasIndexes(page);
  const { drawn } = await replayShots(page,
    'wait 0.2\nclick 300 300 right\ndrag 36 236 175 226\nmove 639 479\nwait 0.2\nshot drawn.png\n', { seed: 5, shots: ['drawn'] });
  assert.ok(count(drawn, COLOR.blue, { x1: 30, y1: 228, x2: 170, y2: 232 }) > 100, 'the replay drew the arrow');
  assert.equal(differences(shown, drawn, ELEMENT_WINDOW), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test('m and v build the Koch fractal pixel for pixel as the replay does', async () => {
  const { page, screen, problems } = await start();
  for (const d of KOCH_DRAGS) await screen.drag(...d);
  await screen.move(639, 479);
  await screen.type('mv');
  await waitFor('the fractal', async () => count(await canvasIndexes(page), COLOR.lightGrey) < 1000);
  await sleep(300);
  const shown = await canvasIndexes(page);
  const { koch } = await replayShots(page, `wait 0.2\n${KOCH_SCRIPT}move 639 479\ntype m\nwait 0.2\ntype v\nwait 0.5\nshot koch.png\n`,
    { seed: 5, shots: ['koch'] });
  assert.ok(count(koch, COLOR.black) < 640 * 480 - 800, 'the replay drew a fractal');
  assert.equal(differences(shown, koch, { pointer: [639, 479] }), 0);

  // The first click makes the colours shimmer, the shape stays.
  await screen.click(639, 479);
  const still = await canvasRgba(page);
  const shimmer = await waitFor('the shimmer', async () => {
    const now = await canvasRgba(page);
    return now.some((v, i) => v !== still[i]) ? now : null;
  });
  let moved = 0;
  for (let i = 0; i < shimmer.length; i += 4) {
    const wasBlack = still[i] + still[i + 1] + still[i + 2] === 0;
    const isBlack = shimmer[i] + shimmer[i + 1] + shimmer[i + 2] === 0;
    if (wasBlack !== isBlack) ++moved;
  }
  assert.ok(moved < 40, `the shimmer moved the figure (${moved} pixels)`);

  // The second brings back the work screen in the standard colours, the element as arrows.
  await screen.click(639, 479);
  const back = await waitFor('the work screen', async () => {
    const s = await canvasIndexes(page);
    return count(s, COLOR.lightRed, MENU_BUTTON) > 10 ? s : null;
  });
  assert.ok(count(back, COLOR.blue, { x1: 80, y1: 249, x2: 140, y2: 251 }) > 150, 'the first element arrow');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the about box puts back the screen it covered', async () => {
  const { page, screen, problems } = await start();
  await screen.drag(36, 236, 175, 226);
  await screen.move(639, 479);
  await sleep(200);
  const before = await canvasIndexes(page);
  await screen.type('ma');
  await waitFor('the about box', async () => differences(await canvasIndexes(page), before, ELEMENT_WINDOW) > 1000);
  await sleep(1500);  // past the sparkles
  await screen.click(639, 479);
  const same = async () => {
    const now = await canvasIndexes(page);
    return differences(now, before, { pointer: [639, 479] }) - differences(now, before, CLOCK) === 0;
  };
  await waitFor('the screen as it was, the clock apart', same);
  assert.deepEqual(problems, []);
  await page.close();
});

// The program's arrow as the hosts draw it ('#' black, 'o' white, its tip the
// top-left pixel), read from its picture in the host's source.
const ARROW = readFileSync(new URL('../../hosts/live/pointer_image.h', import.meta.url), 'utf8')
  .match(/^\s*"[#o ]+",?$/gm).map((line) => line.trim().replace(/^"|",?$/g, ''));

// A point of whole CSS pixels within screen pixel (x, y): the mouse events of
// the engines carry whole client coordinates.
async function wholeClientPoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const cx = Math.round(r.left + (x + 0.5) * r.width / WIDTH), cy = Math.round(r.top + (y + 0.5) * r.height / HEIGHT);
  const within = (c, start, size, count, at) => (c - start) * count / size >= at && (c - start) * count / size < at + 1;
  assert.ok(within(cx, r.left, r.width, WIDTH, x) && within(cy, r.top, r.height, HEIGHT, y),
    `no whole client point within pixel ${x},${y} of a screen ${r.width} wide`);
  return [cx, cy];
}

test('the arrow\'s tip is on the very pixel pointed at, at a whole and at a smooth fit', async () => {
  // Black around the points, right of the element window: the arrow's white
  // pixels are all it shows there. A pointer a pixel off would still snap to
  // the grid's crossings, and only its picture tells.
  const points = [[500, 150], [601, 301], [463, 377]];
  const white = [];
  ARROW.forEach((row, dy) => [...row].forEach((c, dx) => { if (c === 'o') white.push(`${dx},${dy}`); }));
  assert.ok(white.length > 60, 'no arrow read from its picture');
  for (const viewport of [{}, { width: 1000, height: 820 }]) {
    const { page, screen, problems } = await start(viewport);
    try {
      for (const [x, y] of points) {
        await screen.move(639, 479);
        await sleep(250);
        const away = await canvasRgba(page);
        await page.mouse.move(...await wholeClientPoint(page, x, y));
        await sleep(250);
        const here = await canvasRgba(page);
        const shown = [];
        for (let py = y - 3; py < y + ARROW.length + 3; ++py) {
          for (let px = x - 3; px < x + ARROW[0].length + 3; ++px) {
            const i = 4 * (py * WIDTH + px);
            if (here[i] === away[i] && here[i + 1] === away[i + 1] && here[i + 2] === away[i + 2]) continue;
            assert.deepEqual(here.slice(i, i + 3), [255, 255, 255], `the arrow at ${px},${py}`);
            shown.push(`${px - x},${py - y}`);
          }
        }
        assert.deepEqual(shown.sort(), [...white].sort(), `the arrow pointing at ${x},${y} (${JSON.stringify(viewport)})`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  }
});

test('the page keeps the first 4096 events for a program that is not reading, and queues again once read', async () => {
  const { page, problems } = await start();
  try {
    await sleep(300);
    // Synchronous in the page: the program reads nothing in between.
    const queued = await page.evaluate(() => {
      const api = Module.zorvatika;
      while (api.nextEvent()) { /* what came before */ }
      const r = document.getElementById('screen').getBoundingClientRect();
      const sent = [];
      for (let i = 0; i < 10000; ++i) {
        const clientX = r.left + ((i % 600) + 0.5) * r.width / 640, clientY = r.top + ((i % 400) + 0.5) * r.height / 480;
        document.dispatchEvent(new MouseEvent('mousemove', { clientX, clientY, bubbles: true }));
        sent.push(api.screenPoint(clientX, clientY));
      }
      const taken = [];
      for (let e = api.nextEvent(); e; e = api.nextEvent()) taken.push(e.kind === 'move' ? e.values.slice(0, 2) : e.kind);
      document.dispatchEvent(new MouseEvent('mousemove', { clientX: r.left + 1, clientY: r.top + 1, bubbles: true }));
      const after = api.nextEvent();
      return { sent, taken, after: after ? after.kind : null };
    });
    assert.equal(queued.taken.length, 4096);
    assert.deepEqual(queued.taken, queued.sent.slice(0, 4096), 'not the first moves, in order');
    assert.equal(queued.after, 'move', 'nothing queued after the queue was read');
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});
