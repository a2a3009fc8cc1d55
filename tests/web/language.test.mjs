// The page in English with ?lang=en, and its button for the other language,
// which starts the program afresh in it and is remembered by the browser.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  test, browserSession, openPage, canvasIndexes, replayShots, differences, Screen, sleep, waitFor, chooseFile,
} from './lib/harness.mjs';

const session = browserSession(before, after);

const START = '?seed=5&clock=12:00:00';
// The menu button and the pull-down below it.
const MENU = { x1: 490, y1: 40, x2: 590, y2: 295 };
const helpText = (page) => page.$eval('#status', (e) => e.textContent);
const buttonText = (page) => page.$eval('#language', (e) => e.textContent);

// The pull-down as the page shows it, against the replay's in the same language.
async function expectPullDownOf(page, lang) {
  const screen = new Screen(page);
  await screen.move(639, 479);
  await screen.type('m');
  await waitFor('the pull-down', async () => (await helpText(page)).includes('light-blue letter'), 3000);
  await sleep(300);
  const shown = await canvasIndexes(page);
  const { menu } = await replayShots(page, 'wait 0.3\ntype m\nwait 0.3\nshot menu.png\n',
    { seed: 5, shots: ['menu'], lang });
  assert.equal(differences(shown, menu, MENU), 0, `the ${lang} pull-down`);
  await screen.key('Escape');
}

async function switchLanguage(page) {
  await Promise.all([page.waitForNavigation(), page.click('#language')]);
  await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
}

test('?lang=en gives the English program, and its button switches to Lithuanian and back', async () => {
  const { page, problems } = await openPage(session.browser, session.url + START + '&lang=en');
  assert.equal(await buttonText(page), 'Lietuviskai');
  await waitFor('the English help', async () => (await helpText(page)).includes('"Menu" opens the menu'), 3000);
  await expectPullDownOf(page, 'en');

  await switchLanguage(page);
  assert.equal(await buttonText(page), 'English');
  await waitFor('the Lithuanian help', async () => (await helpText(page)).includes('"Meniu" opens the menu'), 3000);
  await expectPullDownOf(page, 'lt');
  // The question's key is the language's: t for Taip here.
  await new Screen(page).key('Escape');
  await waitFor('the quit question', async () => (await helpText(page)).includes('press t for yes'), 3000);
  await new Screen(page).type('n');

  await switchLanguage(page);
  assert.equal(await buttonText(page), 'Lietuviskai');
  await expectPullDownOf(page, 'en');
  // What the browser keeps goes, for the next test.
  await page.evaluate(() => localStorage.removeItem('zorvatika-lang'));
  assert.deepEqual(problems, []);
  await page.close();
});

test('the browser remembers the language chosen; ?lang= still decides', async () => {
  const { page, problems } = await openPage(session.browser, session.url + START);
  const open = async (query) => {
    await page.goto(session.url + START + query);
    await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
  };
  assert.equal(await buttonText(page), 'English', 'Lithuanian is the default');
  await switchLanguage(page);
  assert.equal(await buttonText(page), 'Lietuviskai');

  // The page opened again without ?lang= starts in the language chosen last.
  await open('');
  assert.equal(await buttonText(page), 'Lietuviskai');
  await expectPullDownOf(page, 'en');
  await open('&lang=lt');
  assert.equal(await buttonText(page), 'English');
  // Chosen back: Lithuanian again without ?lang=.
  await switchLanguage(page);
  await switchLanguage(page);
  await open('');
  assert.equal(await buttonText(page), 'English');
  assert.equal(await page.evaluate(() => localStorage.getItem('zorvatika-lang')), 'lt');
  await page.evaluate(() => localStorage.removeItem('zorvatika-lang'));
  assert.deepEqual(problems, []);
  await page.close();
});

