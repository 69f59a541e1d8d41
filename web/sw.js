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
// where it has a fresh one (the page has just loaded most of them), else,
// or where that copy is not this edition's, the server's.
async function fetchWhole(file, integrity) {
    const url = new URL(file, SCOPE);
    const take = async (request) => {
        const response = await fetch(request);
        if (!response.ok) {
            throw new Error(`${url.pathname}: ${response.status}`);
        }
        return response;
    };
    try {
        return [url, await take(new Request(url, { integrity }))];
    } catch {
        return [url, await take(new Request(url, { cache: 'reload', integrity }))];
    }
}

self.addEventListener('install', (event) => {
    event.waitUntil(
        (async () => {
            const cache = await caches.open(CACHE);
            // Every file whole, or none: a copy that is not this edition's
            // fails the install, and the pupil keeps the edition there was
            // until the next start tries again.
            try {
                const fetched = await Promise.all(
                    FILES.map(([file, integrity]) => fetchWhole(file, integrity)),
                );
                await Promise.all(fetched.map(([url, response]) => cache.put(url, response)));
            } catch (error) {
                // No empty cache of a failed edition left behind.
                await caches.delete(CACHE);
                throw error;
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
// its index.html, and the query does not change the file.
async function cached(request) {
    const url = new URL(request.url);
    url.search = '';
    url.hash = '';
    if (url.pathname.endsWith('/')) {
        url.pathname += 'index.html';
    }
    const cache = await caches.open(CACHE);
    return cache.match(url.href);
}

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
            return fetch(request);
        })(),
    );
});
