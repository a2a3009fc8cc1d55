// What the browser tests start outside node (servers, drivers, browsers, their
// displays) runs as a process group of its own, and nothing of it outlives its
// owner: started inside a test it belongs to that test, started in a before
// hook (or at load) to its file, and it is ended, the whole group, when its
// owner ends, however it ends: passed, failed, timed out. When the test
// process is interrupted or exits, whatever is left is killed on the way out.
// No group gets the test process's standard streams, so the test runner never
// waits on a stream that an orphan holds.
//
// Under tests/web/run.sh, ZORVATIKA_RUN_DIR names a folder of the engine's run:
// every live group is written down in its groups/ (so that the run can end what
// a killed test process left) and `current` names the test under way (so that
// the run's watchdog can say where it stopped).
import { spawn } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, afterEach, beforeEach } from 'node:test';

const runDir = process.env.ZORVATIKA_RUN_DIR || null;
const groupsDir = runDir && path.join(runDir, 'groups');
if (groupsDir) mkdirSync(groupsDir, { recursive: true });
const fileName = path.basename(process.argv[1] ?? 'node');

// SIGTERM first (Xvfb removes its lock file, a server closes its socket), then
// SIGKILL for what is still there after the grace.
const GRACE_MS = 5000;
const POLL_MS = 100;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every live process as { pid, ppid, pgrp, session, command }; zombies are
// gone already.
export function processTable() {
  const table = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue; // ended while we looked
    }
    const command = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
    const [state, ppid, pgrp, session] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (state === 'Z' || state === 'X') continue;
    table.push({ pid: Number(entry), ppid: Number(ppid), pgrp: Number(pgrp), session: Number(session), command });
  }
  return table;
}

// The live processes of a group: those whose group or session it leads (a
// browser's helpers may move to a group of their own, but stay in the session).
export function groupMembers(id) {
  return processTable().filter((p) => p.pgrp === id || p.session === id).map((p) => p.pid);
}

// A process's children, grandchildren and so on, as pids.
export function descendants(pid, table = processTable()) {
  const found = [];
  for (let i = -1; i < found.length; ++i) {
    const parent = i < 0 ? pid : found[i];
    for (const p of table) if (p.ppid === parent) found.push(p.pid);
  }
  return found;
}

function signalAll(id, signal) {
  try {
    process.kill(-id, signal);
  } catch { /* no such group left */ }
  for (const pid of groupMembers(id)) {
    try {
      process.kill(pid, signal);
    } catch { /* ended meanwhile */ }
  }
}

async function gone(id, ms) {
  for (const until = Date.now() + ms; Date.now() < until; await sleep(POLL_MS)) {
    if (groupMembers(id).length === 0) return true;
  }
  return groupMembers(id).length === 0;
}

// Owners: the file, and the test under way if any. An owner's things end in
// the reverse of the order they were taken (a page before its browser, the
// browser before its display).
class Owner {
  constructor(name) {
    this.name = name;
    this.ends = [];
  }

  async end() {
    const failures = [];
    while (this.ends.length) {
      try {
        await this.ends.pop()();
      } catch (e) {
        failures.push(e);
      }
    }
    if (failures.length) throw failures[0];
  }
}

const fileOwner = new Owner(fileName);
let owner = fileOwner;
const groups = new Map();

function tellCurrent(text) {
  if (runDir) writeFileSync(path.join(runDir, 'current'), `${text}\n`);
}

// The owner of what is started now: the test under way, else the file. What
// replaces a thing later (a driver started again) is given its owner.
export function currentOwner() {
  return owner;
}

// Has `end` run when its owner ends, and gives it back wrapped so that it runs
// at most once whoever calls it first.
export function owned(end, by = owner) {
  let ending = null;
  const once = () => (ending ??= Promise.resolve().then(end));
  by.ends.push(once);
  return once;
}

// Starts a process in a group of its own, owned as above. stdio as spawn's,
// but only 'ignore' and 'pipe': a pipe of stdout or stderr is read by this
// process (stderr passed on to its own, marked with the name).
// The child gets end(): a promise that the whole group has gone. `by` is the
// owner (the current one unless given).
export function startGroup(name, command, args,
  { stdio = ['ignore', 'ignore', 'pipe'], env = process.env, by = owner } = {}) {
  if (stdio.some((s) => s !== 'ignore' && s !== 'pipe')) {
    throw new Error(`${name}: a started process gets no stream of the test process (stdio ${stdio.join(', ')})`);
  }
  const child = spawn(command, args, { stdio, env, detached: true });
  if (child.pid === undefined) {
    // spawn failed (no such program); its error event says why.
    child.end = () => Promise.resolve();
    return child;
  }
  if (stdio[2] === 'pipe') child.stderr.on('data', (chunk) => process.stderr.write(`[${name}] ${chunk}`));
  child.end = take(name, child.pid, by);
  return child;
}

// Takes on a group that another library started (a browser puppeteer launched
// detached): ended with the current owner as if started here.
export function adoptGroup(name, id) {
  return take(name, id, owner);
}

function take(name, id, by) {
  groups.set(id, name);
  if (groupsDir) writeFileSync(path.join(groupsDir, String(id)), `${name} (${by.name})\n`);
  return owned(async () => {
    signalAll(id, 'SIGTERM');
    if (!await gone(id, GRACE_MS)) {
      signalAll(id, 'SIGKILL');
      if (!await gone(id, GRACE_MS)) throw new Error(`${name} (group ${id}) would not end`);
    }
    forget(id);
  }, by);
}

function forget(id) {
  groups.delete(id);
  if (groupsDir) rmSync(path.join(groupsDir, String(id)), { force: true });
}

// A promise, or an error after `ms`: for the ends that talk to a process that
// may have stopped answering.
export function bounded(promise, ms, what) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took more than ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// The last resort, synchronous: every group left is killed outright.
function killLeft() {
  for (const id of [...groups.keys()]) {
    signalAll(id, 'SIGKILL');
    forget(id);
  }
}

process.on('exit', killLeft);
for (const [signal, number] of [['SIGINT', 2], ['SIGTERM', 15], ['SIGHUP', 1]]) {
  process.on(signal, () => {
    killLeft();
    process.exit(128 + number);
  });
}

// Owners follow the tests of a test file; a script (a benchmark) that loads the
// harness has the file as its one owner, ended at its exit.
if (process.env.NODE_TEST_CONTEXT || /\.test\.[cm]?js$/.test(fileName)) {
  tellCurrent(`${fileName}, before its first test`);
  beforeEach((t) => {
    owner = new Owner(`${fileName}: ${t.name}`);
    tellCurrent(`${fileName}, test "${t.name}"`);
  });
  afterEach(async () => {
    const ending = owner;
    owner = fileOwner;
    tellCurrent(`${fileName}, ending "${ending.name.slice(fileName.length + 2)}"`);
    await ending.end();
  });
  after(async () => {
    tellCurrent(`${fileName}, after its last test`);
    await fileOwner.end();
  });
}
