'use strict';
// Keeps every file of the game so that it starts with no network after the first visit.
// The build writes the version (a hash of the files) and the list of files.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'wendo-' + VERSION;

// Every file is asked of the server again ('no-cache': an unchanged one costs a "not modified"),
// never taken as it stands from the browser's own cache, which may still hold the version
// before under a long cache lifetime. At low priority: the game's own downloads come first.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache', priority: 'low' })))));
});

// A new version waits until the page's next launch asks it to take over (so that a game under
// way never mixes files of two versions); the first one takes the page at once.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('wendo-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
