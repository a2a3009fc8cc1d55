// The installable page: its manifest and icons, the service worker that keeps
// the site for a visit without the server, and its update when a new build
// comes; the single page has none of it.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import {
  test, launchBrowser, serveSite, openPage, canvasIndexes, replayShots, differences, pngRgba, siteDir, unsupported,
  Screen, sleep, waitFor,
} from './lib/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const ELEMENT_WINDOW = { x1: 0, y1: 0, x2: 469, y2: 479 };

let browser = null;
const copies = [];
before(async () => { browser = await launchBrowser(); });
after(async () => {
  await browser?.close();
  for (const copy of copies) {
    copy.stop();
    rmSync(copy.dir, { recursive: true, force: true });
  }
});

// A copy of the site of its own, served until stop(): the tests change it and stop its server.
async function servedCopy() {
  const dir = mkdtempSync(path.join(tmpdir(), 'zorvatika-site-'));
  cpSync(siteDir, dir, { recursive: true });
  const site = await serveSite(dir);
  const copy = { dir, ...site };
  copies.push(copy);
  return copy;
}

// The worker's version, the files it keeps and their hashes, as the build wrote them into it.
function workerOf(dir) {
  const text = readFileSync(path.join(dir, 'sw.js'), 'utf8');
  return { text, version: /const VERSION = '([0-9a-f]+)';/.exec(text)?.[1],
    files: /const FILES = '([^']*)'/.exec(text)?.[1].split(' '),
    hashes: /const HASHES = '([^']*)'/.exec(text)?.[1].split(' ') };
}

// The worker of the site in `dir` written again, as the build writes it.
function writeWorker(dir) {
  const files = workerOf(siteDir).files.filter((f) => f !== './');
  execFileSync('cmake', [`-DTEMPLATE=${path.join(root, 'hosts', 'web', 'page', 'sw.js')}`, `-DSITE=${dir}`,
    `-DFILES=${files.join(';')}`, `-DOUTPUT=${path.join(dir, 'sw.js')}`, '-P',
    path.join(root, 'hosts', 'web', 'site_worker.cmake')]);
  return workerOf(dir);
}

// Asks the browser to look for a new worker now, and gives the state the new
// one ends in ('activated', or 'redundant' when its install failed), or 'none'.
const updateWorker = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  const found = new Promise((resolve) => registration.addEventListener('updatefound',
    () => resolve(registration.installing), { once: true }));
  await registration.update().catch(() => {});
  const worker = await Promise.race([found, new Promise((resolve) => setTimeout(() => resolve(null), 10000))]);
  if (!worker) return 'none';
  while (!['activated', 'redundant'].includes(worker.state)) {
    await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
  }
  return worker.state;
});

const controlled = (page) => waitFor('the service worker in control',
  () => page.evaluate(() => navigator.serviceWorker.controller !== null), 15000);
const cacheNames = (page) => page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('zorvatika ')));

test('the manifest, linked from the page, names the app and its icons at 192 and 512 px', async () => {
  const copy = await servedCopy();
  const { page, problems } = await openPage(browser, copy.url);
  try {
    const link = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.href);
    assert.equal(link, copy.url + 'manifest.webmanifest');
    const response = await fetch(link);
    assert.equal(response.headers.get('content-type'), 'application/manifest+json');
    const manifest = await response.json();
    assert.equal(manifest.short_name, 'Zorvatika');
    assert.match(manifest.name, /Zorvatika/);
    assert.ok(['standalone', 'fullscreen'].includes(manifest.display), manifest.display);
    assert.equal(new URL(manifest.start_url, link).href, copy.url);
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);

    const purposes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
    assert.deepEqual(purposes, ['192x192 any', '192x192 maskable', '512x512 any', '512x512 maskable']);
    for (const icon of manifest.icons) {
      const file = await fetch(new URL(icon.src, link));
      assert.equal(file.headers.get('content-type'), 'image/png', icon.src);
      const { width, height, data } = await pngRgba(page, Buffer.from(await file.arrayBuffer()));
      assert.equal(`${width}x${height}`, icon.sizes, icon.src);
      // The flake lights up pixels; a maskable icon keeps them all inside the
      // circle a launcher's mask always leaves (40 % of the size around the middle).
      let lit = 0, outsideSafeZone = 0;
      const middle = (width - 1) / 2;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const i = 4 * (y * width + x);
          if (data[i] + data[i + 1] + data[i + 2] === 0) continue;
          ++lit;
          if (Math.hypot(x - middle, y - middle) > 0.4 * width) ++outsideSafeZone;
        }
      }
      assert.ok(lit > width, `${icon.src} shows no flake`);
      if (icon.purpose === 'maskable') assert.equal(outsideSafeZone, 0, `${icon.src} reaches past the safe zone`);
      else assert.ok(outsideSafeZone > 0, `${icon.src} does not fill its square`);
    }

    if (!unsupported('cdp')) {
      // What Chromium itself makes of it: a manifest without errors, a page it would install.
      await controlled(page);
      const cdp = await page.createCDPSession();
      const { errors } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    }
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

