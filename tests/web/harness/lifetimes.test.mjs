// The browser tests' harness keeps its word: what a test starts ends with it
// (lib/lifetimes.mjs), a run that hangs is ended by its watchdog (run.sh), and
// a test whose engine lost the page gets one more try (lib/retry.mjs).
// Each case runs a fixture of fixtures/ as a run of its own.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startGroup, groupMembers } from '../lib/lifetimes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const fixture = (name) => path.join(here, 'fixtures', name);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A command run in a session of its own, given `ms` to end: its exit, output
// and time. Past the time it is killed, the whole session, and `late` is true.
function run(command, args, { env = {}, ms = 60000 } = {}) {
  // Not as a part of this run: a runner inside a test file would skip its files.
  const { NODE_TEST_CONTEXT, ...outer } = process.env;
  const child = spawn(command, args, { env: { ...outer, ...env }, detached: true,
    stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  child.stderr.on('data', (chunk) => { out += chunk; });
  const started = Date.now();
  return new Promise((resolve) => {
    const timer = setTimeout(() => {
      for (const pid of groupMembers(child.pid)) process.kill(pid, 'SIGKILL');
    }, ms);
    // 'close', not 'exit': a run is over once nothing holds its streams.
    child.on('close', (code, signal) => {
      clearTimeout(timer);
      resolve({ code, signal, out, seconds: (Date.now() - started) / 1000, late: Date.now() - started >= ms });
    });
  });
}

// A folder for one case: OUT (what the fixture writes down) and the run's own.
function workspace(t) {
  const dir = mkdtempSync(path.join(tmpdir(), 'zorvatika-harness-'));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  return { dir, out: path.join(dir, 'out'), runDir: path.join(dir, 'run') };
}

const lines = (file) => (existsSync(file) ? readFileSync(file, 'utf8').trim().split('\n').filter(Boolean) : []);
const groupIds = (file) => lines(file).map((l) => Number(l.split(' ')[0]));
const alive = (ids) => ids.filter((id) => groupMembers(id).length > 0);

test('a group ends with the test that started it, passed, failed or timed out, and the file\'s with the file', async (t) => {
  const w = workspace(t);
  const result = await run('node', ['--test', '--test-reporter=tap', fixture('endings.fixture.mjs')],
    { env: { OUT: w.out, ZORVATIKA_RUN_DIR: w.runDir } });
  assert.equal(result.late, false, `the run did not end:\n${result.out}`);
  for (const [name, ok] of [['passes', true], ['fails', false], ['times out', false], ['last', true]]) {
    assert.match(result.out, new RegExp(`^${ok ? 'ok' : 'not ok'} \\d+ - ${name}$`, 'm'), result.out);
  }
  assert.equal(groupIds(w.out).length, 4, 'a group for the file and for each of three tests');
  assert.deepEqual(alive(groupIds(w.out)), [], 'groups left after the run');
  assert.deepEqual(readdirSync(path.join(w.runDir, 'groups')), [], 'groups still written down');
});

for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  test(`a test process ended by ${signal} ends the groups it started`, async (t) => {
    const w = workspace(t);
    const running = run('node', ['--test', fixture('interrupted.fixture.mjs')], { env: { OUT: w.out } });
    while (groupIds(w.out).length === 0) await sleep(50);
    const [id, pid] = lines(w.out)[0].split(' ').map(Number);
    process.kill(pid, signal);
    const result = await running;
    assert.equal(result.late, false, result.out);
    assert.deepEqual(alive([id]), [], 'its group lives on');
  });
}

test('no started process gets the test process\'s streams: a failed test\'s server neither outlives it nor holds the run', async (t) => {
  assert.throws(() => startGroup('inheriting', 'true', [], { stdio: ['ignore', 'inherit', 'pipe'] }),
    /gets no stream of the test process/);
  const w = workspace(t);
  writeFileSync(path.join(w.dir, 'index.html'), 'here\n');
  const result = await run('node', ['--test', '--test-reporter=tap', fixture('server.fixture.mjs')],
    { env: { OUT: w.out, SITE: w.dir }, ms: 30000 });
  assert.equal(result.late, false, `the run did not end:\n${result.out}`);
  assert.match(result.out, /^not ok 1 - fails with its server up$/m);
  const [url] = lines(w.out);
  await assert.rejects(fetch(url), 'the server still answers');
});

// run.sh on fixture files, with stand-ins for the site and the replay tool it
// asks for.
function runSuite(w, files, env = {}) {
  for (const name of ['index.html', 'zorvatika.html', 'replay']) writeFileSync(path.join(w.dir, name), '');
  return run('bash', [path.join(here, '..', 'run.sh'), ...files.map(fixture)], {
    env: { ZORVATIKA_ENGINES: 'chromium', ZORVATIKA_SITE: w.dir, ZORVATIKA_REPLAY: path.join(w.dir, 'replay'),
      OUT: w.out, ...env },
    ms: 90000,
  });
}

test('past the watchdog\'s time a run is ended with what it started, and fails naming the test it was in', async (t) => {
  const w = workspace(t);
  const result = await runSuite(w, ['hang.fixture.mjs'], { ZORVATIKA_WATCHDOG: '3' });
  assert.equal(result.late, false, `the run did not end:\n${result.out}`);
  assert.notEqual(result.code, 0);
  assert.ok(result.seconds < 30, `ended after ${result.seconds} s`);
  assert.match(result.out,
    /^# chromium: the watchdog ended the run after 3 s, in hang\.fixture\.mjs, test "never ends"$/m, result.out);
  assert.equal(groupIds(w.out).length, 1);
  assert.deepEqual(alive(groupIds(w.out)), [], 'the group the test started lives on');
});

test('what a killed test process left is ended when its run ends, and fails the run', async (t) => {
  const w = workspace(t);
  const result = await runSuite(w, ['killed.fixture.mjs']);
  assert.equal(result.late, false, `the run did not end:\n${result.out}`);
  assert.notEqual(result.code, 0);
  assert.match(result.out, /^# chromium: the tests left these running, ended now: waiting \(killed\.fixture\.mjs: is killed\)$/m,
    result.out);
  assert.deepEqual(alive(groupIds(w.out)), [], 'the group lives on');
});

// The guarantee holds for tests written later only if they start processes
// through the harness: a process of their own that runs on (spawn, exec, fork)
// would escape it. Those that end before the call returns (the Sync ones) are
// fine.
test('a test whose engine lost its page runs once more and says so; other failures and a second loss fail', async (t) => {
  const w = workspace(t);
  const result = await run('node', ['--test', '--test-reporter=tap', fixture('retry.fixture.mjs')], { env: { OUT: w.out } });
  assert.equal(result.late, false, result.out);
  for (const [name, ok] of [['lost once', true], ['lost twice', false], ['fails', false]]) {
    assert.match(result.out, new RegExp(`^${ok ? 'ok' : 'not ok'} \\d+ - ${name}$`, 'm'), result.out);
  }
  const tries = lines(w.out);
  for (const [name, count] of [['lost once', 2], ['lost twice', 2], ['fails', 1]]) {
    assert.equal(tries.filter((l) => l === name).length, count, `tries of "${name}"`);
  }
  assert.equal(result.out.match(/^# retried after the engine lost the page/gm)?.length, 2, result.out);
});

test('the browser tests and their lib start no process that runs on but through lib/lifetimes.mjs', () => {
  const web = path.join(here, '..');
  const files = [...readdirSync(web).filter((f) => f.endsWith('.test.mjs')),
    ...readdirSync(path.join(web, 'lib')).filter((f) => f.endsWith('.mjs') && f !== 'lifetimes.mjs').map((f) => `lib/${f}`)];
  assert.ok(files.length > 5, files.join(' '));
  const escaping = [];
  for (const file of files) {
    const text = readFileSync(path.join(web, file), 'utf8');
    for (const [, names] of text.matchAll(/import\s*\{([^}]*)\}\s*from\s*['"](?:node:)?child_process['"]/g)) {
      for (const name of names.split(',').map((n) => n.trim().split(/\s+as\s+/)[0]).filter(Boolean)) {
        if (!name.endsWith('Sync')) escaping.push(`${file}: ${name}`);
      }
    }
    if (/import\s+\*\s+as\s+\w+\s+from\s*['"](?:node:)?child_process['"]|require\(\s*['"](?:node:)?child_process/.test(text)) {
      escaping.push(`${file}: the whole of child_process`);
    }
  }
  assert.deepEqual(escaping, []);
});
