// The page in English with ?lang=en, and its button for the other language,
// which starts the program afresh in it and is remembered by the browser.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  test, browserSession, openPage, canvasIndexes, replayShots, differences, Screen, sleep, waitFor,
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
