// Drawings printed from the browser: the default drawing takes one page of A4
// and of Letter, landscape, within the widest default margins (Firefox's
// half inch), and each paper's drawing one page of its own size without them.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { test, browserSession, replayTool, unsupported } from './lib/harness.mjs';

const session = browserSession(before, after);

// The example's recipe played, saving its drawing on each paper.
function drawings() {
  const work = mkdtempSync(path.join(tmpdir(), 'zorvatika-print-'));
  try {
    const recipe = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'docs', 'examples', 'koch.txt');
    const script = readFileSync(recipe, 'utf8').replace(/^svg koch\.svg$/m,
      'svg screen.svg\nsvg a4.svg paper a4\nsvg a3.svg pens one paper a3\nsvg letter.svg paper letter');
    execFileSync(replayTool, ['--seed', '1', '--out', work, '-'], { input: script });
    const read = (name) => readFileSync(path.join(work, `${name}.svg`)).toString('base64');
    return { screen: read('screen'), a4: read('a4'), a3: read('a3'), letter: read('letter') };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The page objects of a PDF, in the open or in compressed object streams
// (as Firefox writes them).
function pageCount(pdf) {
  const bytes = Buffer.from(pdf);
  let text = bytes.toString('latin1');
  for (const m of text.matchAll(/stream\r?\n/g)) {
    const from = m.index + m[0].length;
    const to = text.indexOf('endstream', from);
    try {
      text += inflateSync(bytes.subarray(from, to)).toString('latin1');
    } catch { /* not deflated, or not an object stream */ }
  }
  return (text.match(/\/Type\s*\/Page\b/g) ?? []).length;
}

test('each drawing prints on one page of its paper', { skip: unsupported('pdf') }, async () => {
  const svg = drawings();
  const page = await session.browser.newPage();
  try {
    const cases = [
      ['screen', 'A4', '12.7mm'], ['screen', 'Letter', '12.7mm'], ['screen', 'A4', '10mm'],
      ['a4', 'A4', '0'], ['a3', 'A3', '0'], ['letter', 'Letter', '0'],
    ];
    for (const [drawing, format, margin] of cases) {
      await page.setContent('<!doctype html><style>body { margin: 0 } img { display: block }</style>' +
        `<img src="data:image/svg+xml;base64,${svg[drawing]}">`);
      await page.waitForFunction(() => document.querySelector('img').complete);
      const pdf = await page.pdf({ format, landscape: true, printBackground: false,
        margin: { top: margin, bottom: margin, left: margin, right: margin } });
      assert.equal(pageCount(pdf), 1, `${drawing} on ${format} with ${margin} margins`);
    }
    // The sheet the drawing used to be (280 mm x 210 mm) takes two: the count can tell.
    const big = Buffer.from(svg.screen, 'base64').toString().replace('width="240mm" height="180mm"',
      'width="280mm" height="210mm"');
    await page.setContent('<!doctype html><style>body { margin: 0 } img { display: block }</style>' +
      `<img src="data:image/svg+xml;base64,${Buffer.from(big).toString('base64')}">`);
    await page.waitForFunction(() => document.querySelector('img').complete);
    const pdf = await page.pdf({ format: 'A4', landscape: true,
      margin: { top: '12.7mm', bottom: '12.7mm', left: '12.7mm', right: '12.7mm' } });
    assert.equal(pageCount(pdf), 2);
  } finally {
    await page.close();
  }
});
