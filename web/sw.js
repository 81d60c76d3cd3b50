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

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => {
      if (hit) return hit;
      // The page itself is asked for by its folder as well as by name.
      if (request.mode === 'navigate') {
        return cache.match('./').then((page) => page || fetch(request));
      }
      return fetch(request);
    })));
});
