// The page's offline copy: at the first visit every file of the build goes into a cache named by
// the build, and from then on the page, its script, wasm and data come from there, with or
// without a network. scripts/web-build.sh writes the build's id below, so a new build is a new
// worker: it fills its own cache beside the running one and waits; at the next launch (no page
// of the old build open any more) it takes over and lets go of the older builds' caches. Only
// caches are touched: the saved game lives in IndexedDB, which no update reads or clears.
const BUILD = '@VANTREL_BUILD@';
const CACHE = `vantrel-${BUILD}`;
const FILES = ['./', 'index.html', 'vantrel.js', 'vantrel.wasm', 'vantrel.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  // Straight from the server, never from the browser's HTTP cache: a build is whole or absent.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(keys
    .filter((k) => k.startsWith('vantrel-') && k !== CACHE)
    .map((k) => caches.delete(k)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's parameters (?seed=, ?autoplay=) ask for the same page.
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(page ? './' : request, { ignoreSearch: page }))
    .then((cached) => cached ?? fetch(request)));
});
