// A page that stops answering fails its own test alone: its processes are
// ended, and the next page starts and answers.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { browserSession, openPage, unsupported, browserPid, CONTENT_PROCESS } from './lib/harness.mjs';
import { descendants } from './lib/lifetimes.mjs';

const session = browserSession(before, after);

// The processes that run the browser's pages.
function contentProcesses(browser) {
  return descendants(browserPid(browser)).filter((pid) => {
    try {
      return CONTENT_PROCESS.test(readFileSync(`/proc/${pid}/cmdline`, 'utf8').replaceAll('\0', ' '));
    } catch {
      return false;
    }
  });
}

// Whether a process is there and not a zombie.
function alive(pid) {
  try {
    return !/^\d+ \(.*\) [ZX]/s.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
}

test('a page whose content process stops fails alone: its processes end, the next page starts and answers',
  { skip: unsupported('stuckPage') }, async () => {
    const { page } = await openPage(session.browser, session.url + '?seed=3');
    const stopped = contentProcesses(session.browser);
    assert.ok(stopped.length > 0, 'no content process found');
    // Stopped for good, as a page that hangs: the harness must get rid of it.
    for (const pid of stopped) process.kill(pid, 'SIGSTOP');
    try {
      // Marked as the engine's loss (a test gets one more try for it), with what
      // the page's processes were doing: stopped (T).
      await assert.rejects(page.evaluate(() => 1), (e) => {
        assert.match(e.message, /did not answer .*WebKitWebProcess T/);
        assert.equal(e.engineLost, true);
        return true;
      });
      const next = await openPage(session.browser, session.url + '?seed=3');
      assert.deepEqual(stopped.filter(alive), [], 'the stopped page\'s processes live on beside the next');
      assert.equal(await next.page.evaluate(() => window.zorvatikaFirstFrame !== undefined), true);
      assert.deepEqual(next.problems, []);
      await next.page.close();
    } finally {
      for (const pid of stopped) {
        try {
          process.kill(pid, 'SIGKILL');
        } catch { /* ended, as it should have */ }
      }
    }
  });
