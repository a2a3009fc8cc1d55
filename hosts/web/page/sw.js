'use strict';
// The page's offline copy. The build writes its version (a hash of the site's
// files) and the list of files in here, so every new build is a new worker with
// a cache of its own; once it takes over, the caches of older builds go.
const VERSION = '@SITE_VERSION@';
const FILES = '@SITE_FILES@'.split(' ');
// Named after the scope too, so that two copies of the site on one origin keep
// their caches apart.
const PREFIX = 'zorvatika ' + self.registration.scope + ' ';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, which may still hold the older build's files.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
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
