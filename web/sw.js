// Offline play: every file of one build is cached under that build's name on install and served
// from there; pages of an older build keep the older cache until they are all closed, so a page
// never mixes files of two builds. Activating a new build deletes the caches of the old ones.
'use strict';
const BUILD = '@BUILD@';
const CACHE = 'ninetiles-' + BUILD;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('ninetiles-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page is cached once, as the folder ("./"); asked for by its file name it is the same.
const PAGE = new URL('./', self.location).pathname;

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const key = url.pathname === PAGE + 'index.html' ? './' : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
