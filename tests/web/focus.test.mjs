// The keys and the focus: Tab leaves the screen and comes back, the page's
// buttons work from the keyboard, its dialogs take the focus and give it back,
// and a key in the page's own text field is the field's.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { test, browserSession, openPage, Screen, sleep, waitFor, KOCH_DRAGS } from './lib/harness.mjs';

const session = browserSession(before, after);
const helpText = (page) => page.$eval('#status', (e) => e.textContent);
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.example || '');
const WORK_HELP = 'Esc asks whether to quit';
// Whether what has the focus shows a ring of at least 2 pixels. A window
// without the system's focus (WebKit's under its driver) shows no focus at all.
const ringed = (page) => page.evaluate(() => {
  if (!document.hasFocus()) return true;
  const style = getComputedStyle(document.activeElement);
  return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
});

async function tab(page, shift = false) {
  if (shift) await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  if (shift) await page.keyboard.up('Shift');
  await sleep(60);
}

test('Tab leaves the screen for the buttons and Shift+Tab comes back; keys there are not the program\'s', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2');
  await waitFor('the work screen', async () => (await helpText(page)).includes(WORK_HELP), 5000);
  assert.equal(await focused(page), 'screen');
  const seen = [];
  for (let i = 0; i < 3; ++i) {
    await tab(page);
    seen.push(await focused(page));
  }
  assert.ok(seen.every((id) => id !== 'screen'), `Tab stayed on the screen: ${seen}`);
  assert.ok(await ringed(page), 'a focused button shows no ring');
  assert.equal(new Set(seen).size, 3, `three Tabs, three controls: ${seen}`);
  // m on a button opens no menu: the program has no keys now.
  await page.keyboard.press('m');
  await sleep(300);
  assert.ok((await helpText(page)).includes(WORK_HELP), 'a key on a button reached the program');
  for (let i = 0; i < 3; ++i) await tab(page, true);
  assert.equal(await focused(page), 'screen');
  assert.ok(await ringed(page), 'the focused screen shows no ring');
  await new Screen(page).type('m');
  await waitFor('the pull-down', async () => (await helpText(page)).includes('light-blue letter'), 3000);
  assert.deepEqual(problems, []);
  await page.close();
});

test('Enter and Space press a focused button; Examples takes the focus, Esc and Close give it back', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2');
  await waitFor('the examples', () => page.$eval('#examples', (e) => !e.hidden), 5000);
  for (const key of ['Enter', ' ']) {
    await page.evaluate(() => document.getElementById('examples').focus());
    await page.keyboard.press(key);
    await waitFor('the open panel', () => page.$eval('#examples-panel', (e) => !e.hidden), 3000);
    const first = await focused(page);
    assert.ok(first && first !== 'examples', `the panel has the focus (${first})`);
    // Tab stays within the open panel.
    const count = await page.evaluate(() => document.querySelectorAll('#examples-panel button').length);
    for (let i = 0; i < count; ++i) await tab(page);
    assert.equal(await focused(page), first, 'Tab went round the panel');
    if (key === 'Enter') {
      await page.keyboard.press('Escape');
    } else {
      await page.evaluate(() => document.getElementById('examples-close').focus());
      await page.keyboard.press('Enter');
    }
    await waitFor('the closed panel', () => page.$eval('#examples-panel', (e) => e.hidden), 3000);
    assert.equal(await focused(page), 'examples', 'the focus went back to the button');
  }
  // Esc in the panel went no further: the program asks no question.
  assert.ok((await helpText(page)).includes(WORK_HELP));
  assert.deepEqual(problems, []);
  await page.close();
});

test('the link box takes the focus, Ctrl+C there copies and leaves the program running, Esc gives it back', async () => {
  const { page, problems } = await openPage(session.browser, session.url + '?seed=2');
  const screen = new Screen(page);
  for (const d of KOCH_DRAGS) await screen.drag(...d);
  await screen.move(639, 479);
  await screen.type('mv');
  await waitFor('the built figure', () => page.$eval('#copy-link', (e) => !e.disabled), 10000);
  await screen.type('x');
  await screen.type('x');
  await waitFor('the work screen', async () => (await helpText(page)).includes(WORK_HELP), 5000);
  // A browser that refuses the clipboard: the link is shown to copy by hand.
  await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => Promise.reject(new Error('no')) } });
    document.getElementById('copy-link').focus();
  });
  await page.keyboard.press('Enter');
  await waitFor('the link box', () => page.$eval('#link-box', (e) => !e.hidden), 3000);
  assert.equal(await focused(page), 'link-text');
  const selected = await page.evaluate(() => {
    const f = document.getElementById('link-text');
    return f.value.slice(f.selectionStart, f.selectionEnd);
  });
  assert.match(selected, /#/, 'the whole link is selected to copy');
  await page.evaluate(() => {
    window.copyKept = null;
    addEventListener('keydown', (e) => { setTimeout(() => { window.copyKept = !e.defaultPrevented; }); }, { once: true });
  });
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await sleep(300);
  assert.equal(await page.evaluate(() => window.copyKept), true, 'the browser keeps Ctrl+C for the field');
  assert.equal(await page.evaluate(() => window.zorvatikaEnded), undefined, 'Ctrl+C in the field ended the program');
  await page.keyboard.press('Escape');
  await waitFor('the closed link box', () => page.$eval('#link-box', (e) => e.hidden), 3000);
  assert.equal(await focused(page), 'copy-link');
  await sleep(300);
  assert.ok(!(await helpText(page)).includes('Quit Zorvatika?'), 'Esc in the link box reached the program');
  assert.deepEqual(problems, []);
  await page.close();
});
