'use strict';
// The page's offline copy. The build writes its version (a hash of the site's
// files), the list of files and the SHA-256 of each in here, so every new build
// is a new worker with a cache of its own; once it takes over, the caches of
// older builds go.
const VERSION = '@SITE_VERSION@';
const FILES = '@SITE_FILES@'.split(' ');
const HASHES = '@SITE_HASHES@'.split(' ');
// Named after the scope too, so that two copies of the site on one origin keep
// their caches apart.
const PREFIX = 'zorvatika ' + self.registration.scope + ' ';
const CACHE = PREFIX + VERSION;

const hex = (bytes) => Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');

// A file as this build made it, or an error: while a new build is being
// copied to the server some files are still the old build's, and a mixed site
// must not be kept. Past the browser's HTTP cache, which may still hold the
// older build's files.
async function fetchChecked(file, hash) {
  const response = await fetch(new Request(file, { cache: 'reload' }));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  if (hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer())) !== hash) {
    throw new Error(`${file} is not the file of build ${VERSION}`);
  }
  return response;
}

// All the files checked before any is kept: a failed install leaves no cache,
// and the worker in control stays.
self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all(FILES.map((file, i) => fetchChecked(file, HASHES[i])))
    .then(async (responses) => {
      const cache = await caches.open(CACHE);
      await Promise.all(responses.map((response, i) => cache.put(FILES[i], response)));
    })
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The query (?seed=N&clock=...) picks the start, not the file.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
