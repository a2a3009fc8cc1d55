// The page's keeping of its session for Resume, and its recording: written
// when the session's input changes, never while the page only waits, handed
// over from the program a piece at a time; the recording stops short of the
// most a replay takes and says so; a kept session the page cannot read, or a
// newer one another tab kept, is handled as a person expects.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { test, browserSession, openPage, Screen, sleep, waitFor } from './lib/harness.mjs';

const session = browserSession(before, after);
const START = '?seed=5&clock=12:00:00';
const KEPT = 'zorvatika-kept-session';

const notes = (page) => page.evaluate(() => window.zorvatikaNotes || []);
const noted = (page, pattern, ms) =>
  waitFor(`a note like ${pattern}`, async () => (await notes(page)).find((n) => pattern.test(n)), ms);

// A fresh page with nothing kept, whose keeping is watched: each write of the
// kept session, and the size of each piece the program hands over.
async function watchedPage(query = START) {
  const { page, problems } = await openPage(session.browser, session.url + query);
  await page.evaluate((key) => localStorage.removeItem(key), KEPT);
  await page.evaluate((key) => {
    window.keptWrites = 0;
    window.handedOver = [];
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (name, value) {
      if (name === key) ++window.keptWrites;
      return setItem.call(this, name, value);
    };
    const keep = Module.zorvatika.keepSession;
    Module.zorvatika.keepSession = (from, added, ending, ended) => {
      window.handedOver.push({ from, added: added.length, ending: ending.length });
      return keep(from, added, ending, ended);
    };
  }, KEPT);
  return { page, problems, screen: new Screen(page) };
}
const writes = (page) => page.evaluate(() => window.keptWrites);
const keptText = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key)).text, KEPT);
const presses = (text) => (text.match(/^press/gm) || []).length;