test('the key row\'s Yes is the language\'s letter', async () => {
  for (const [query, yes, no] of [['&lang=en', 'y', 't'], ['&lang=lt', 't', 'y']]) {
    const { page, problems } = await openPage(session.browser, session.url + START + query);
    const keys = await page.$eval('#keys', (e) => [...e.querySelectorAll('button[data-key]')].map((b) => b.dataset.key));
    assert.ok(keys.includes(yes) && keys.includes('n') && !keys.includes(no), keys.join(' '));
    assert.deepEqual(problems, []);
    await page.close();
  }
});

// A name that only an object's inherited properties know is no language: the
// page is Lithuanian, whole, and says what it refused; a kept one is dropped.
test('?lang= or a kept language that is no language: refused by name, the page Lithuanian and whole', async () => {
  const { page, problems } = await openPage(session.browser, session.url + START);
  const state = () => page.evaluate(() => ({
    button: document.getElementById('language').textContent, buttonLang: document.getElementById('language').lang,
    yes: document.querySelector('#keys button[data-key="t"]')?.textContent, status: document.getElementById('status').textContent,
  }));
  const lithuanian = { button: 'English', buttonLang: 'en', yes: 't' };
  for (const bad of ['__proto__', 'constructor', 'toString', 'xx', 'hasOwnProperty']) {
    await page.goto(session.url + START + '&lang=' + bad);
    await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
    const now = await state();
    assert.deepEqual({ ...now, status: undefined }, { ...lithuanian, status: undefined }, bad);
    assert.ok(now.status.startsWith(`Refused ?lang=${bad} (a language is en (English) or lt (Lithuanian); ` +
      'the page chose Lithuanian).'), `${bad}: ${now.status}`);
    await waitFor('the Lithuanian help', async () => (await helpText(page)).includes('"Meniu" opens the menu'), 3000);
  }
  for (const bad of ['constructor', '__proto__', 'de']) {
    await page.evaluate((value) => localStorage.setItem('zorvatika-lang', value), bad);
    await page.goto(session.url + START);
    await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
    const now = await state();
    assert.deepEqual({ ...now, status: undefined }, { ...lithuanian, status: undefined }, `kept ${bad}`);
    assert.ok(!now.status.includes('Refused'), `kept ${bad}: ${now.status}`);
    assert.equal(await page.evaluate(() => localStorage.getItem('zorvatika-lang')), null, `kept ${bad} stays`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

// The page's own controls in the page's language: text, title and name by language.
const CONTROLS = [
  ['#save-picture', { en: ['Save picture', 'Download the screen as a PNG (Ctrl+S)'], lt: ['Paveikslas', 'Atsisiusti ekrana kaip PNG (Ctrl+S)'] }],
  ['#save-drawing', { en: ['Save drawing'], lt: ['Brezinys'] }],
  ['#save-session', { en: ['Save session'], lt: ['Sesija'] }],
  ['#open', { en: ['Open'], lt: ['Atverti'] }],
  ['#copy-link', { en: ['Copy link'], lt: ['Nuoroda'] }],
  ['#resume', { en: ['Resume', /^(Nothing kept yet: the page keeps the work as it goes|Open the (kept )?session)/],
               lt: ['Testi', /^(Dar nieko neissaugota: puslapis saugo darba eigoje|Atverti (issaugota )?sesija)/] }],
  ['#examples', { en: ['Examples'], lt: ['Pavyzdziai'] }],
  ['#measures', { en: ['Measures'], lt: ['Matavimai'] }],
  ['#key-pointer', { en: ['Keyboard pointer'], lt: ['Klavisu rodykle'] }],
  ['#calm', { en: ['Calm colours'], lt: ['Ramios spalvos'] }],
  ['#fullscreen', { en: ['Fullscreen', 'Fullscreen (Alt+Enter)'], lt: ['Per ekrana', 'Per visa ekrana (Alt+Enter)'] }],
  ['#zoom-fit', { en: ['Fit screen', 'Show the whole screen again (Ctrl+0)'], lt: ['Sutalpinti', 'Vel rodyti visa ekrana (Ctrl+0)'] }],
  ['#more', { en: ['More'], lt: ['Dar'] }],
  ['#keyboard', { en: ['Keyboard'], lt: ['Klaviatura'] }],
  ['#keys button[data-key="m"]', { en: ['Menu', "The program's menu (M)"], lt: ['Meniu', 'Programos meniu (M)'] }],
  ['#keys button[data-key="n"]', { en: ['n', undefined, 'Key n'], lt: ['n', undefined, 'Klavisas n'] }],
  ['#link-done', { en: ['Done'], lt: ['Atlikta'] }],
  ['#link-text', { en: ['', undefined, 'The link to copy'], lt: ['', undefined, 'Nuoroda kopijuoti'] }],
  ['#drawing-layout-button', { en: ['\u25BE', undefined, 'Drawing layout'], lt: ['\u25BE', undefined, 'Brezinio isdestymas'] }],
  ['#drawing-layout option', { en: ['A pen a colour'], lt: ['Plunksna kiekvienai spalvai'] }],
  ['#examples-close', { en: ['Close'], lt: ['Uzdaryti'] }],
  ['#measures-panel .close', { en: ['Close'], lt: ['Uzdaryti'] }],
];

async function expectControls(page, lang) {
  const shown = await page.evaluate((wheres) => wheres.map((where) => {
    const e = document.querySelector(where);
    return e && [e.textContent, e.getAttribute('title'), e.getAttribute('aria-label')];
  }), CONTROLS.map(([where]) => where));
  CONTROLS.forEach(([where, by], i) => {
    const [text, title, label] = by[lang];
    assert.equal(shown[i][0], text, `${where}'s text in ${lang}`);
    if (title instanceof RegExp) assert.match(shown[i][1], title, `${where}'s title in ${lang}`);
    else if (title) assert.equal(shown[i][1], title, `${where}'s title in ${lang}`);
    assert.equal(shown[i][2], label ?? null, `${where}'s name in ${lang}`);
  });
  // No control is marked as another language but the language button; a
  // button's name, where it has one beside its words, holds the words it shows.
  const marks = await page.evaluate(() => {
    const controls = [...document.querySelectorAll('button, input, select')];
    return {
      others: controls.filter((c) => c.closest('[lang]') !== document.documentElement).map((c) => c.id || c.textContent),
      unheard: controls.filter((c) => c.tagName === 'BUTTON' && /\p{L}/u.test(c.textContent) && c.getAttribute('aria-label') &&
        !c.getAttribute('aria-label').toLowerCase().includes(c.textContent.toLowerCase())).map((c) => c.id),
    };
  });
  assert.deepEqual(marks.others, ['language']);
  assert.deepEqual(marks.unheard, []);
  // The line: the page's notes are English in both languages, the help is
  // the program's, in the page's language.
  const line = await page.evaluate(() => [...document.getElementById('status').children].map((s) => s.lang));
  assert.deepEqual(line, ['en', 'en', 'en', '']);
}

for (const lang of ['lt', 'en']) {
  test(`the page's controls are named in the page's language (${lang})`, async () => {
    const { page, problems } = await openPage(session.browser, `${session.url}${START}&lang=${lang}`);
    await expectControls(page, lang);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('a session in English opened on the Lithuanian page names the controls in English', async () => {
  const { page, problems } = await openPage(session.browser, `${session.url}${START}&lang=lt`);
  await expectControls(page, 'lt');
  const script = '# zorvatika-replay --seed 3 --clock 12:00:00 --lang en\nwait 0.2\ntype m\nwait 0.2\n';
  await chooseFile(page, 'english.txt', script);
  await waitFor('the English page', () => page.evaluate(() => document.documentElement.lang === 'en'), 10000);
  await expectControls(page, 'en');
  assert.equal(await buttonText(page), 'Lietuviskai');
  assert.deepEqual(problems, []);
  await page.close();
});
