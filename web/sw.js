// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The offline worker: on install it copies every file of the edition into
// a cache named after the files' hashes, it answers the page from that
// cache first, and on activate it deletes the caches of older editions.
// tools/web/assemble.mjs writes the list below from the files themselves,
// so that any changed file changes this worker, and the browser, finding a
// new worker on its next check, brings the new edition on the next start.

// precache:begin (written by tools/web/assemble.mjs)
const EDITION = 'unassembled';
const FILES = [];
// precache:end

const CACHE = `bunsho-mondai-${EDITION}`;
const CACHE_PREFIX = 'bunsho-mondai-';

// Where the edition lives: the worker's own folder.
const SCOPE = new URL('./', self.location.href);

// A file of the edition, checked against its hash: the browser's own copy
// where it has one (the page has just loaded most of them; the hash says
// whether it is this edition's, fresh or not), else, or where that copy is
// not this edition's, the server's. The page is most often loaded by its
// folder's address, so that is where its own copy is looked for first.
async function fetchWhole(file, integrity) {
    const url = new URL(file, SCOPE);
    const take = async (request) => {
        const response = await fetch(request);
        if (!response.ok) {
            throw new Error(`${url.pathname}: ${response.status}`);
        }
        return response;
    };
    const alias = file === 'index.html' ? SCOPE : url;
    try {
        return [url, await take(new Request(alias, { cache: 'force-cache', integrity }))];
    } catch {
        return [url, await take(new Request(url, { cache: 'reload', integrity }))];
    }
}

// The copy of every file into CACHE: whole, or none left behind. One at a
// time, however many ask for it.
let making = null;

function makeCopy() {
    making ??= (async () => {
        try {
            const fetched = await Promise.all(
                FILES.map(([file, integrity]) => fetchWhole(file, integrity)),
            );
            const cache = await caches.open(CACHE);
            await Promise.all(fetched.map(([url, response]) => cache.put(url, response)));
        } catch (error) {
            await caches.delete(CACHE);
            throw error;
        } finally {
            making = null;
        }
    })();
    return making;
}

// Set where the install could not make the copy: the page's first
// question, which follows that failure at once, is answered without
// trying again; a later start's tries again.
let justFailed = false;

self.addEventListener('install', (event) => {
    event.waitUntil(
        (async () => {
            try {
                await makeCopy();
            } catch (error) {
                // A copy that is not this edition's, or not whole: where an
                // older edition has its copy, the install fails and the
                // pupil keeps that edition until the next start tries
                // again. Where there is none (a first visit, the device's
                // storage too small, the network gone meanwhile), the
                // worker comes without a copy: the drill runs from the
                // network, the page says that it does not run offline, and
                // an offline start shows the drill's own message.
                const names = await caches.keys();
                if (names.some((name) => name.startsWith(CACHE_PREFIX))) {
                    throw error;
                }
                justFailed = true;
            }
            // The new edition takes over at once: the next start shows it.
            await self.skipWaiting();
        })(),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        (async () => {
            const names = await caches.keys();
            await Promise.all(
                names
                    .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
                    .map((name) => caches.delete(name)),
            );
            await self.clients.claim();
        })(),
    );
});

// The cached copy of a request of the edition: a folder's address means
// its index.html, and the query does not change the file. (Matched in
// CACHE alone, which this does not create where there is no copy.)
function cached(request) {
    const url = new URL(request.url);
    url.search = '';
    url.hash = '';
    if (url.pathname.endsWith('/')) {
        url.pathname += 'index.html';
    }
    return caches.match(url.href, { cacheName: CACHE });
}

// The page asks whether the copy is there (its port hears true or false);
// a worker without one tries again first.
self.addEventListener('message', (event) => {
    if (event.data !== 'copy?') {
        return;
    }
    event.waitUntil(
        (async () => {
            let whole = await caches.has(CACHE);
            if (!whole && !justFailed) {
                whole = await makeCopy().then(
                    () => true,
                    () => false,
                );
            }
            justFailed = false;
            event.ports[0]?.postMessage(whole);
        })(),
    );
});

// What a start shows where there is neither a copy nor a network: the
// drill's own words, and a link that tries again.
const offlinePage = `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>小4文章問題</title></head>
<body><main><p role="alert">つうしんが できていないので、ひらけません。つながったら「もういちど」を おしてください。</p>
<p><a href="">もういちど</a></p></main></body></html>
`;

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || !request.url.startsWith(SCOPE.href)) {
        return;
    }
    event.respondWith(
        (async () => {
            const copy = await cached(request);
            if (copy) {
                return copy;
            }
            try {
                return await fetch(request);
            } catch (error) {
                if (request.mode !== 'navigate') {
                    throw error;
                }
                return new Response(offlinePage, {
                    status: 503,
                    headers: {
                        'Content-Type': 'text/html; charset=utf-8',
                        'Content-Security-Policy':
                            "default-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'",
                        'Cache-Control': 'no-store',
                    },
                });
            }
        })(),
    );
});
