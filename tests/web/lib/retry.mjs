// node:test's test, once more for a test whose engine lost its page: now and
// then, on a busy machine, WebKitWebDriver stops answering a page or loses it
// mid-test, and the same test passes on a fresh driver (lib/webkit.mjs drops
// the old one and marks such errors engineLost). That test runs a second time
// and says so in its TAP; any other failure, or a second loss, fails it.
import { test as nodeTest } from 'node:test';

export function test(name, ...rest) {
  const fn = rest.pop();
  return nodeTest(name, ...rest, async (t) => {
    try {
      return await fn(t);
    } catch (e) {
      if (!e?.engineLost) throw e;
      t.diagnostic(`retried after the engine lost the page: ${e.message}`);
      return await fn(t);
    }
  });
}
