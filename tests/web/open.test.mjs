// The ways back into the program: Open through the page's own file input, a
// file dropped on the page, Copy link and the link it makes, Resume after a
// reload, and the Examples panel. What opens is played from a fresh start to
// the screen the replay tool's open makes of the same file.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  test, browserSession, openPage, canvasIndexes, engineName, pngIndexes, differences, replayTool, siteDir, Screen, sleep, waitFor,
  KOCH_SCRIPT,
} from './lib/harness.mjs';

const session = browserSession(before, after);
const shots = mkdtempSync(path.join(tmpdir(), 'zorvatika-open-shots-'));
after(() => rmSync(shots, { recursive: true, force: true }));
let shotCount = 0;

const START = '?seed=5&clock=12:00:00';
const ELEMENT_WINDOW = { x1: 0, y1: 0, x2: 469, y2: 479 };
const BUILD = 'move 639 479\ntype m\nwait 0.2\ntype v\nwait 1\n';

// Runs the replay tool in a folder of its own on files given by name; gives
// back the files it was asked for.
function replay(files, script, wanted, seed = 5, language = 'lt') {
  const work = mkdtempSync(path.join(tmpdir(), 'zorvatika-open-'));
  try {
    for (const [name, bytes] of Object.entries(files)) writeFileSync(path.join(work, name), bytes);
    writeFileSync(path.join(work, 'script'), script);
    execFileSync(replayTool, ['--seed', String(seed), '--clock', '12:00:00', '--lang', language, '--out', work,
      path.join(work, 'script')]);
    return Object.fromEntries(wanted.map((name) => [name, readFileSync(path.join(work, name))]));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The Koch element built, as a drawing; and the screen the replay tool shows
// after opening it on the page's seed and clock.
const kochDrawing = replay({}, `wait 0.2\n${KOCH_SCRIPT}${BUILD}svg koch.svg\n`, ['koch.svg'], 1)['koch.svg'];
const openedShot = (files, name) => replay(files, `wait 0.3\nopen ${name}\nwait 1\nshot opened.png\n`, ['opened.png'])['opened.png'];

async function start(query = START, options = {}) {
  const opened = await openPage(session.browser, session.url + query, options);
  return { ...opened, screen: new Screen(opened.page) };
}

const notes = (page) => page.evaluate(() => window.zorvatikaNotes || []);
const noted = (page, pattern) => waitFor(`a note like ${pattern}`, async () => (await notes(page)).find((n) => pattern.test(n)));

// Until the canvas is the replay's screen, pixel for pixel.
async function indexesOf(page, png) {
  const file = path.join(shots, `${++shotCount}.png`);
  writeFileSync(file, png);
  return pngIndexes(page, file);
}
async function showsShot(page, png, what) {
  const expected = await indexesOf(page, png);
  await waitFor(what, async () => differences(await canvasIndexes(page), expected) === 0, 20000);
}

// A File made in the page, handed to the page's input as the chooser would, or dropped on the page.
function fileInPage(kind, name, base64) {
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const carrier = new DataTransfer();
  carrier.items.add(new File([bytes], name));
  if (kind === 'input') {
    const input = document.getElementById('open-file');
    input.files = carrier.files;
    input.dispatchEvent(new Event('change'));
    return true;
  }
  const over = new DragEvent('dragover', { dataTransfer: carrier, bubbles: true, cancelable: true });
  document.body.dispatchEvent(over);
  document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: carrier, bubbles: true, cancelable: true }));
  return over.defaultPrevented;
}
const give = (page, kind, name, bytes) => page.evaluate(fileInPage, kind, name, Buffer.from(bytes).toString('base64'));

