// Save picture, Save drawing and Save session: the downloads are what the
// window's Ctrl+F5, Ctrl+F6 and --record write, and the replay tool agrees with
// them pixel for pixel and byte for byte.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  test, browserSession, openPage, canvasIndexes, canvasRgba, differences, pngRgba, replayTool, Screen, sleep, waitFor, unsupported, KOCH_DRAGS, KOCH_SCRIPT, WIDTH,
  HEIGHT,
} from './lib/harness.mjs';

const session = browserSession(before, after);

const PICTURE_NAME = /^zorvatika-\d{8}-\d{6}(-\d+)?\.png$/;
const DRAWING_NAME = /^zorvatika-\d{8}-\d{6}(-\d+)?\.svg$/;
const CLOCK = { x1: 512, y1: 432, x2: 575, y2: 447 };
const ELEMENT_WINDOW = { x1: 0, y1: 0, x2: 469, y2: 479 };

// A page whose downloads are caught as the page makes them: the name and the
// bytes of each link it clicks to download. Chromium also saves them, into a
// folder of the test's own, to show that the browser takes them as downloads.
async function start(query = '') {
  const opened = await openPage(session.browser, session.url + query);
  let folder = null;
  if (!unsupported('cdp')) {
    folder = mkdtempSync(path.join(tmpdir(), 'zorvatika-downloads-'));
    const cdp = await opened.page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  }
  await opened.page.evaluate(catchDownloads, folder !== null);
  return { ...opened, screen: new Screen(opened.page), downloads: new Downloads(opened.page, folder) };
}

function catchDownloads(alsoSave) {
  window.caughtDownloads = [];
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.download && this.href.startsWith('blob:')) {
      const name = this.download;
      fetch(this.href).then((r) => r.arrayBuffer()).then((buffer) => {
        let text = '';
        for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
        window.caughtDownloads.push({ name, base64: btoa(text) });
      });
      if (!alsoSave) return;
    }
    click.call(this);
  };
}

class Downloads {
  constructor(page, folder) { this.page = page; this.folder = folder; }

  // The next download's name and bytes.
  async next(what) {
    const caught = await waitFor(what, () => this.page.evaluate(() => window.caughtDownloads.shift() ?? null));
    const download = { name: caught.name, bytes: Buffer.from(caught.base64, 'base64') };
    if (this.folder) {
      const file = path.join(this.folder, download.name);
      await waitFor(`${download.name} saved by the browser`, () => existsSync(file));
      await waitFor(`all of ${download.name}`, () => readFileSync(file).equals(download.bytes));
    }
    return download;
  }

  async none(ms) {
    await sleep(ms);
    return this.page.evaluate(() => window.caughtDownloads.map((d) => d.name));
  }

  remove() { if (this.folder) rmSync(this.folder, { recursive: true, force: true }); }
}

const clickButton = (page, id) => page.click(`#${id}`);

// Pixels where two RGBA pictures differ, outside the given rectangles.
function rgbaDifferences(a, b, { outside = [], inside = null } = {}) {
  let n = 0;
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      if (inside && (x < inside.x1 || x > inside.x2 || y < inside.y1 || y > inside.y2)) continue;
      if (outside.some((r) => x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2)) continue;
      const i = 4 * (y * WIDTH + x);
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
    }
  }
  return n;
}

// A saved name's time is the page's local time now, within a few seconds.
function assertStampedNow(name) {
  const m = /zorvatika-(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})(\d{2})/.exec(name);
  const when = new Date(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +m[6]);
  assert.ok(Math.abs(Date.now() - when.getTime()) < 30000, `${name} is not stamped with the time now`);
}

