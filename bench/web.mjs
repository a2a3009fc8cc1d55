// Measures the page build in each browser engine (Chromium, Firefox ESR,
// WebKitGTK; see tests/web/lib/engines.mjs): the time to the first frame, the
// page's main thread while idle, the Koch build in the page beside the native
// one of the same run, and how soon a Ctrl+Break shows in a long build; and
// the page's size once. Prints a table with a column per engine; asserts
// nothing.
//
//   bash scripts/build-web.sh && cmake --build build/web --target zorvatika_page_bench
//   cmake --build build/release --target zorvatika-bench
//   node bench/web.mjs            (ZORVATIKA_ENGINES="chromium firefox webkit" to choose)
//
// Each engine runs in a child process of this script (the harness takes its
// engine from ZORVATIKA_ENGINE), which sends back its rows as JSON.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, copyFileSync, writeFileSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, serveSite, openPage, Screen, sleep, siteDir, canvasIndexes, count, COLOR, waitFor,
  startLongBuild, engineName, unsupported, browserPid, engineVersion, CONTENT_PROCESS }
  from '../tests/web/lib/harness.mjs';

const self = fileURLToPath(import.meta.url);
const root = path.resolve(path.dirname(self), '..');
const pageBench = process.env.ZORVATIKA_PAGE_BENCH || path.join(root, 'build', 'web', 'bench', 'page');
const nativeBench = process.env.ZORVATIKA_NATIVE_BENCH || path.join(root, 'build', 'release', 'bench', 'zorvatika-bench');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ROWS_MARK = 'zorvatika-bench-rows ';

function sizes(report) {
  const gz = (file) => gzipSync(readFileSync(path.join(siteDir, file)), { level: 9 }).length;
  const wasm = gz('zorvatika.wasm');
  const js = gz('zorvatika.js');
  const page = ['page.js', 'view.js', 'touch.js', 'index.html'].reduce((sum, file) => sum + gz(file), 0);
  report('wasm + js, gzipped', `${((wasm + js) / 1024).toFixed(1)} KB (wasm ${(wasm / 1024).toFixed(1)}, js ${(js / 1024).toFixed(1)}; page.js, view.js, touch.js and index.html ${(page / 1024).toFixed(1)} more)`);
  report('single page zorvatika.html', `${(readFileSync(path.join(siteDir, 'zorvatika.html')).length / 1024).toFixed(0)} KB`);
}

async function firstFrame(browser, site, report) {
  const times = [];
  for (let i = 0; i < 7; ++i) {
    const { page } = await openPage(browser, site.url);
    times.push(await page.evaluate(() => window.zorvatikaFirstFrame));
    await page.close();
  }
  report('navigation to the first frame, median of 7', `${median(times).toFixed(0)} ms`);
}

// Every process under pid, with its command line and its main thread's and
// all its threads' CPU ticks (from /proc, so in every engine alike).
function processTree(pid) {
  const all = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = readFileSync(`/proc/${name}/cmdline`, 'utf8').replaceAll('\0', ' ');
      const main = readFileSync(`/proc/${name}/task/${name}/stat`, 'utf8');
      const mainFields = main.slice(main.lastIndexOf(')') + 2).split(' ');
      all.set(Number(name), { parent: Number(fields[1]), cmdline, ticks: Number(fields[11]) + Number(fields[12]),
        mainTicks: Number(mainFields[11]) + Number(mainFields[12]) });
    } catch { /* it ended meanwhile */ }
  }
  const tree = new Map();
  const add = (p) => { tree.set(p, all.get(p)); for (const [c, info] of all) if (info.parent === p) add(c); };
  if (all.has(pid)) add(pid);
  return tree;
}

// The busiest page process's main thread, and all the browser's processes,
// as shares of one core over ten idle seconds.
async function idleCpu(browser) {
  const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString()) || 100;
  const before = processTree(browserPid(browser));
  const started = Date.now();
  await sleep(10000);
  const after = processTree(browserPid(browser));
  const seconds = (Date.now() - started) / 1000;
  let total = 0;
  let page = 0;
  for (const [pid, now] of after) {
    const was = before.get(pid) ?? { ticks: 0, mainTicks: 0 };
    total += now.ticks - was.ticks;
    if (CONTENT_PROCESS.test(now.cmdline)) page = Math.max(page, now.mainTicks - was.mainTicks);
  }
  const share = (ticks) => `${(100 * ticks / ticksPerSecond / seconds).toFixed(1)}%`;
  return `page's main thread ${share(page)}, all the browser's processes ${share(total)}`;
}

async function idle(browser, site, where, x, y, report, viewport = {}) {
  const { page } = await openPage(browser, site.url, viewport);
  const screen = new Screen(page);
  await screen.move(x, y);
  await sleep(2000);
  let devtools = '';
  if (!unsupported('cdp')) {
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
    const was = await taskSeconds();
    const started = Date.now();
    await sleep(10000);
    devtools = `; DevTools' task time ${(100 * ((await taskSeconds()) - was) / ((Date.now() - started) / 1000)).toFixed(1)}%`;
  }
  report(`idle on the work screen, ${where}: CPU (of one core)`, `${await idleCpu(browser)}${devtools}`);
  await page.close();
}

// What one paint of the whole screen costs the page's main thread at a fill
// (as after a palette change): the screen canvas, and the view scaled up by
// its whole factor that the browser then takes smoothly down (read back, so
// the drawing is done).
async function presentCost(browser, site, where, viewport, report) {
  const { page } = await openPage(browser, site.url, viewport);
  const ms = await page.evaluate(() => {
    const view = document.getElementById('view');
    const smooth = document.getElementById('frame').classList.contains('smooth');
    const shown = (smooth ? view : document.getElementById('screen')).getContext('2d');
    const runs = 40;
    const t0 = performance.now();
    for (let i = 0; i < runs; ++i) {
      Module.zorvatika.paintAll();
      shown.getImageData(0, 0, 1, 1);
    }
    return `${((performance.now() - t0) / runs).toFixed(2)} ms (view ${smooth ? `${view.width} x ${view.height}` : 'none: whole factor'})`;
  });
  report(`a present of the whole screen, ${where}`, ms);
  await page.close();
}