test('Open plays a drawing from a fresh start to the replay tool\'s screen, and the figure is then the person\'s', async () => {
  const { page, screen, problems } = await start();
  // The chooser is the browser's; the button asks the page's own input for it.
  await page.evaluate(() => {
    document.getElementById('open-file').click = () => { window.chooserAsked = true; };
  });
  await page.click('#open');
  assert.equal(await page.evaluate(() => window.chooserAsked === true), true);
  await screen.drag(73, 73, 153, 153);  // gone with the fresh start
  await screen.move(639, 479);
  await give(page, 'input', 'koch.svg', kochDrawing);
  await noted(page, /^Opened koch\.svg \(a drawing\)\.$/);
  await showsShot(page, openedShot({ 'koch.svg': kochDrawing }, 'koch.svg'), 'the opened figure');
  // The person's now: a key goes back to the work screen.
  await screen.click(300, 300);
  await waitFor('the work screen', async () => differences(await canvasIndexes(page),
    await indexesOf(page, openedShot({ 'koch.svg': kochDrawing }, 'koch.svg')), ELEMENT_WINDOW) > 1000);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a dropped file opens; a picture, junk, a broken script and an empty file are refused in one line', async () => {
  const { page, screen, problems } = await start();
  await screen.drag(73, 73, 153, 153);
  await screen.move(639, 479);
  await sleep(300);
  const before = await canvasIndexes(page);
  const refused = [
    ['picture.png', Buffer.from('\x89PNG\r\n\x1a\n0000', 'latin1'), /^Cannot open picture\.png: a PNG picture holds no figure/],
    ['junk.bin', Buffer.from([0, 1, 2, 255, 10]), /^Cannot open junk\.bin: neither a session script nor a drawing/],
    ['broken.txt', Buffer.from('drag 1 2 3\n'), /^Cannot open broken\.txt: neither a session script nor a drawing: line 1/],
    ['empty.txt', Buffer.alloc(0), /^Cannot open empty\.txt: the file is empty\.$/],
  ];
  for (const [name, bytes, why] of refused) {
    assert.equal(await give(page, 'drop', name, bytes), true, 'the page takes the drop');
    await noted(page, why);
  }
  assert.equal(differences(await canvasIndexes(page), before, ELEMENT_WINDOW), 0, 'a refusal changed the screen');
  await give(page, 'drop', 'koch.svg', kochDrawing);
  await noted(page, /^Opened koch\.svg \(a drawing\)\.$/);
  await showsShot(page, openedShot({ 'koch.svg': kochDrawing }, 'koch.svg'), 'the dropped figure');
  assert.deepEqual(problems, []);
  // A drawing whose lines were edited (a layer deleted): the figure from its
  // recipe, and one line that says the edits are not read.
  const text = kochDrawing.toString();
  const layer = text.indexOf('<g ');
  const edited = Buffer.from(text.slice(0, layer) + text.slice(text.indexOf('</g>', layer) + 5));
  await give(page, 'drop', 'edited.svg', edited);
  await noted(page, /^Opened edited\.svg \(a drawing\); its lines were edited after it was saved: the recipe rebuilds the figure, the edits in the file are not read\.$/);
  await showsShot(page, openedShot({ 'koch.svg': kochDrawing }, 'koch.svg'), 'the edited drawing\'s figure');
  await page.close();
});

// The clipboard as a page sees it, taking what it is given or refusing it.
function stubClipboard(takes) {
  const writeText = (text) => {
    if (!takes) return Promise.reject(new Error('refused'));
    window.clipboardGot = text;
    return Promise.resolve();
  };
  Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
}

// Where the screen, the line and some buttons are on the page.
const places = (page, ids = ['screen', 'status', 'copy-link']) => page.evaluate((named) => named.map((id) => {
  const box = document.getElementById(id).getBoundingClientRect();
  return [id, Math.round(box.left), Math.round(box.top), Math.round(box.width), Math.round(box.height)];
}), ids);

