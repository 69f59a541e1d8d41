// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node tools/web/serve.mjs [PORT] [FOLDER]
//
// Serves the web edition (FOLDER, build/web by default) on 127.0.0.1:PORT
// (0 or none: any free port) and prints its address. It sends what a real
// deployment should send: the right types, the page's content security
// policy, no-cache for every file, gzip or brotli for text,
// and ETags; it answers GET and HEAD only and never a file outside FOLDER.

import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { realpath, readFile, stat } from 'node:fs/promises';
import { dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const tree = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

export const contentSecurityPolicy = [
    "default-src 'self'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "style-src 'self'",
    "img-src 'self'",
    "font-src 'self'",
    "connect-src 'self'",
    "manifest-src 'self'",
    "worker-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
    "frame-ancestors 'none'",
].join('; ');

export const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json; charset=utf-8',
    '.webmanifest': 'application/manifest+json; charset=utf-8',
    '.wasm': 'application/wasm',
    '.woff2': 'font/woff2',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
};

// Types that compress; PNG and WOFF2 are compressed already.
const compressible = new Set([
    '.html',
    '.js',
    '.mjs',
    '.css',
    '.json',
    '.webmanifest',
    '.wasm',
    '.svg',
    '.txt',
]);

// Every file is asked again at each start (a revalidation by its ETag,
// answered by a 304 while it is unchanged), so that a mended server mends
// the next start: a file that came broken (cut short, a wrong type) is not
// kept for an hour after it is put right. The names carry no version, so
// no file may be cached for long; the worker's copy does not depend on
// this (it checks each file against its hash).
const cacheControl = 'no-cache';

const commonHeaders = {
    'Content-Security-Policy': contentSecurityPolicy,
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Resource-Policy': 'same-origin',
    'Permissions-Policy': 'camera=(), microphone=(), geolocation=(), payment=(), usb=()',
};

// The file below root that a request's path names, or a status to answer.
async function resolveFile(root, rawPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(rawPath);
    } catch {
        return { status: 400 };
    }
    if (!decoded.startsWith('/') || decoded.includes('\0') || decoded.includes('\\')) {
        return { status: 400 };
    }
    const segments = decoded.split('/').slice(1);
    if (
        segments.some((segment) => segment === '..' || segment === '.' || segment.startsWith('.'))
    ) {
        return { status: 404 };
    }
    if (decoded.endsWith('/')) {
        segments[segments.length - 1] = 'index.html';
    }
    const candidate = resolve(root, ...segments);
    if (candidate !== root && !candidate.startsWith(root + sep)) {
        return { status: 404 };
    }
    let real;
    try {
        real = await realpath(candidate);
    } catch {
        return { status: 404 };
    }
    // A link that leads out of the folder is no file of the edition.
    if (!real.startsWith(root + sep)) {
        return { status: 404 };
    }
    const info = await stat(real);
    if (!info.isFile()) {
        return { status: 404 };
    }
    return { path: real, name: segments.join('/') };
}

// Accept-Encoding's choice: brotli, then gzip, as a static server offers.
export function chooseEncoding(acceptEncoding = '') {
    const offered = new Map();
    for (const offer of acceptEncoding.split(',')) {
        const [name, ...parameters] = offer.trim().toLowerCase().split(';');
        if (!name) {
            continue;
        }
        const quality = parameters
            .map((parameter) => /^\s*q=([0-9.]+)\s*$/.exec(parameter))
            .find(Boolean);
        offered.set(name, quality ? Number(quality[1]) : 1);
    }
    const accepts = (name) => (offered.get(name) ?? offered.get('*') ?? 0) > 0;
    if (accepts('br')) {
        return 'br';
    }
    if (accepts('gzip')) {
        return 'gzip';
    }
    return null;
}

// A representation's ETag: its bytes and its type, so that a type put
// right is a new representation too (a browser keeps the type it had
// where a revalidation answers 304).
export function entityTag(content, type) {
    return `"${createHash('sha256').update(type).update('\0').update(content).digest('base64url').slice(0, 22)}"`;
}

// Files with their compressed forms, made once for each version of a file.
const bodies = new Map();