test('Save picture downloads the screen without the pointer, as the replay tool shoots it', async () => {
  const { page, screen, downloads, problems } = await start('?seed=5&clock=12:00:00');
  try {
    // The work screen with the pointer over the element window: the canvas shows it, the picture must not.
    await screen.move(100, 100);
    await sleep(300);
    const shownWork = await canvasRgba(page);
    await screen.key('s', ['Control']);
    const work = await downloads.next('the picture of the work screen (Ctrl+S)');
    assert.match(work.name, PICTURE_NAME);
    assertStampedNow(work.name);
    const workPicture = await pngRgba(page, work.bytes);
    assert.deepEqual([workPicture.width, workPicture.height], [WIDTH, HEIGHT]);
    const replayedWork = await replayRgba(page, 'wait 0.2\nmove 100 100\nwait 0.3\nshot work.png\n', 5);
    assert.equal(rgbaDifferences(workPicture.data, replayedWork, { inside: ELEMENT_WINDOW }), 0);
    const pointer = { x1: 100, y1: 100, x2: 111, y2: 118 };
    assert.ok(rgbaDifferences(shownWork, workPicture.data, { inside: pointer }) > 50, 'the canvas showed no pointer');

    // The built fractal, every pixel.
    for (const d of KOCH_DRAGS) await screen.drag(...d);
    await screen.move(639, 479);
    await screen.type('mv');
    await sleep(800);
    await clickButton(page, 'save-picture');
    const koch = await downloads.next('the picture of the fractal');
    assert.match(koch.name, PICTURE_NAME);
    assert.notEqual(koch.name, work.name);
    const kochPicture = await pngRgba(page, koch.bytes);
    const replayedKoch = await replayRgba(page,
      `wait 0.2\n${KOCH_SCRIPT}move 639 479\ntype m\nwait 0.2\ntype v\nwait 0.5\nshot koch.png\n`, 5);
    assert.equal(rgbaDifferences(kochPicture.data, replayedKoch), 0);
    assert.ok(rgbaDifferences(kochPicture.data, workPicture.data) > 800, 'the two pictures are the same');
    assert.deepEqual(problems, []);
  } finally {
    downloads.remove();
    await page.close();
  }
});

test('Ctrl+S held down saves one picture, however long the key repeats', async () => {
  const { page, screen, downloads, problems } = await start('?seed=5&clock=12:00:00');
  try {
    await screen.move(639, 479);
    // The keys as the browser sends a held one, a key repeat's time apart: a
    // keydown, keydowns marked as repeats, the keyup; the same in every engine,
    // whose drivers differ in repeats.
    const send = (type, repeat) => page.evaluate((type, repeat) => document.getElementById('screen').dispatchEvent(
      new KeyboardEvent(type, { key: 's', code: 'KeyS', ctrlKey: true, repeat, bubbles: true, cancelable: true })),
    type, repeat);
    await send('keydown', false);
    for (let i = 0; i < 12; ++i) {
      await sleep(35);
      await send('keydown', true);
    }
    await send('keyup', false);
    const picture = await downloads.next('the picture of Ctrl+S');
    assert.match(picture.name, PICTURE_NAME);
    assert.deepEqual(await downloads.none(1500), [], 'the repeats saved pictures too');
    // Pressed again, it saves again.
    await screen.key('s', ['Control']);
    assert.match((await downloads.next('the picture of the second Ctrl+S')).name, PICTURE_NAME);
    assert.deepEqual(problems, []);
  } finally {
    downloads.remove();
    await page.close();
  }
});