test('the service worker keeps every file of the site, and the page starts again with the server gone', async () => {
  const copy = await servedCopy();
  const worker = workerOf(copy.dir);
  const url = copy.url + '?seed=5&clock=12:00:00';
  const { page } = await openPage(browser, url);
  try {
    await controlled(page);
    const names = await cacheNames(page);
    assert.equal(names.length, 1);
    assert.ok(names[0].endsWith(' ' + worker.version), names[0]);
    const kept = await page.evaluate(async (name) =>
      (await (await caches.open(name)).keys()).map((r) => r.url), names[0]);
    const wanted = worker.files.map((f) => new URL(f, copy.url).href);
    assert.deepEqual([...kept].sort(), [...wanted].sort());
    for (const file of ['index.html', 'page.js', 'view.js', 'touch.js', 'save.js', 'zorvatika.js', 'zorvatika.wasm', 'manifest.webmanifest']) {
      assert.ok(worker.files.includes(file), `${file} is not kept`);
    }

    copy.stop();
    await assert.rejects(fetch(copy.url), 'the server is still there');
    await page.goto(url);
    await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
    // The program runs as it did: its first screen is the replay's, and it takes the mouse.
    const screen = new Screen(page);
    await screen.move(639, 479);
    await sleep(300);
    const { first } = await replayShots(page, 'wait 0.3\nshot first.png\n', { seed: 5, shots: ['first'] });
    assert.equal(differences(await canvasIndexes(page), first, ELEMENT_WINDOW), 0);
    await screen.drag(73, 253, 153, 253);
    await screen.move(639, 479);
    await sleep(200);
    const { drawn } = await replayShots(page, 'wait 0.2\ndrag 73 253 153 253\nmove 639 479\nwait 0.2\nshot drawn.png\n',
      { seed: 5, shots: ['drawn'] });
    assert.equal(differences(await canvasIndexes(page), drawn, ELEMENT_WINDOW), 0);
  } finally {
    await page.close();
  }
});