async function body(path, encoding, type) {
    const info = await stat(path);
    let entry = bodies.get(path);
    if (
        !entry ||
        entry.mtimeMs !== info.mtimeMs ||
        entry.size !== info.size ||
        entry.type !== type
    ) {
        const content = await readFile(path);
        entry = {
            mtimeMs: info.mtimeMs,
            size: info.size,
            type,
            content,
            etag: entityTag(content, type),
            encoded: new Map(),
        };
        bodies.set(path, entry);
    }
    if (!encoding) {
        return { bytes: entry.content, etag: entry.etag };
    }
    if (!entry.encoded.has(encoding)) {
        entry.encoded.set(
            encoding,
            encoding === 'br'
                ? brotliCompressSync(entry.content, {
                      params: {
                          [constants.BROTLI_PARAM_QUALITY]: 11,
                          [constants.BROTLI_PARAM_SIZE_HINT]: entry.content.length,
                      },
                  })
                : gzipSync(entry.content, { level: 9 }),
        );
    }
    // The compressed form is another representation: an ETag of its own.
    return { bytes: entry.encoded.get(encoding), etag: entry.etag.replace(/"$/, `-${encoding}"`) };
}

function refuse(response, status, extra = {}) {
    const text = `${status}\n`;
    response.bodyBytes = Buffer.byteLength(text);
    response.writeHead(status, {
        ...commonHeaders,
        'Content-Type': 'text/plain; charset=utf-8',
        'Content-Length': Buffer.byteLength(text),
        'Cache-Control': 'no-store',
        ...extra,
    });
    response.end(text);
}

// report, if given, hears of each response sent: its request's path, its
// status, its encoding and the bytes of its body.
export function createEditionServer(folder, { report } = {}) {
    const rootPromise = realpath(resolve(folder));
    return createServer(async (request, response) => {
        if (report) {
            response.on('finish', () =>
                report({
                    path: request.url,
                    status: response.statusCode,
                    encoding: response.bodyEncoding ?? '',
                    bytes: response.bodyBytes ?? 0,
                }),
            );
        }
        try {
            const root = await rootPromise;
            if (request.method !== 'GET' && request.method !== 'HEAD') {
                refuse(response, 405, { Allow: 'GET, HEAD' });
                return;
            }
            const rawPath = (request.url ?? '').split('?')[0].split('#')[0];
            const file = await resolveFile(root, rawPath);
            if (file.status) {
                refuse(response, file.status);
                return;
            }
            const extension = extname(file.path).toLowerCase();
            const type = contentTypes[extension] ?? 'application/octet-stream';
            const encoding = compressible.has(extension)
                ? chooseEncoding(request.headers['accept-encoding'])
                : null;
            const { bytes, etag } = await body(file.path, encoding, type);
            const headers = {
                ...commonHeaders,
                'Content-Type': type,
                'Cache-Control': cacheControl,
                ETag: etag,
            };
            if (compressible.has(extension)) {
                headers.Vary = 'Accept-Encoding';
            }
            const match = request.headers['if-none-match'];
            if (match?.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag)) {
                response.writeHead(304, headers);
                response.end();
                return;
            }
            if (encoding) {
                headers['Content-Encoding'] = encoding;
            }
            headers['Content-Length'] = bytes.length;
            response.bodyEncoding = encoding;
            response.bodyBytes = request.method === 'HEAD' ? 0 : bytes.length;
            response.writeHead(200, headers);
            response.end(request.method === 'HEAD' ? undefined : bytes);
        } catch (error) {
            console.error(`serve: ${request.url}: ${error.message}`);
            if (!response.headersSent) {
                refuse(response, 500);
            } else {
                response.destroy();
            }
        }
    });
}

async function main() {
    const [portArgument = '0', folderArgument = join(tree, 'build', 'web')] = process.argv.slice(2);
    if (!/^[0-9]+$/.test(portArgument) || Number(portArgument) > 65535) {
        console.error('usage: node tools/web/serve.mjs [PORT] [FOLDER]');
        process.exit(2);
    }
    const folder = resolve(folderArgument);
    try {
        if (!(await stat(join(folder, 'index.html'))).isFile()) {
            throw new Error('not a file');
        }
    } catch {
        console.error(`serve: ${folder} holds no index.html: build the web edition first`);
        process.exit(1);
    }
    const server = createEditionServer(folder);
    server.listen(Number(portArgument), '127.0.0.1', () => {
        const { port } = server.address();
        console.log(`http://127.0.0.1:${port}/`);
    });
    const stop = () => server.close(() => process.exit(0));
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    main();
}