test('the kept session is written when its input changes, not while the page waits, a piece at a time', async () => {
  const { page, problems, screen } = await watchedPage();
  await screen.drag(73, 253, 153, 253);
  await screen.move(639, 479);
  await waitFor('the session kept', async () => (await writes(page)) > 0, 5000);
  await sleep(1500);  // the last of the input kept
  const afterWork = await writes(page);
  await sleep(3500);  // idle: the clock runs, nothing is done
  assert.equal(await writes(page), afterWork, 'written again while the page only waited');
  await screen.drag(153, 253, 193, 193);
  await screen.move(639, 479);
  await waitFor('the new vector kept', async () => presses(await keptText(page)) === 2, 5000);
  const handed = await page.evaluate(() => window.handedOver);
  // Each piece starts where the one before it ended, and together they are the kept session.
  let at = 0;
  for (const piece of handed) {
    assert.equal(piece.from, at, 'a piece handed over twice or left out');
    at += piece.added;
  }
  const kept = await keptText(page);
  assert.equal(at + handed[handed.length - 1].ending, kept.length);
  assert.ok(Math.max(...handed.slice(1).map((p) => p.added)) < kept.length / 2, 'the whole session handed over again');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a newer session another tab kept stays while this one waits, and Resume names when it was worked on', async () => {
  const { page, problems, screen } = await watchedPage();
  await screen.drag(73, 253, 153, 253);
  await screen.move(639, 479);
  await waitFor('this tab\'s session kept', async () => (await writes(page)) > 0, 5000);
  await sleep(1500);
  // Another tab, worked on since: three vectors.
  const other = { text: (await keptText(page)).replace(/^press.*$/m, 'press\nrelease\npress\nrelease\npress'),
    ended: false, at: Date.now() };
  await page.evaluate((key, value) => localStorage.setItem(key, value), KEPT, JSON.stringify(other));
  await sleep(3000);
  assert.equal(presses(await keptText(page)), 3, 'the waiting tab wrote over the other tab\'s newer session');
  await page.goto(session.url + START);
  await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
  const title = await page.$eval('#resume', (b) => (b.disabled ? '' : b.title));
  assert.match(title, /^Atverti sesija, prie kurios paskutini karta dirbta sioje narsykleje \(paskutini karta dirbta .+\)$/);
  await page.click('#resume');
  await noted(page, /^Resuming the session last worked on in this browser \(last worked on at .+\)\.$/);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a kept session the page cannot read is dropped, and the line says so rather than blaming the browser', async () => {
  const { page, problems } = await openPage(session.browser, session.url + START);
  for (const bad of ['{"text":', '"just a string"', '{"text":7}']) {
    await page.evaluate((key, value) => localStorage.setItem(key, value), KEPT, bad);
    await page.goto(session.url + START);
    await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
    const said = await notes(page);
    assert.ok(said.includes('The session kept in this browser could not be read (it is not as the page writes it): ' +
      'it is dropped.'), `${bad}: ${said}`);
    assert.ok(!said.some((n) => /keeps nothing/.test(n)), `${bad}: ${said}`);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), KEPT), null, `${bad} is still kept`);
    assert.equal(await page.$eval('#resume', (b) => b.disabled), true, `${bad}: Resume offered`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

// A file of long drags: each one is 160 moves in the recording, which the
// whole file takes past 16 MB.
const DRAGS = 'drag 0 0 639 479\n'.repeat(12000);

for (const lang of ['en', 'lt']) {
  test(`the recording stops short of the most a replay takes and says so (?lang=${lang})`, async () => {
    const { page, problems } = await watchedPage(`${START}&lang=${lang}`);
    await page.evaluate((text) => {
      const carrier = new DataTransfer();
      carrier.items.add(new File([text], 'drags.txt'));
      const input = document.getElementById('open-file');
      input.files = carrier.files;
      input.dispatchEvent(new Event('change'));
    }, DRAGS);
    await noted(page, /^The session's recording stops here: it has reached the most a replay takes \(16 MB\); Save session gives it up to here\.$/, 60000);
    // Once the file has played, the page is told the session has grown past what it keeps.
    await noted(page, /^The session has grown past what the page keeps \(512 KB\): Resume gives it up to here\.$/, 60000);
    await page.evaluate(() => {
      const save = Module.zorvatika.saveSession;
      Module.zorvatika.saveSession = (text, ended, name) => { window.savedLength = text.length; save(text, ended, name); };
    });
    await page.click('#save-session');
    const saved = await waitFor('the saved session', () => page.evaluate(() => window.savedLength), 10000);
    assert.ok(saved <= 16 * 1048576 - 4096 && saved > 15 * 1048576, `saved ${saved} bytes`);
    // Nothing past what the page keeps (512 KB) was handed over to it.
    const handed = await page.evaluate(() => window.handedOver.reduce((sum, p) => sum + p.added + p.ending, 0));
    assert.ok(handed <= 512 * 1024, `${handed} bytes handed over to keep`);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// A file opened after the program has ended waits in the tab's storage over
// the reload that starts it again.
async function endedPage() {
  const { page, problems } = await openPage(session.browser, session.url + START);
  const screen = new Screen(page);
  await screen.key('Escape');
  await sleep(300);
  await screen.type('t');
  await waitFor('the end', () => page.evaluate(() => window.zorvatikaEnded), 20000);
  return { page, problems };
}
const giveFile = (page, name, base64) => page.evaluate((name, base64) => {
  const carrier = new DataTransfer();
  carrier.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
  const input = document.getElementById('open-file');
  input.files = carrier.files;
  input.dispatchEvent(new Event('change'));
}, name, base64);

test('a megabyte of NULs opened after the end waits over the reload, and is refused for what it is', async () => {
  const { page, problems } = await endedPage();
  await giveFile(page, 'nuls.bin', Buffer.alloc(1048576).toString('base64'));
  await waitFor('the page again, with the file refused', async () => {
    try {
      return (await notes(page)).includes('Cannot open nuls.bin: neither a session script nor a drawing: binary data, not text.');
    } catch { return false; }
  }, 20000);
  assert.deepEqual(problems, []);
  await page.close();
});

test('where the tab\'s storage has no room for a file opened after the end, the line says that', async () => {
  const { page, problems } = await endedPage();
  await page.evaluate(() => {
    Storage.prototype.setItem = function () { throw new DOMException('no room', 'QuotaExceededError'); };
  });
  await giveFile(page, 'koch.txt', Buffer.from('drag 73 253 153 253\n').toString('base64'));
  await noted(page, /^Cannot open koch\.txt now: the browser's storage has no room to hold it over the reload that starts the program again; press Start again, then open it\.$/);
  assert.deepEqual(problems, []);
  await page.close();
});
