// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What tools/web/serve.mjs sends for the built edition: the types, the
// content security policy, the caching, the compression, and what it
// refuses (other methods, paths out of the folder, links out of it).

import assert from 'node:assert/strict';
import { readFileSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { useDrill } from './drill.mjs';

const policy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; " +
    "font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; " +
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// A secret outside the served folder, which no request may read.
const secret = 'not a file of the edition';

const drill = useDrill({
    edition(dir) {
        writeFileSync(join(dir, '..', 'secret.txt'), secret);
        symlinkSync(join(dir, '..', 'secret.txt'), join(dir, 'link-out.txt'));
        symlinkSync(join(dir, '..'), join(dir, 'folder-out'));
    },
    browser: false,
});

// A request with its path sent exactly as written, never normalised.
function fetchRaw(path, { method = 'GET', headers = {} } = {}) {
    return new Promise((resolvePromise, reject) => {
        const where = { host: '127.0.0.1', port: drill.server.port, path, method, headers };
        const outgoing = request(where, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () =>
                resolvePromise({
                    status: response.statusCode,
                    headers: response.headers,
                    body: Buffer.concat(chunks),
                }),
            );
        });
        outgoing.on('error', reject);
        outgoing.end();
    });
}

function decoded(response) {
    switch (response.headers['content-encoding']) {
        case 'br':
            return brotliDecompressSync(response.body);
        case 'gzip':
            return gunzipSync(response.body);
        case undefined:
            return response.body;
        default:
            throw new Error(`unknown encoding ${response.headers['content-encoding']}`);
    }
}

const files = [
    {
        path: '/',
        file: 'index.html',
        type: 'text/html; charset=utf-8',
        compressed: true,
    },
    {
        path: '/index.html',
        file: 'index.html',
        type: 'text/html; charset=utf-8',
        compressed: true,
    },
    {
        path: '/sw.js',
        file: 'sw.js',
        type: 'text/javascript; charset=utf-8',
        compressed: true,
    },
    { path: '/app.js', file: 'app.js', type: 'text/javascript; charset=utf-8', compressed: true },
    {
        path: '/core/bunsho-core.mjs',
        file: 'core/bunsho-core.mjs',
        type: 'text/javascript; charset=utf-8',
        compressed: true,
    },
    {
        path: '/core/bunsho-core.wasm',
        file: 'core/bunsho-core.wasm',
        type: 'application/wasm',
        compressed: true,
    },
    { path: '/style.css', file: 'style.css', type: 'text/css; charset=utf-8', compressed: true },
    {
        path: '/manifest.webmanifest',
        file: 'manifest.webmanifest',
        type: 'application/manifest+json; charset=utf-8',
        compressed: true,
    },
    {
        path: '/fonts/NotoSansCJKjp-Regular-subset.woff2',
        file: 'fonts/NotoSansCJKjp-Regular-subset.woff2',
        type: 'font/woff2',
        compressed: false,
    },
    {
        path: '/icons/icon-192.png',
        file: 'icons/icon-192.png',
        type: 'image/png',
        compressed: false,
    },
];

test('every file is served with its type, the policy and no-cache', async (t) => {
    for (const file of files) {
        await t.test(file.path, async () => {
            const response = await fetchRaw(file.path, {
                headers: { 'Accept-Encoding': 'gzip, deflate, br' },
            });
            assert.equal(response.status, 200);
            assert.equal(response.headers['content-type'], file.type);
            assert.equal(response.headers['content-security-policy'], policy);
            assert.equal(response.headers['x-content-type-options'], 'nosniff');
            // Every file asked again at each start: a mended server mends
            // the next start.
            assert.equal(response.headers['cache-control'], 'no-cache');
            assert.ok(response.headers.etag);
            assert.equal(response.headers['content-encoding'], file.compressed ? 'br' : undefined);
            assert.deepEqual(decoded(response), readFileSync(join(drill.edition.dir, file.file)));
        });
    }
});

const encodings = [
    { accept: 'gzip, deflate, br', encoding: 'br' },
    { accept: 'gzip', encoding: 'gzip' },
    { accept: 'br;q=0, gzip', encoding: 'gzip' },
    { accept: 'identity', encoding: undefined },
    { accept: undefined, encoding: undefined },
];

test('text is compressed as the request accepts', async (t) => {
    const original = readFileSync(join(drill.edition.dir, 'index.html'));
    for (const { accept, encoding } of encodings) {
        await t.test(`Accept-Encoding: ${accept}`, async () => {
            const headers = accept === undefined ? {} : { 'Accept-Encoding': accept };
            const response = await fetchRaw('/index.html', { headers });
            assert.equal(response.status, 200);
            assert.equal(response.headers['content-encoding'], encoding);
            assert.equal(response.headers.vary, 'Accept-Encoding');
            assert.deepEqual(decoded(response), original);
            if (encoding) {
                assert.ok(response.body.length < original.length);
            }
        });
    }
});

test('a revalidation of an unchanged file is answered with 304', async () => {
    const first = await fetchRaw('/sw.js', { headers: { 'Accept-Encoding': 'gzip' } });
    assert.ok(first.headers.etag);
    const again = await fetchRaw('/sw.js', {
        headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag },
    });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const other = await fetchRaw('/sw.js', {
        headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': '"another"' },
    });
    assert.equal(other.status, 200);
});

const refused = [
    { path: '/../secret.txt', why: 'a parent folder' },
    { path: '/../../../../etc/passwd', why: 'parent folders up to the root' },
    { path: '/%2e%2e/secret.txt', why: 'an encoded parent folder' },
    { path: '/%2E%2E%2Fsecret.txt', why: 'an encoded parent folder and slash' },
    { path: '/core/..%2f..%2fsecret.txt', why: 'encoded slashes below a folder' },
    { path: '/..%5csecret.txt', why: 'an encoded backslash' },
    { path: '/%252e%252e/secret.txt', why: 'a doubly encoded parent folder' },
    { path: '/index.html%00.png', why: 'an encoded NUL' },
    { path: '/link-out.txt', why: 'a link to a file outside' },
    { path: '/folder-out/secret.txt', why: 'a link to a folder outside' },
    { path: '/.hidden', why: 'a hidden name' },
    { path: '/%zz', why: 'a malformed escape' },
    { path: '/core/', why: 'a folder without its index' },
    { path: '/missing.js', why: 'no such file' },
];

test('paths out of the folder are refused', async (t) => {
    for (const { path, why } of refused) {
        await t.test(`${why}: ${path}`, async () => {
            const response = await fetchRaw(path);
            assert.ok([400, 403, 404].includes(response.status), `status ${response.status}`);
            assert.ok(!response.body.toString().includes(secret));
            assert.ok(!response.body.toString().includes('root:'));
            assert.equal(response.headers['content-security-policy'], policy);
        });
    }
});

const methods = ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS'];

test('only GET and HEAD are answered', async (t) => {
    for (const method of methods) {
        await t.test(method, async () => {
            const response = await fetchRaw('/index.html', { method });
            assert.equal(response.status, 405);
            assert.equal(response.headers.allow, 'GET, HEAD');
        });
    }
    await t.test('HEAD', async () => {
        const response = await fetchRaw('/index.html', { method: 'HEAD' });
        assert.equal(response.status, 200);
        assert.equal(response.body.length, 0);
        assert.equal(
            Number(response.headers['content-length']),
            readFileSync(join(drill.edition.dir, 'index.html')).length,
        );
    });
});
