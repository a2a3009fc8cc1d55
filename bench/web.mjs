// Measures the page build in headless Chromium: its size, the time to the first
// frame, the main thread's load while idle, the Koch build beside the native
// one, and how soon a Ctrl+Break shows in a long build. Prints a table; asserts
// nothing.
//
//   bash scripts/build-web.sh && cmake --build build/web --target zorvatika_page_bench
//   cmake --build build/release --target zorvatika-bench
//   node bench/web.mjs
import { execFileSync } from 'node:child_process';
import { mkdtempSync, copyFileSync, writeFileSync, readFileSync, rmSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, serveSite, openPage, Screen, sleep, siteDir, canvasIndexes, count, COLOR, waitFor,
  startLongBuild }
  from '../tests/web/lib/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const pageBench = path.join(root, 'build', 'web', 'bench', 'page');
const nativeBench = path.join(root, 'build', 'release', 'bench', 'zorvatika-bench');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const rows = [];
const report = (what, value) => { rows.push([what, value]); console.log(`${what}: ${value}`); };

function sizes() {
  const gz = (file) => gzipSync(readFileSync(path.join(siteDir, file)), { level: 9 }).length;
  const wasm = gz('zorvatika.wasm');
  const js = gz('zorvatika.js');
  const page = gz('page.js') + gz('index.html');
  report('wasm + js, gzipped', `${((wasm + js) / 1024).toFixed(1)} KB (wasm ${(wasm / 1024).toFixed(1)}, js ${(js / 1024).toFixed(1)}; page.js and index.html ${(page / 1024).toFixed(1)} more)`);
  report('single page zorvatika.html', `${(readFileSync(path.join(siteDir, 'zorvatika.html')).length / 1024).toFixed(0)} KB`);
}

async function firstFrame(browser, site) {
  const times = [];
  for (let i = 0; i < 7; ++i) {
    const { page } = await openPage(browser, site.url);
    times.push(await page.evaluate(() => window.zorvatikaFirstFrame));
    await page.close();
  }
  report('navigation to the first frame, median of 7', `${median(times).toFixed(0)} ms`);
}

async function idle(browser, site, where, x, y) {
  const { page } = await openPage(browser, site.url);
  const screen = new Screen(page);
  await screen.move(x, y);
  await sleep(2000);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const started = Date.now();
  await sleep(10000);
  const busy = (await taskSeconds()) - before;
  report(`idle on the work screen, ${where}: main thread busy`,
    `${(100 * busy / ((Date.now() - started) / 1000)).toFixed(1)}%`);
  await page.close();
}

async function kochInPage(browser) {
  const dir = mkdtempSync(path.join(tmpdir(), 'zorvatika-bench-'));
  try {
    for (const f of ['page-bench.js', 'page-bench.wasm']) copyFileSync(path.join(pageBench, f), path.join(dir, f));
    writeFileSync(path.join(dir, 'index.html'), '<!doctype html><script src="page-bench.js"></script>');
    const site = await serveSite(dir);
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(site.url);
    await waitFor('the page benchmark', async () => lines.some((l) => l.startsWith('KochThousandPasses')), 120000);
    site.stop();
    await page.close();
    return lines;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

function kochNative() {
  const pin = (() => { try { execFileSync('taskset', ['-c', '0', 'true']); return ['taskset', '-c', '0']; } catch { return []; } })();
  const args = [...pin, nativeBench, '--benchmark_filter=^KochSevenPasses$', '--benchmark_repetitions=5',
    '--benchmark_report_aggregates_only=true', '--benchmark_format=json'];
  const out = JSON.parse(execFileSync(args[0], args.slice(1)).toString());
  const m = out.benchmarks.find((b) => b.aggregate_name === 'median');
  return m.real_time * (m.time_unit === 'ms' ? 1000 : m.time_unit === 'ns' ? 0.001 : 1);
}

async function breakInLongBuild(browser, site) {
  const { page } = await openPage(browser, site.url);
  const screen = new Screen(page);
  await startLongBuild(screen);
  await sleep(1500);
  // Timed in the page: from the key's event to the moment the program took the
  // break (the progress line goes) and to the first paint of its message.
  await page.evaluate(() => {
    window.breakTimes = {};
    document.addEventListener('keydown', (e) => { if (e.key === 'Pause') window.breakTimes.key = performance.now(); });
    const status = document.getElementById('status');
    new MutationObserver(() => {
      if (!/pass/.test(status.textContent) && window.breakTimes.taken === undefined) {
        window.breakTimes.taken = performance.now();
      }
    }).observe(status, { childList: true, characterData: true, subtree: true });
  });
  await page.keyboard.down('Control');
  await page.keyboard.press('Pause');
  await page.keyboard.up('Control');
  await waitFor('the break message', async () => count(await canvasIndexes(page), COLOR.white) > 100, 5000);
  const t = await page.evaluate(() => window.breakTimes);
  report('Ctrl+Break in a long build: from the key to the program taking it', `${(t.taken - t.key).toFixed(0)} ms`);
  await page.close();
}

const browser = await launchBrowser();
const site = await serveSite();
try {
  sizes();
  await firstFrame(browser, site);
  await idle(browser, site, 'pointer parked', 639, 479);
  await idle(browser, site, 'pointer over the grid (idle points drifting)', 200, 200);
  const lines = await kochInPage(browser);
  const inPage = Number(/KochSevenPasses ([0-9.]+)/.exec(lines.join('\n'))[1]);
  report('Koch-7 build in the page (median, after a second of warm-up)', `${inPage} us`);
  report('Koch-7 build in the page, the very first one (baseline tier, compiling)', /KochSevenPassesFirstBuild ([0-9.]+ us)/.exec(lines.join('\n'))[1]);
  report('Koch-7 passes alone in the page (median)', /KochSevenPassesNoDrawing ([0-9.]+ us)/.exec(lines.join('\n'))[1]);
  report('Koch-7 drawing alone in the page (median)', /DrawKochLines ([0-9.]+ us)/.exec(lines.join('\n'))[1]);
  report('Koch at 1000 passes in the page (median)', /KochThousandPasses ([0-9.]+ us)/.exec(lines.join('\n'))[1]);
  try {
    const native = kochNative();
    report('Koch-7 build native (median of 5, one core)', `${native.toFixed(1)} us; page / native = ${(inPage / native).toFixed(2)}`);
  } catch (e) {
    report('Koch-7 build native', `not measured (${e.message.split('\n')[0]})`);
  }
  await breakInLongBuild(browser, site);
} finally {
  await browser.close();
  site.stop();
}
console.log('\n| measure | value |\n|---|---|');
for (const [what, value] of rows) console.log(`| ${what} | ${value} |`);
