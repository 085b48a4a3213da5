// Keeps every file of the page after the first visit, so that the game starts and plays with
// no network. The build fills in the list of files and a version made from their contents; a
// page of another version is a new worker, which takes over at once and drops the old files,
// so that the next start is the new version throughout.
const version = '@VERSION@';
const files = '@FILES@';
const later = new Set('@LATER@');   // kept once read
const cacheName = 'volpara-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Asked of the server again: the browser's own cache may hold the old version's files.
    await cache.addAll(files.map((file) => new Request(file, {cache: 'no-cache'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('volpara-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The kept copy, else the network, whose answer to a file kept once read (the licence texts)
// is kept from then on. The page's address may carry ?lang= or ?seed=; a HEAD request (the
// help asks whether a page exists) is answered from the kept copy too.
async function answer(request) {
  const cache = await caches.open(cacheName);
  const url = new URL(request.url);
  const file = new URL(url.pathname, self.registration.scope).href.slice(self.registration.scope.length);
  const key = url.pathname.endsWith('/') ? new URL('index.html', url).href : url.href;
  const kept = await cache.match(key, {ignoreSearch: request.mode === 'navigate'});
  if (kept) return request.method === 'HEAD' ? new Response(null, {status: kept.status, headers: kept.headers}) : kept;
  const response = await fetch(request);
  if (request.method === 'GET' && response.ok && url.search === '' && later.has(file)) await cache.put(key, response.clone());
  return response;
}

// What the server says of itself is asked of it first; the kept copy (a static folder's "no
// server") only when it cannot be reached.
async function askServer(request) {
  try {
    return await fetch(request);
  } catch (error) {
    const kept = await (await caches.open(cacheName)).match(request.url);
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const {request} = event;
  const url = new URL(request.url);
  if ((request.method !== 'GET' && request.method !== 'HEAD') || url.origin !== location.origin) return;
  const server = url.pathname === new URL('api/server', self.registration.scope).pathname;
  event.respondWith(server ? askServer(request) : answer(request));
});