test('a new build of the site takes over at the next visit, and the old cache goes', async () => {
  const copy = await servedCopy();
  const first = workerOf(copy.dir);
  const { page } = await openPage(browser, copy.url);
  try {
    await controlled(page);
    assert.equal((await cacheNames(page)).length, 1);

    // What a new build changes: a file, and with it the worker's version and hashes.
    const index = path.join(copy.dir, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="second">\n<title>'));
    const newVersion = writeWorker(copy.dir).version;
    assert.notEqual(newVersion, first.version);
    // Newer by the server's whole seconds, or it would answer the browser's check "not modified".
    const later = new Date(Date.now() + 5000);
    for (const file of ['index.html', 'sw.js']) utimesSync(path.join(copy.dir, file), later, later);

    await page.goto(copy.url);
    await waitFor('the new cache alone', async () => {
      const names = await cacheNames(page);
      return names.length === 1 && names[0].endsWith(' ' + newVersion);
    }, 15000);
    await page.goto(copy.url);
    await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
    assert.equal(await page.evaluate(() => document.querySelector('meta[name="build"]')?.content), 'second');
  } finally {
    await page.close();
  }
});

// A new build copied to the server a file at a time: while some of its files
// are still the old build's, the new worker's install fails on their hashes and
// the old worker keeps the site whole; once the copy is done the new one takes
// over, and the page's line offers the new version.
test('a new build half copied is refused, and once whole it takes over and the page says so', async () => {
  const copy = await servedCopy();
  const old = workerOf(copy.dir);
  const build = mkdtempSync(path.join(tmpdir(), 'zorvatika-build-'));
  copies.push({ dir: build, stop: () => {} });
  cpSync(siteDir, build, { recursive: true });
  const index = path.join(build, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="second">\n<title>'));
  writeFileSync(path.join(build, 'zorvatika.js'), readFileSync(path.join(build, 'zorvatika.js'), 'utf8') +
    '\n// the second build\n');
  const second = writeWorker(build);
  assert.notEqual(second.version, old.version);
  // Each file copied newer by the server's whole seconds, or it would answer "not modified".
  let seconds = 5;
  const copyIn = (files) => {
    const later = new Date(Date.now() + 1000 * seconds++);
    for (const file of files) {
      cpSync(path.join(build, file), path.join(copy.dir, file));
      utimesSync(path.join(copy.dir, file), later, later);
    }
  };
  const { page, problems } = await openPage(browser, copy.url);
  const line = () => page.$eval('#status', (e) => e.textContent);
  try {
    await controlled(page);
    assert.deepEqual(await cacheNames(page), [`zorvatika ${copy.url} ${old.version}`]);
    // The page as the worker gives it, which a new worker makes old.
    await page.goto(copy.url);
    await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);

    copyIn(['index.html', 'sw.js']);  // zorvatika.js is still the first build's
    assert.equal(await updateWorker(page), 'redundant', 'a worker of a mixed site was installed');
    assert.deepEqual(await cacheNames(page), [`zorvatika ${copy.url} ${old.version}`]);
    assert.doesNotMatch(await line(), /reload/);

    copyIn(['zorvatika.js']);
    assert.equal(await updateWorker(page), 'activated');
    assert.deepEqual(await cacheNames(page), [`zorvatika ${copy.url} ${second.version}`]);
    await waitFor('the line to offer the new version', async () => (await line()).includes('reload for the new version'));
    assert.deepEqual(problems, []);

    // With the server gone, the next visit is the second build, whole.
    copy.stop();
    await page.goto(copy.url);
    await page.waitForFunction(() => window.zorvatikaFirstFrame !== undefined, { timeout: 15000 });
    assert.equal(await page.evaluate(() => document.querySelector('meta[name="build"]')?.content), 'second');
    const script = await page.evaluate(async () => (await fetch('zorvatika.js')).text());
    assert.ok(script.endsWith('// the second build\n'), 'zorvatika.js is not the second build\'s');
    assert.doesNotMatch(await line(), /reload/);
  } finally {
    await page.close();
  }
});

test('the worker\'s version is made of every file of the site, and it knows the hash of each', () => {
  const work = mkdtempSync(path.join(tmpdir(), 'zorvatika-version-'));
  try {
    cpSync(siteDir, work, { recursive: true });
    const built = workerOf(siteDir);
    assert.equal(built.hashes?.length, built.files.length, 'a hash for each file');
    built.files.forEach((file, i) => {
      const bytes = readFileSync(path.join(siteDir, file === './' ? 'index.html' : file));
      assert.equal(built.hashes[i], createHash('sha256').update(bytes).digest('hex'), file);
    });
    const write = () => writeWorker(work);
    assert.equal(write().text, built.text, 'the same files gave another worker');
    const versions = new Set([built.version]);
    for (const file of ['zorvatika.wasm', 'index.html', 'icons/zorvatika-512.png']) {
      const bytes = readFileSync(path.join(work, file));
      bytes[bytes.length >> 1] ^= 1;
      writeFileSync(path.join(work, file), bytes);
      const version = write().version;
      assert.ok(!versions.has(version), `a changed ${file} kept the version`);
      versions.add(version);
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test('the single page has no manifest and registers no worker, and still saves', async () => {
  const single = readFileSync(path.join(siteDir, 'zorvatika.html'), 'utf8');
  assert.doesNotMatch(single, /serviceWorker|rel="manifest"|<script src=/);
  assert.match(single, /Save picture/);
  const { page, problems } = await openPage(browser, pathToFileURL(path.join(siteDir, 'zorvatika.html')).href);
  try {
    assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    assert.equal(await page.evaluate(() => typeof Module.zorvatika.savePicture), 'function');
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});