test('Copy link makes a short link that opens the figure built; a broken link says so and the page starts', async () => {
  const { page, screen, problems } = await start();
  assert.equal(await page.evaluate(() => document.getElementById('copy-link').disabled), true, 'off before a build');
  for (const line of KOCH_SCRIPT.trim().split('\n')) await screen.drag(...line.split(' ').slice(1).map(Number));
  await screen.move(639, 479);
  await screen.type('mv');
  await waitFor('Copy link on', () => page.evaluate(() => !document.getElementById('copy-link').disabled));
  // A clipboard that refuses: the link is shown to copy by hand, over the buttons.
  const placesBefore = await places(page);
  await page.evaluate(stubClipboard, false);
  await page.click('#copy-link');
  const url = await waitFor('the link', () => page.evaluate(() => window.zorvatikaLink));
  await noted(page, /copy the link by hand/);
  assert.equal(await page.evaluate(() => !document.getElementById('link-box').hidden &&
    document.getElementById('link-text').value), url);
  assert.deepEqual(await places(page), placesBefore, 'the screen or the line moved for the link box');
  await page.click('#link-done');
  // One that takes it: the same link on the clipboard, and a line saying so.
  await page.evaluate(stubClipboard, true);
  await page.click('#copy-link');
  await noted(page, /^Link copied \(\d+ characters\)/);
  assert.equal(await page.evaluate(() => window.clipboardGot), url);
  assert.ok(url.length <= 60 + 12 * 5, `a Koch figure's link is ${url.length} characters: ${url}`);
  assert.match(url, /#z1\.3\.[A-Za-z0-9_-]{16}\.$/);
  await page.close();

  const linked = await openPage(session.browser, url);
  await noted(linked.page, /^Opened the figure from the link\.$/);
  await showsShot(linked.page, openedShot({ 'koch.svg': kochDrawing }, 'koch.svg'), 'the linked figure');
  assert.deepEqual([...problems, ...linked.problems], []);
  await linked.page.close();

  // A link far past what the page hands over names the figure's limit, not the part handed over.
  for (const [fragment, why] of [['z1.3.DM*M.', /damaged/], ['z7.3.DMHM.', /version/], ['z1.3.' + 'B'.repeat(2000) + '.', /too long/],
    ['z1.3.' + 'B'.repeat(20000) + '.', /: the link is too long for a figure \(a figure's link has at most 1260 characters after '#'\)\./],
    ['z1.5.DMDM.', /: the link's figure has a vector that ends where it starts\./]]) {
    const broken = await start(START + '#' + fragment);
    const line = await noted(broken.page, /^The link cannot be opened: /);
    assert.match(line, why);
    assert.match(line, /Zorvatika starts as usual\.$/);
    const first = await indexesOf(broken.page, replay({}, 'wait 0.3\nshot first.png\n', ['first.png'])['first.png']);
    await broken.screen.move(639, 479);
    await waitFor('the first screen', async () =>
      differences(await canvasIndexes(broken.page), first, ELEMENT_WINDOW) === 0);
    await broken.page.close();
  }
});

test('Resume after a reload opens the kept session; a fresh page keeps nothing over it', async () => {
  const { page, screen, problems } = await start();
  await page.evaluate(() => localStorage.clear());
  await page.goto(session.url + START);
  await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined);
  assert.equal(await page.evaluate(() => document.getElementById('resume').disabled), true, 'nothing kept yet');
  const placesBefore = await places(page, ['resume', 'fullscreen', 'copy-link']);
  await screen.drag(73, 253, 153, 253);
  await screen.drag(153, 253, 193, 193);
  await screen.move(639, 479);
  await sleep(1500);  // kept about once a second
  const worked = await canvasIndexes(page);
  await page.goto(session.url + START);
  await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined);
  await sleep(1500);  // a fresh page with nothing done in it must not take the kept session's place
  await page.goto(session.url + START);
  await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined);
  assert.equal(await page.evaluate(() => document.getElementById('resume').disabled), false, 'Resume offered');
  assert.deepEqual(await places(page, ['resume', 'fullscreen', 'copy-link']), placesBefore, 'buttons moved for Resume');
  await page.click('#resume');
  await noted(page, /^Opened the kept session \(a session\)\.$/);
  await screen.move(639, 479);
  await waitFor('the kept element', async () => differences(await canvasIndexes(page), worked, ELEMENT_WINDOW) === 0, 20000);
  assert.deepEqual(await places(page, ['resume', 'fullscreen', 'copy-link']), placesBefore, 'buttons moved after Resume');
  assert.deepEqual(problems, []);
  await page.close();
});

// The panel and its drawings as the page shows them once they have loaded.
function panelNow() {
  const buttons = [...document.querySelectorAll('#examples-panel button[data-example]')];
  if (!buttons.every((b) => b.querySelector('img').complete)) return null;
  const sheet = document.querySelector('#examples-panel .sheet').getBoundingClientRect();
  return { names: buttons.map((b) => b.dataset.example), labels: buttons.map((b) => b.textContent),
    drawn: buttons.every((b) => b.querySelector('img').naturalWidth > 0),
    inside: sheet.left >= 0 && sheet.right <= innerWidth && sheet.top >= 0 && sheet.bottom <= innerHeight,
    scrolls: document.documentElement.scrollWidth > innerWidth };
}
const examplesListed = () => readFileSync(path.join(siteDir, 'examples', 'examples.tsv'), 'utf8').trim().split('\n')
  .map((row) => row.split('\t')[0]);
const panelShown = (page) => page.evaluate(() => !document.getElementById('examples-panel').hidden);

test('Examples: a panel of the drawings themselves that fits a 320 px phone',
  { skip: engineName === 'webkit' && 'the MiniBrowser of WebKitWebDriver keeps its viewport at least 447 px wide' },
  async () => {
    const { page, problems } = await start(START, { width: 320, height: 568 });
    await waitFor('the Examples button', () => page.evaluate(() => !document.getElementById('examples').hidden));
    await page.click('#examples');
    const panel = await waitFor('the drawings loaded', () => page.evaluate(panelNow));
    assert.deepEqual(panel.names, examplesListed());
    assert.equal(panel.drawn, true, 'every drawing shows');
    assert.equal(panel.inside, true, 'the panel lies inside the 320 px viewport');
    assert.equal(panel.scrolls, false);
    assert.deepEqual(problems, []);
    await page.close();
  });

test('Examples: the panel closes with Esc or a click outside, and a click on a drawing opens it', async () => {
  const { page, screen, problems } = await start();
  const examples = examplesListed();
  assert.ok(examples.length >= 8);
  await waitFor('the Examples button', () => page.evaluate(() => !document.getElementById('examples').hidden));
  await page.click('#examples');
  assert.equal(await panelShown(page), true);
  const panel = await waitFor('the drawings loaded', () => page.evaluate(panelNow));
  assert.deepEqual(panel.names, examples);
  assert.ok(panel.labels.every((l) => l.length > 3), 'every drawing has its name');
  assert.equal(panel.drawn, true, 'every drawing shows');
  await page.keyboard.press('Escape');
  await waitFor('closed by Esc', async () => !(await panelShown(page)));
  await page.click('#examples');
  await page.mouse.move(3, 3);
  await page.mouse.down();
  await page.mouse.up();
  await waitFor('closed by a click outside', async () => !(await panelShown(page)));
  await page.click('#examples');
  await page.click('#examples-close');
  await waitFor('closed by its Close', async () => !(await panelShown(page)));
  await page.click('#examples');
  await page.click('#examples-panel button[data-example="koch"]');
  await noted(page, /^Opened koch\.svg \(a drawing\)\.$/);
  await screen.move(639, 479);
  const koch = readFileSync(path.join(siteDir, 'examples', 'koch.svg'));
  await showsShot(page, openedShot({ 'koch.svg': koch }, 'koch.svg'), 'the Koch example');
  assert.deepEqual(problems, []);
  await page.close();
});

// A session that ended by quitting stays at its quit question, in the
// language its first line names, and the page's language button follows.
test('a session that quit opens up to its quit question, in its own language', async () => {
  const { page, problems } = await start();
  const drawn = '# zorvatika-replay --seed 5 --clock 12:00:00.00 --lang en\nwait 0.5\n' + KOCH_SCRIPT +
    'move 639 479\nwait 0.3\nkey esc\nwait 0.5\n';
  assert.equal(await page.evaluate(() => document.getElementById('language').textContent), 'English');
  await give(page, 'input', 'quit.txt', drawn + 'type y\nwait 3\nexpect-exit\n');
  await noted(page, /^Played up to where the session quit; the program stays there\.$/);
  await showsShot(page, openedShot({ 'q.txt': drawn }, 'q.txt'), 'the quit question');
  await sleep(1000);
  assert.equal(await page.evaluate(() => window.zorvatikaEnded), undefined, 'the program ended');
  assert.equal(await page.evaluate(() => document.getElementById('language').textContent), 'Lietuviskai');
  assert.deepEqual(problems, []);
  await page.close();
});

// An example names no language: it is built in the page's.
test('an example opened in an English page is built with the English keys', async () => {
  const { page, screen, problems } = await start(START + '&lang=en');
  await waitFor('the Examples button', () => page.evaluate(() => !document.getElementById('examples').hidden));
  await page.click('#examples');
  await waitFor('the drawings loaded', () => page.evaluate(panelNow));
  await page.click('#examples-panel button[data-example="koch"]');
  await noted(page, /^Opened koch\.svg \(a drawing\)\.$/);
  await screen.move(639, 479);
  const koch = readFileSync(path.join(siteDir, 'examples', 'koch.svg'));
  const clicks = 'click 300 300\nwait 0.5\nclick 300 300\nwait 0.5\nshot back.png\n';
  const back = replay({ 'koch.svg': koch }, `wait 0.3\nopen koch.svg\nwait 1\n${clicks}`, ['back.png'], 5, 'en')['back.png'];
  const built = replay({ 'koch.svg': koch }, 'wait 0.3\nopen koch.svg\nwait 1\nshot built.png\n', ['built.png'], 5, 'en');
  await showsShot(page, built['built.png'], 'the Koch example');
  await screen.click(300, 300);
  await sleep(500);
  await screen.click(300, 300);
  // The work screen's Meniu button says Menu.
  const button = { x1: 470, y1: 30, x2: 639, y2: 80 };
  const expected = await indexesOf(page, back);
  await waitFor('the English work screen', async () => differences(await canvasIndexes(page), expected, button) === 0);
  assert.equal(await page.evaluate(() => document.getElementById('language').textContent), 'Lietuviskai');
  assert.deepEqual(problems, []);
  await page.close();
});

test('after the program has ended, a file opened starts it again and plays the file', async () => {
  const { page, screen, problems } = await start();
  await screen.key('Escape');
  await sleep(300);
  await screen.type('t');
  await waitFor('the end', () => page.evaluate(() => window.zorvatikaEnded), 20000);
  await give(page, 'input', 'koch.svg', kochDrawing);
  // The page starts again, and the file waits for the new program over the reload.
  await waitFor('the page again, with the file opened', async () => {
    try {
      return await page.evaluate(() => (window.zorvatikaNotes || []).includes('Opened koch.svg (a drawing).'));
    } catch { return false; }
  }, 20000);
  await screen.move(639, 479);
  await showsShot(page, openedShot({ 'koch.svg': kochDrawing }, 'koch.svg'), 'the opened figure');
  assert.deepEqual(problems, []);
  await page.close();
});

// Storage that refuses every write, as a private window's or a full one may.
function refuseStorage() {
  Storage.prototype.setItem = function () { throw new DOMException('no room', 'QuotaExceededError'); };
}

test('where the browser keeps nothing, the page says so once and works as before',
  { skip: engineName === 'webkit' && 'WebKitWebDriver cannot run a script in a page before its own' }, async () => {
    const page = await session.browser.newPage();
    await page.evaluateOnNewDocument(refuseStorage);
    await page.goto(session.url + START);
    await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined);
    const screen = new Screen(page);
    for (const line of KOCH_SCRIPT.trim().split('\n')) await screen.drag(...line.split(' ').slice(1).map(Number));
    await screen.move(639, 479);
    await screen.type('mv');
    await sleep(2500);  // a few rounds of keeping
    const said = (await notes(page)).filter((n) => /keeps nothing for the page/.test(n));
    assert.equal(said.length, 1, `said ${said.length} times`);
    await waitFor('Copy link on after the build', () => page.evaluate(() => !document.getElementById('copy-link').disabled));
    await page.close();
  });
