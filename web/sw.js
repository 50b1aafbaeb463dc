// Keeps the whole site for offline play: installed with every file the page needs, answers
// from that copy first, and replaces it when a new build (a new version below) arrives.
const VERSION = '@STARLIFT_SITE_VERSION@';
const FILES = [@STARLIFT_SITE_FILES@];
const CACHE = 'starlift-' + VERSION;

self.addEventListener('install', (event) => {
  // Each file checked with the host: the browser's own copy (the page has just downloaded
  // it) is taken when the host says it is unchanged, and a stale one is never kept under the
  // new version.
  const requests = FILES.map((name) => new Request(name, {cache: 'no-cache'}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('starlift-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  // The boards' API is the network's alone; where the boards are is the network's too, and
  // offline the page is told so (it then keeps what it read last time).
  if (url.pathname.includes('/api/')) return;
  if (url.pathname.endsWith('/config.json')) {
    event.respondWith(fetch(event.request).catch(() =>
      new Response('{"offline":true}', {headers: {'Content-Type': 'application/json'}})));
    return;
  }
  // index.html?automate and the like are the same file, and so is the site's folder.
  const kept = url.pathname.endsWith('/') ? new URL('index.html', url).href : event.request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(kept, {ignoreSearch: true}))
    .then((hit) => hit || fetch(event.request)));
});