// The page benchmark's lines, kept by the page itself (not every driver
// reads the console).
async function kochInPage(browser) {
  const dir = mkdtempSync(path.join(tmpdir(), 'zorvatika-bench-'));
  try {
    for (const f of ['page-bench.js', 'page-bench.wasm']) copyFileSync(path.join(pageBench, f), path.join(dir, f));
    writeFileSync(path.join(dir, 'index.html'), '<!doctype html><script>window.benchLines = [];' +
      'const log = console.log; console.log = (...a) => { benchLines.push(a.join(" ")); log(...a); };</script>' +
      '<script src="page-bench.js"></script>');
    const site = await serveSite(dir);
    const page = await browser.newPage();
    await page.goto(site.url);
    const lines = await waitFor('the page benchmark', async () => {
      const got = await page.evaluate(() => window.benchLines);
      return got.some((l) => l.startsWith('KochThousandPasses')) ? got : null;
    }, 180000);
    site.stop();
    await page.close();
    return lines.join('\n');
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

async function breakInLongBuild(browser, site, report) {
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

// One engine's rows, measured in this process.
async function measureEngine() {
  const rows = [];
  const report = (what, value) => { rows.push([what, value]); console.error(`${engineName}: ${what}: ${value}`); };
  const browser = await launchBrowser();
  const site = await serveSite();
  try {
    report('engine', await engineVersion(browser));
    await firstFrame(browser, site, report);
    await idle(browser, site, 'pointer parked', 639, 479, report);
    await idle(browser, site, 'pointer over the grid (idle points drifting)', 200, 200, report);
    // At the fills of a laptop and a phone; a driver that cannot make the
    // viewport says why.
    const atViewport = async (what, measure) => {
      try {
        await measure();
      } catch (e) {
        report(what, `not measured: ${e.message.split('\n')[0]}`);
      }
    };
    for (const [where, viewport] of [['1366 x 768', { width: 1366, height: 768 }],
      ['phone 390 x 844 at 3 device pixels a CSS pixel', { width: 390, height: 844, deviceScaleFactor: 3 }]]) {
      const what = `pointer over the grid, ${where}`;
      await atViewport(`idle on the work screen, ${what}: CPU (of one core)`,
        () => idle(browser, site, what, 200, 200, report, viewport));
    }
    for (const [where, viewport] of [['1920 x 955', { width: 1920, height: 955 }],
      ['844 x 390 at 3 device pixels a CSS pixel', { width: 844, height: 390, deviceScaleFactor: 3 }]]) {
      await atViewport(`a present of the whole screen, ${where}`, () => presentCost(browser, site, where, viewport, report));
    }
    const lines = await kochInPage(browser);
    const find = (name) => new RegExp(`${name} ([0-9.]+) us`).exec(lines)[1];
    report('Koch-7 build in the page (median, after a second of warm-up)', `${find('KochSevenPasses')} us`);
    report('Koch-7 build in the page, the very first one (baseline tier, compiling)', `${find('KochSevenPassesFirstBuild')} us`);
    report('Koch-7 passes alone in the page (median)', `${find('KochSevenPassesNoDrawing')} us`);
    report('Koch-7 drawing alone in the page (median)', `${find('DrawKochLines')} us`);
    report('Koch at 1000 passes in the page (median)', `${find('KochThousandPasses')} us`);
    await breakInLongBuild(browser, site, report);
  } finally {
    await browser.close();
    site.stop();
  }
  return rows;
}

if (process.env.ZORVATIKA_BENCH_CHILD) {
  console.log(ROWS_MARK + JSON.stringify(await measureEngine()));
} else {
  const engines = (process.env.ZORVATIKA_ENGINES || 'chromium firefox webkit').split(/\s+/).filter(Boolean);
  const shared = [];
  sizes((what, value) => { shared.push([what, value]); console.log(`${what}: ${value}`); });
  const columns = {};
  let native = null;
  try {
    native = kochNative();
    console.log(`Koch-7 build native: ${native.toFixed(1)} us`);
  } catch (e) {
    console.log(`Koch-7 build native: not measured (${e.message.split('\n')[0]})`);
  }
  for (const engine of engines) {
    const out = execFileSync(process.execPath, [self], { env: { ...process.env, ZORVATIKA_ENGINE: engine,
      ZORVATIKA_BENCH_CHILD: '1' }, stdio: ['ignore', 'pipe', 'inherit'], maxBuffer: 1 << 24 }).toString();
    columns[engine] = new Map(JSON.parse(out.split('\n').find((l) => l.startsWith(ROWS_MARK)).slice(ROWS_MARK.length)));
    const inPage = parseFloat(columns[engine].get('Koch-7 build in the page (median, after a second of warm-up)'));
    if (native) columns[engine].set('Koch-7 build native, same run (median of 5, one core)', `${native.toFixed(1)} us; page / native = ${(inPage / native).toFixed(2)}`);
  }
  const measures = [...new Set(Object.values(columns).flatMap((c) => [...c.keys()]))];
  console.log(`\n| measure | ${engines.join(' | ')} |\n|---|${engines.map(() => '---|').join('')}`);
  for (const what of measures) console.log(`| ${what} | ${engines.map((e) => columns[e].get(what) ?? 'n/a').join(' | ')} |`);
  for (const [what, value] of shared) console.log(`| ${what} | ${value} |`);
}