// The replay's shot of a script as RGBA.
async function replayRgba(page, script, seed) {
  const work = mkdtempSync(path.join(tmpdir(), 'zorvatika-shot-'));
  try {
    writeFileSync(path.join(work, 'script'), script);
    execFileSync(replayTool, ['--seed', String(seed), '--clock', '12:00:00', '--out', work, path.join(work, 'script')]);
    const shot = readdirSync(work).find((n) => n.endsWith('.png'));
    return (await pngRgba(page, readFileSync(path.join(work, shot)))).data;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// Replays a saved session; its shots by name, as RGBA.
async function replaySession(page, script) {
  const work = mkdtempSync(path.join(tmpdir(), 'zorvatika-session-'));
  try {
    writeFileSync(path.join(work, 'session.txt'), script);
    const run = spawnSync(replayTool, ['--out', work, path.join(work, 'session.txt')]);
    const shots = {};
    for (const name of readdirSync(work).filter((n) => n.endsWith('.png'))) {
      shots[name] = (await pngRgba(page, readFileSync(path.join(work, name)))).data;
    }
    return { status: run.status, stderr: run.stderr.toString(), shots };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

test('Save session downloads the session from the start, which the replay tool replays to the same pictures', async () => {
  // No seed nor clock given: the page chooses them and names them in the script.
  const { page, screen, downloads, problems } = await start();
  try {
    for (const d of KOCH_DRAGS) await screen.drag(...d);
    await screen.move(150, 150);
    await sleep(500);
    await clickButton(page, 'save-picture');
    const work = await downloads.next('the picture of the work screen');
    await screen.move(639, 479);
    await screen.type('mv');
    await sleep(800);
    // Ctrl+F5 where the browser lets it through, as in the window; the program never sees the F5.
    await screen.key('F5', ['Control']);
    const koch = await downloads.next('the picture of the fractal (Ctrl+F5)');
    await clickButton(page, 'save-session');
    const saved = await downloads.next('the session');
    assert.match(saved.name, /^zorvatika-session-\d{8}-\d{6}\.txt$/);
    const script = saved.bytes.toString();
    const lines = script.split('\n');
    assert.match(lines[0], /^# zorvatika-replay --seed \d+ --clock \d\d:\d\d:\d\d\.\d\d$/);
    assert.deepEqual(lines.filter((l) => l.startsWith('shot ')), [`shot ${work.name}`, `shot ${koch.name}`]);
    // The button clicks are not the program's: the four drags are all its presses.
    assert.equal(lines.filter((l) => l.startsWith('press')).length, 4);
    assert.ok(!lines.some((l) => /f5/.test(l)), 'Ctrl+F5 reached the program');
    assert.deepEqual(lines.filter((l) => l.startsWith('type')), ['type m', 'type v']);
    assert.equal(lines.at(-1), '', 'the script ends with a line');
    assert.equal(lines.at(-2), '# The session was cut off here.');

    const replayed = await replaySession(page, script);
    assert.equal(replayed.status, 0, replayed.stderr);
    assert.deepEqual(Object.keys(replayed.shots).sort(), [work.name, koch.name].sort());
    const kochPicture = (await pngRgba(page, koch.bytes)).data;
    assert.equal(rgbaDifferences(replayed.shots[koch.name], kochPicture), 0);
    // The work screen, idle points included; only the clock runs on its own.
    const workPicture = (await pngRgba(page, work.bytes)).data;
    assert.equal(rgbaDifferences(replayed.shots[work.name], workPicture, { outside: [CLOCK] }), 0);

    // The session goes on after it was saved, and the next save has more.
    await screen.click(639, 479);
    await sleep(300);
    await clickButton(page, 'save-session');
    const later = (await downloads.next('the session again')).bytes.toString();
    assert.ok(later.startsWith(script.slice(0, script.lastIndexOf('wait'))), 'the second session does not go on from the first');
    assert.ok(later.split('\n').filter((l) => l.startsWith('press')).length === 5, 'the click after the first save is missing');
    assert.deepEqual(problems, []);
  } finally {
    downloads.remove();
    await page.close();
  }
});

// The replay's drawing of a script.
function replaySvg(script, seed) {
  const work = mkdtempSync(path.join(tmpdir(), 'zorvatika-svg-'));
  try {
    writeFileSync(path.join(work, 'script'), script);
    execFileSync(replayTool, ['--seed', String(seed), '--clock', '12:00:00', '--out', work, path.join(work, 'script')]);
    return readFileSync(path.join(work, 'drawing.svg'));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The replay of a saved session: its exit status and the file it saved under `name`.
function replayedFile(script, name) {
  const work = mkdtempSync(path.join(tmpdir(), 'zorvatika-session-'));
  try {
    writeFileSync(path.join(work, 'session.txt'), script);
    const run = spawnSync(replayTool, ['--out', work, path.join(work, 'session.txt')]);
    const file = path.join(work, name);
    return { status: run.status, stderr: run.stderr.toString(), bytes: existsSync(file) ? readFileSync(file) : null };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

test('Save drawing is off until a build has drawn, then downloads the drawing the replay tool writes', async () => {
  const { page, screen, downloads, problems } = await start('?lang=lt&seed=5&clock=12:00:00');
  const drawingOff = () => page.$eval('#save-drawing', (b) => b.disabled);
  try {
    assert.equal(await page.$eval('#save-drawing', (b) => b.textContent), 'Brezinys');
    assert.equal(await drawingOff(), true, 'Save drawing before any build');
    for (const d of KOCH_DRAGS) await screen.drag(...d);
    await screen.move(639, 479);
    await screen.type('mv');
    await waitFor('Save drawing on after the build', async () => !(await drawingOff()));
    await clickButton(page, 'save-drawing');
    const drawing = await downloads.next('the drawing');
    assert.match(drawing.name, DRAWING_NAME);
    assertStampedNow(drawing.name);
    const text = drawing.bytes.toString();
    assert.ok(text.startsWith('<?xml version="1.0" encoding="UTF-8"?>\n<svg '), text.slice(0, 80));
    assert.match(text, /inkscape:label="1 blue"/);
    const replayed = replaySvg(`wait 0.2\n${KOCH_SCRIPT}move 639 479\ntype m\nwait 0.2\ntype v\nwait 0.5\nsvg drawing.svg\n`, 5);
    assert.ok(drawing.bytes.equals(replayed), 'the page\'s drawing is not the replay tool\'s, byte for byte');

    // It stays through the shimmer and back on the work screen; the session names it.
    await screen.click(639, 479);
    await sleep(300);
    await screen.click(639, 479);
    await sleep(500);
    assert.equal(await drawingOff(), false, 'the drawing went with the fractal');
    await clickButton(page, 'save-drawing');
    const again = await downloads.next('the drawing again');
    assert.notEqual(again.name, drawing.name);
    assert.ok(again.bytes.equals(drawing.bytes), 'the drawing changed without a build');

    // For one pen on A4, chosen beside the button: the replay tool's with the same words.
    assert.equal(await page.$eval('#save-drawing + button', (b) => b.id), 'drawing-layout-button');
    // Opened and closed with Esc, which the program does not see (its screen would change).
    const shown = () => page.$eval('#drawing-layout-panel', (p) => !p.hidden);
    await clickButton(page, 'drawing-layout-button');
    await waitFor('the layout choice', shown);
    const before = await canvasIndexes(page);
    await page.keyboard.press('Escape');
    await waitFor('the layout choice closed', async () => !(await shown()));
    await sleep(300);
    // All but the clock, which goes on.
    const after = await canvasIndexes(page);
    const changed = differences(after, before, ELEMENT_WINDOW) +
      differences(after, before, { x1: ELEMENT_WINDOW.x2 + 1, y1: 0, x2: WIDTH - 1, y2: CLOCK.y1 - 1 });
    assert.equal(changed, 0, 'Esc in the layout choice reached the program');
    await clickButton(page, 'drawing-layout-button');
    await waitFor('the layout choice again', shown);
    await page.$eval('#drawing-layout', (select) => {
      select.value = Array.from(select.options).find((o) => o.text === 'Viena plunksna A4').value;
      select.dispatchEvent(new Event('change'));
    });
    assert.equal(await page.$eval('#drawing-layout-panel', (p) => p.hidden), true, 'the choice stays open');
    await clickButton(page, 'save-drawing');
    const onePen = await downloads.next('the drawing for one pen');
    assert.match(onePen.bytes.toString(), /inkscape:label="1 one pen"/);
    const replayedOnePen = replaySvg(
      `wait 0.2\n${KOCH_SCRIPT}move 639 479\ntype m\nwait 0.2\ntype v\nwait 0.5\nsvg drawing.svg pens one paper a4\n`, 5);
    assert.ok(onePen.bytes.equals(replayedOnePen), 'the page\'s drawing for one pen on A4 is not the replay tool\'s');
    await clickButton(page, 'save-session');
    const script = (await downloads.next('the session')).bytes.toString();
    const svgLines = script.split('\n').filter((l) => l.startsWith('svg '));
    assert.deepEqual(svgLines, [`svg ${drawing.name}`, `svg ${again.name}`, `svg ${onePen.name} pens one paper a4`]);
    const fromSession = replayedFile(script, again.name);
    assert.equal(fromSession.status, 0, fromSession.stderr);
    assert.ok(fromSession.bytes && fromSession.bytes.equals(drawing.bytes), 'the session\'s replay saved another drawing');
    const onePenFromSession = replayedFile(script, onePen.name);
    assert.ok(onePenFromSession.bytes && onePenFromSession.bytes.equals(onePen.bytes),
      'the session\'s replay saved another drawing for one pen');
    assert.deepEqual(problems, []);
  } finally {
    downloads.remove();
    await page.close();
  }
});

// The page and the replay tool run the shimmer at other paces; the session
// counts its waits there in passes, so each picture is replayed at the pass,
// and with the palette, it was taken at.
test('three pictures saved during the shimmer replay from the saved session, palette and all', async () => {
  const { page, screen, downloads, problems } = await start('?seed=11&clock=12:00:00');
  try {
    for (const d of KOCH_DRAGS) await screen.drag(...d);
    await screen.move(639, 479);
    await screen.type('mv');
    await sleep(800);
    // The colours shimmer after a click whose release comes a few pixels on,
    // in one event, as a hand's often does.
    await screen.move(630, 470);
    await page.mouse.down();
    await sleep(40);
    const [cx, cy] = await screen.clientPoint(622, 466);
    await page.evaluate((x, y) => document.dispatchEvent(new MouseEvent('mouseup',
      { clientX: x, clientY: y, button: 0, buttons: 0, bubbles: true })), cx, cy);
    await page.mouse.up();  // the driver's own, which the page has no press for
    const pictures = [];
    for (let i = 1; i <= 3; ++i) {
      await sleep(600);
      // On the way to the button the pointer crosses the screen: the session
      // reads a move just before the shot.
      await screen.move(100 + 20 * i, 100 + 7 * i);
      await sleep(5 * i);
      await clickButton(page, 'save-picture');
      pictures.push(await downloads.next(`picture ${i} of the shimmer`));
    }
    await screen.click(639, 479);
    await sleep(300);
    await clickButton(page, 'save-session');
    const script = (await downloads.next('the session')).bytes.toString();
    const lines = script.split('\n');
    assert.equal(lines[1], '# A session in the Zorvatika page (a browser), as a script for zorvatika-replay.');
    assert.ok(lines.some((l) => /^wait \d+ passes$/.test(l)), 'no wait in passes where the program waited on the clock');
    const replayed = await replaySession(page, script);
    assert.equal(replayed.status, 0, replayed.stderr);
    const shown = [];
    for (const picture of pictures) {
      const data = (await pngRgba(page, picture.bytes)).data;
      assert.ok(replayed.shots[picture.name], `the replay made no ${picture.name}`);
      assert.equal(rgbaDifferences(replayed.shots[picture.name], data), 0, `${picture.name} replayed otherwise`);
      shown.push(data);
    }
    assert.ok(rgbaDifferences(shown[0], shown[1]) > 100 && rgbaDifferences(shown[1], shown[2]) > 100,
      'the three pictures do not show the shimmer moving on');
    assert.deepEqual(problems, []);
  } finally {
    downloads.remove();
    await page.close();
  }
});

test('after the end Save session gives the whole session, which the replay tool ends too', async () => {
  const { page, screen, downloads, problems } = await start('?seed=7&clock=09:30:00');
  try {
    await screen.drag(73, 253, 153, 253);
    await screen.key('Escape');
    await sleep(300);
    await screen.type('t');
    await waitFor('the end', () => page.evaluate(() => window.zorvatikaEnded), 10000);
    assert.equal(await page.$eval('#save-picture', (b) => b.disabled), true, 'Save picture without a screen');
    assert.equal(await page.$eval('#save-drawing', (b) => b.disabled), true, 'Save drawing without a program');
    await clickButton(page, 'save-session');
    const script = (await downloads.next('the whole session')).bytes.toString();
    const lines = script.trimEnd().split('\n');
    assert.equal(lines[0], '# zorvatika-replay --seed 7 --clock 09:30:00.00');
    assert.equal(lines.at(-1), 'expect-exit');
    assert.ok(lines.includes('key esc') && lines.includes('type t'), 'the quit is not in the script');
    const replayed = await replaySession(page, script);
    assert.equal(replayed.status, 0, `the replayed program did not end: ${replayed.stderr}`);
    assert.deepEqual(await downloads.none(300), []);
    assert.deepEqual(problems, []);
  } finally {
    downloads.remove();
    await page.close();
  }
});

// ?seed and ?clock as a saved session names its start (the clock to the
// hundredth) start the page there; what the program would refuse the page
// refuses too, and says so in its line until the first press.
const STARTS = [
  { query: '?seed=5&clock=09:30:15.25', first: '# zorvatika-replay --seed 5 --clock 09:30:15.25', refused: [] },
  { query: '?clock=23:59:59.5&seed=9999999999999999999',
    first: '# zorvatika-replay --seed 9999999999999999999 --clock 23:59:59.50', refused: [] },
  { query: '?seed=12abc&clock=09:30:00', first: /^# zorvatika-replay --seed \d+ --clock 09:30:00\.00$/,
    refused: ['?seed=12abc'] },
  { query: '?seed=5&clock=24:00:00', first: /^# zorvatika-replay --seed 5 --clock \d\d:\d\d:\d\d\.\d\d$/,
    refused: ['?clock=24:00:00'] },
  { query: '?seed=&clock=9:30:00.125', first: /^# zorvatika-replay --seed \d+ --clock \d\d:\d\d:\d\d\.\d\d$/,
    refused: ['?seed=', '?clock=9:30:00.125'], pressed: true },
];

for (const { query, first, refused, pressed } of STARTS) {
  test(`the page started at ${query} ${refused.length ? 'says what it refused' : 'starts there'}`, async () => {
    const { page, screen, downloads, problems } = await start(query);
    try {
      const line = () => page.$eval('#status', (e) => e.textContent);
      const said = await line();
      const refusals = said.match(/Refused \?[a-z]+=[^ ]*/g) ?? [];
      assert.deepEqual(refusals.map((r) => r.slice('Refused '.length)), refused, said);
      assert.match(said, /Draw the fractal element/, 'the line has no help');
      if (pressed) {
        await screen.click(300, 300);
        await waitFor('the line without the refusal', async () => !(await line()).includes('Refused'));
      }
      await clickButton(page, 'save-session');
      const [firstLine] = (await downloads.next('the session')).bytes.toString().split('\n');
      if (typeof first === 'string') assert.equal(firstLine, first);
      else assert.match(firstLine, first);
      assert.deepEqual(problems, []);
    } finally {
      downloads.remove();
      await page.close();
    }
  });
}
