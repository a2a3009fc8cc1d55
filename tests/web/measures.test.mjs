// The Measures panel: the figure's measures as text beside the screen, in the
// program's language, following the element as it is drawn and each build,
// with the same figures the replay tool's measures writes for the same input.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test, browserSession, openPage, replayTool, Screen, sleep, waitFor, KOCH_DRAGS, KOCH_SCRIPT } from './lib/harness.mjs';

const session = browserSession(before, after);

// What the replay tool's measures says after the same input.
function replayMeasures(script) {
  const work = mkdtempSync(path.join(tmpdir(), 'zorvatika-measures-'));
  try {
    writeFileSync(path.join(work, 'script'), `${script}measures m.json\n`);
    execFileSync(replayTool, ['--seed', '1', '--out', work, path.join(work, 'script')]);
    return JSON.parse(readFileSync(path.join(work, 'm.json'), 'utf8'));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The panel as text: each term with its value, the table's rows, the plot's points.
const panel = (page) => page.evaluate(() => {
  const p = document.getElementById('measures-panel');
  const terms = {};
  for (const dt of p.querySelectorAll('dt')) terms[dt.textContent] = dt.nextElementSibling.textContent;
  return {
    shown: !p.hidden,
    title: p.querySelector('h2')?.textContent,
    terms,
    rows: [...p.querySelectorAll('tr')].slice(1).map((tr) => [...tr.children].map((td) => td.textContent)),
    over: [...p.querySelectorAll('tr.over td:first-child')].map((td) => td.textContent),
    points: p.querySelectorAll('svg circle').length,
    filled: [...p.querySelectorAll('svg circle')].filter((c) => c.getAttribute('fill') !== 'none').length,
    line: p.querySelectorAll('svg line').length,
    text: p.textContent,
  };
});
const until = (page, what, check) => waitFor(what, async () => { const m = await panel(page); return check(m) && m; });

async function openPanel(query) {
  const { page, problems } = await openPage(session.browser, session.url + query);
  await waitFor('the Measures button', () => page.evaluate(() => !document.getElementById('measures').hidden));
  await page.click('#measures');
  // The panel takes the page's left edge and the screen moves beside it: the
  // mouse aims at the screen once it stands still.
  let last = '';
  await waitFor('the screen in its place beside the panel', async () => {
    const now = await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => {
      const b = document.getElementById('screen').getBoundingClientRect();
      done([b.left, b.top, b.width, b.height].join(' '));
    }))));
    const still = now === last;
    last = now;
    return still;
  });
  return { page, problems, screen: new Screen(page) };
}

test('Measures: the element as it is drawn, then the build, as the replay tool measures them', async () => {
  const { page, problems, screen } = await openPanel('?seed=1&clock=12:00:00');
  const empty = await until(page, 'the panel', (m) => m.shown && m.title === 'Matavimai');
  assert.equal(empty.terms['Elemento vektoriu N'], '0');
  assert.equal(empty.terms['Panasumo dimensija D'], 'nera: reikia bent dvieju vektoriu');
  assert.match(empty.text, /Paskutinis fraktalas\s*dar nenupiestas/);
  assert.equal(await page.evaluate(() => document.getElementById('measures').getAttribute('aria-expanded')), 'true');

  for (let i = 0; i < KOCH_DRAGS.length; ++i) {
    await screen.drag(...KOCH_DRAGS[i]);
    await until(page, `${i + 1} vectors`, (m) => m.terms['Elemento vektoriu N'] === String(i + 1));
  }
  // The element: thirds, and two sides of 40 by 60 over a width of 240.
  const side = Math.hypot(40, 60) / 240;
  let low = 1, high = 2;
  for (let i = 0; i < 60; ++i) {
    const d = (low + high) / 2;
    if (2 * (1 / 3) ** d + 2 * side ** d > 1) low = d; else high = d;
  }
  let m = await panel(page);
  assert.equal(m.terms['Panasumo dimensija D'], `${low.toFixed(3)} (suma r^D = 1)`);
  assert.equal(m.terms['Mastelio koeficientai r'], `0.3333 ${side.toFixed(4)} ${side.toFixed(4)} 0.3333`);
  assert.deepEqual(m.rows, [['0', '1'], ['1', '4'], ['2', '16'], ['3', '64']]);
  assert.equal(m.terms['Telpa iteraciju'], '6');

  await screen.move(639, 479);
  await screen.type('mv');
  m = await until(page, 'the build measured', (m) => m.terms['Nupiesta vektoriu'] === '64');
  const replayed = replayMeasures(`wait 0.2\n${KOCH_SCRIPT}move 639 479\ntype m\nwait 0.2\ntype v\nwait 1\n`);
  assert.equal(m.terms['Nupiestu vektoriu ilgis'], `${replayed.drawn_length.toFixed(1)} tasku`);
  assert.equal(m.terms['Deziu skaiciavimo dimensija'], replayed.box_dimension.toFixed(3));
  assert.equal(m.terms['Panasumo dimensija D'], `${replayed.similarity_dimension.toFixed(3)} (suma r^D = 1)`);
  assert.equal(m.points, 7, 'a point for each box size from 1 to 64');
  assert.equal(m.filled, replayed.box_sizes.length);
  assert.equal(m.line, 1);

  // Seven passes: the seventh passes the array's limit and is marked.
  await screen.click(639, 479);
  await sleep(300);
  await screen.click(639, 479);
  await sleep(500);
  await screen.type('my');
  await sleep(300);
  await screen.type('t7');
  await screen.key('Enter');
  m = await until(page, 'seven passes', (m) => m.rows.length === 8);
  assert.deepEqual(m.over, ['7']);
  assert.match(m.rows[7][1], /^16 384 \(virsija masyvo riba\(14500\)\)$/);

  // Closed, it stays closed until asked again.
  await page.click('#measures-panel .close');
  assert.equal((await panel(page)).shown, false);
  await page.click('#measures');
  assert.equal((await panel(page)).shown, true);
  assert.deepEqual(problems, []);
  await page.close();
});

test('Measures: in English on the English page, and no dimension for a copy as long as the element', async () => {
  const { page, problems, screen } = await openPanel('?seed=1&clock=12:00:00&lang=en');
  await until(page, 'the English panel', (m) => m.title === 'Measures' && m.terms['Element vectors N'] === '0');
  await screen.drag(73, 253, 153, 253);
  await screen.drag(153, 253, 153, 193);
  const m = await until(page, 'two vectors', (m) => m.terms['Element vectors N'] === '2');
  assert.equal(m.terms['Similarity dimension D'], 'none: a vector is as long as the element is wide, or longer');
  assert.equal(m.terms['Length ratio (sum of r)'], '1.7500');
  // Undone, and two halves instead: the textbook's log 2 / log 2.
  await screen.move(639, 479);
  await screen.type('mu');
  await until(page, 'one vector', (m) => m.terms['Element vectors N'] === '1');
  await screen.drag(153, 253, 233, 253);
  const halves = await until(page, 'two halves', (m) => m.terms['Element vectors N'] === '2');
  assert.equal(halves.terms['Similarity dimension D'], '1.000 (log 2 / log 2)');
  assert.deepEqual(problems, []);
  await page.close();
});
