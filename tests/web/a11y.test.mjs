// The page for a screen reader: axe-core finds nothing wrong on any screen or
// dialog in either language; the canvas has its role, name and description;
// the screen's words follow it, and the page's language is the program's.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import {
  test, browserSession, openPage, Screen, sleep, waitFor, KOCH_DRAGS, chooseFile,
} from './lib/harness.mjs';

const session = browserSession(before, after);
const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const helpText = (page) => page.$eval('#status', (e) => e.textContent);
const screenWords = (page) => page.$eval('#screen-words', (e) => e.textContent);
const saysOnLine = (page, words) => waitFor(`the help: ${words}`, async () => (await helpText(page)).includes(words), 5000);

// axe-core's violations on the page as it is, one line each.
async function violations(page) {
  await page.evaluate((source) => { if (!window.axe) (0, eval)(source); }, AXE);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

// Each state of the page, reached from the one before, with the words the
// screen's text then holds (by language).
const STATES = [
  { name: 'the first screen', words: { lt: 'Meniu', en: 'Menu' } },
  { name: 'the menu', act: (s) => s.type('m'), line: 'light-blue letter', words: { lt: 'Taisykles', en: 'Rules' } },
  { name: 'the rules', act: (s, l) => s.type(l === 'lt' ? 'y' : 'r'), line: 'for yes',
    words: { lt: 'Masyvo panaudojimas:', en: 'Array' } },
  { name: 'the prompt', act: (s, l) => s.type(l === 'lt' ? 't' : 'y'), line: 'then press Enter' },
  { name: 'the prompt typed into', act: (s) => s.type('4x'), words: { lt: 'skaiciu:4x', en: '4x' } },
  { name: 'Redo from start', act: (s) => s.key('Enter'), words: { lt: 'Redo from start', en: 'Redo from start' } },
  { name: 'the work screen again', act: async (s) => { await s.type('3'); await s.key('Enter'); },
    line: 'Esc asks whether to quit' },
  { name: 'the quit question', act: (s) => s.key('Escape'), line: 'Quit Zorvatika?',
    words: { lt: 'Ar tikrai norite baigti?', en: 'Really quit Zorvatika?' } },
  { name: 'the restart question', act: async (s, l) => { await s.type('n'); await sleep(300); await s.type('m');
    await sleep(300); await s.type(l === 'lt' ? 'i' : 'n'); }, line: 'Start a new element?' },
  { name: 'the about box', act: async (s) => { await s.type('x'); await sleep(300); await s.type('m');
    await sleep(300); await s.type('a'); }, line: 'About Zorvatika', words: { lt: 'Fraktalu', en: 'Fractal' } },
  { name: 'a built figure', act: async (s, l) => { await s.type('x');
    await saysOnLine(s.page, 'Esc asks whether to quit');
    for (const d of KOCH_DRAGS) await s.drag(...d);
    await s.move(639, 479); await s.type('m'); await sleep(300); await s.type(l === 'lt' ? 'v' : 'b'); },
    line: 'The fractal is drawn', notes: 'The fractal: 64 vectors; passes set: 3.' },
  { name: 'the shimmer', act: (s) => s.type('x'), line: 'The colours shimmer' },
  { name: 'the work screen with the element', act: (s) => s.type('x'), line: 'Esc asks whether to quit',
    notes: 'Element: 4 vectors: 1 from (3, 12) to (7, 12); 2 from (7, 12) to (9, 9)' },
];

for (const lang of ['lt', 'en']) {
  test(`no violations in any state, the screen in words, the page in the program's language (${lang})`, async () => {
    const { page, problems } = await openPage(session.browser, `${session.url}?seed=2&lang=${lang}`);
    const screen = new Screen(page);
    await saysOnLine(page, 'Esc asks whether to quit');
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('screen');
      return { role: c.getAttribute('role'), name: c.getAttribute('aria-label'),
        description: document.getElementById(c.getAttribute('aria-describedby'))?.textContent };
    });
    assert.equal(canvas.role, 'application');
    assert.equal(canvas.name, 'Zorvatika');
    assert.match(canvas.description, /Draw the fractal element/);
    assert.match(canvas.description, lang === 'lt' ? /key m for Meniu/ : /key m for Menu/);
    const found = [];
    for (const state of STATES) {
      if (state.act) await state.act(screen, lang);
      if (state.line) await saysOnLine(page, state.line);
      if (state.words) {
        await waitFor(`the words of ${state.name}`, async () => (await screenWords(page)).includes(state.words[lang]), 5000);
      }
      if (state.notes) {
        await waitFor(`the figure of ${state.name}`,
          async () => (await page.$eval('#screen-notes', (e) => e.textContent)).includes(state.notes), 10000)
          .catch(async (e) => { throw new Error(`${e.message}: ${await page.$eval('#screen-notes', (n) => n.textContent)}`); });
      }
      await sleep(200);
      found.push(...(await violations(page)).map((v) => `${state.name}: ${v}`));
    }
    // The page's own dialogs.
    await waitFor('the examples', () => page.$eval('#examples', (e) => !e.hidden), 5000);
    await page.evaluate(() => document.getElementById('examples').click());
    await waitFor('the panel', () => page.$eval('#examples-panel', (e) => !e.hidden));
    found.push(...(await violations(page)).map((v) => `the examples: ${v}`));
    await page.keyboard.press('Escape');
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => Promise.reject(new Error('no')) } });
      document.getElementById('copy-link').click();
    });
    await waitFor('the link box', () => page.$eval('#link-box', (e) => !e.hidden));
    found.push(...(await violations(page)).map((v) => `the link box: ${v}`));
    assert.deepEqual(found, []);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('the live line says a note once, and the screen\'s news leaves the clock out', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2');
  await saysOnLine(page, 'Esc asks whether to quit');
  await page.evaluate(() => {
    window.spoken = [];
    const watch = (e) => new MutationObserver((changes) => {
      for (const c of changes) for (const n of c.addedNodes) if (n.textContent) window.spoken.push(n.textContent);
      for (const c of changes) if (c.type === 'characterData') window.spoken.push(c.target.textContent);
    }).observe(e, { childList: true, characterData: true, subtree: true });
    watch(document.getElementById('status'));
    watch(document.getElementById('screen-news'));
  });
  const screen = new Screen(page);
  // A note, and the help changing under it twice: the note is said once.
  await page.evaluate(() => Module.zorvatika.note('Opened dragon.svg (a drawing).'));
  await screen.type('m');
  await saysOnLine(page, 'Opened dragon.svg');
  await sleep(300);
  await screen.key('Escape');
  await sleep(2500);
  const spoken = await page.evaluate(() => window.spoken);
  assert.equal(spoken.filter((t) => t.includes('Opened dragon.svg')).length, 1, spoken.join(' | '));
  assert.ok(spoken.some((t) => t.includes('Atgal')), 'the menu\'s words were news');
  assert.ok(!spoken.some((t) => /^\d\d:\d\d:\d\d$/.test(t.trim())), 'the clock was said');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a session opened in the other language makes the page that language', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2&lang=lt');
  await saysOnLine(page, 'Esc asks whether to quit');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'lt');
  const script = '# zorvatika-replay --seed 3 --clock 12:00:00 --lang en\nwait 0.2\ntype m\nwait 0.2\n';
  await chooseFile(page, 'english.txt', script);
  await waitFor('the English page', () => page.evaluate(() => document.documentElement.lang === 'en'), 10000);
  await waitFor('the English menu in words', async () => (await screenWords(page)).includes('Rules'), 10000);
  assert.equal(await page.$eval('#screen-words', (e) => e.lang), 'en');
  assert.deepEqual(problems, []);
  await page.close();
});
