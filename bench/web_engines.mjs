// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web benchmarks share to run in each engine the edition supports:
// the engines named on the command line (--engine chromium|firefox|webkit,
// or all), the edition served in this process with every request it
// answers recorded, and a first visit in each engine (a browsing context of
// its own with nothing cached and no worker: a fresh browser context of
// Chromium, a fresh user context of Firefox, a fresh WebKitGTK session with
// a home of its own), seen through one small interface: evaluate a
// function in the page, wait until it answers something true, close.
//
// Chromium and Firefox are driven by the pinned puppeteer-core (the
// harness's startBrowser; Firefox over WebDriver BiDi), WebKit through
// WebKitWebDriver by selenium-webdriver on the MiniBrowser, under an Xvfb
// of the benchmark's own (tests/web/webkit/webkit.mjs). A script that must
// run before the page's own scripts is given to puppeteer's
// evaluateOnNewDocument in Chromium and Firefox; WebKit's driver has no
// such call, so there the server writes it into the page, inline, at the
// head of the document, and allows it in the policy by its hash.

import { createHash } from 'node:crypto';
import { once } from 'node:events';
import { createServer } from 'node:http';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { createEditionServer } from '../tools/web/serve.mjs';
import { startBrowser } from '../tests/web/browser/harness.mjs';
import { startWebKit, startXvfb } from '../tests/web/webkit/webkit.mjs';

export const engineNames = ['chromium', 'firefox', 'webkit'];

// The command line's --engine (chromium, firefox, webkit or all, once or
// more, or comma-joined; all three when it is not given) and the other
// arguments in their order.
export function parseEngines(argv) {
    const engines = [];
    const rest = [];
    for (let at = 0; at < argv.length; ++at) {
        const argument = argv[at];
        let value = null;
        if (argument === '--engine') {
            value = argv[++at];
            if (value === undefined) {
                throw new Error('--engine needs a value: chromium, firefox, webkit or all');
            }
        } else if (argument.startsWith('--engine=')) {
            value = argument.slice('--engine='.length);
        } else {
            rest.push(argument);
            continue;
        }
        for (const name of value.split(',')) {
            if (name === 'all') {
                engines.push(...engineNames);
            } else if (engineNames.includes(name)) {
                engines.push(name);
            } else {
                throw new Error(`unknown engine ${name}: chromium, firefox, webkit or all`);
            }
        }
    }
    return { engines: engines.length ? [...new Set(engines)] : [...engineNames], rest };
}

// A script's text as the policy names it: 'sha256-…'.
const policyHash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

function decode(bytes, encoding) {
    if (encoding === 'br') {
        return brotliDecompressSync(bytes);
    }
    if (encoding === 'gzip') {
        return gunzipSync(bytes);
    }
    return bytes;
}

function encode(bytes, encoding) {
    if (encoding === 'br') {
        return brotliCompressSync(bytes);
    }
    if (encoding === 'gzip') {
        return gzipSync(bytes, { level: 9 });
    }
    return bytes;
}

// A document's request (the browser's navigation), not a script's fetch of
// the same file (the worker asks for index.html too, and is given it as it
// is).
function isNavigation(request) {
    const destination = request.headers['sec-fetch-dest'];
    if (destination) {
        return destination === 'document';
    }
    return /text\/html/.test(request.headers.accept ?? '');
}

// The edition of folder served on a free port of the loopback as
// tools/web/serve.mjs serves it. requests: every request that arrived, in
// order ({ path, at }); responses: every response sent, as serve.mjs's
// report tells it (path, status, encoding, body bytes); wire(): the bytes
// written on its connections. inject(path), where given, names a script to
// run before the page's own in the document at path (or null): the server
// writes it into that document's head and adds its hash to the policy's
// script-src.
export async function serveForBench(folder, { inject } = {}) {
    const requests = [];
    const responses = [];
    const edition = createEditionServer(folder, { report: (response) => responses.push(response) });
    const [answer] = edition.listeners('request');
    const server = createServer((request, response) => {
        const path = (request.url ?? '').split('?')[0];
        requests.push({ path, at: performance.now() });
        const script = inject && request.method === 'GET' && isNavigation(request) && inject(path);
        if (script) {
            writeInto(response, script);
        }
        answer(request, response);
    });
    const sockets = new Set();
    let written = 0;
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => {
            written += socket.bytesWritten;
            sockets.delete(socket);
        });
    });
    server.listen(0, '127.0.0.1');
    await once(server, 'listening');
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        responses,
        wire: () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, written),
        async stop() {
            const closed = once(server, 'close');
            server.close();
            for (const socket of sockets) {
                socket.destroy();
            }
            await closed;
        },
    };
}

// The response's HTML with script written inline right after its charset
// (before the page's own policy element and scripts), its policy header
// allowing that script by its hash, its length and body counted anew.
function writeInto(response, script) {
    const writeHead = response.writeHead.bind(response);
    const end = response.end.bind(response);
    let head = null;
    response.writeHead = (status, headers = {}) => {
        head = { status, headers };
        return response;
    };
    response.end = (body) => {
        const { status, headers } = head ?? { status: response.statusCode, headers: {} };
        const html = /^text\/html/.test(headers['Content-Type'] ?? '');
        if (status !== 200 || !html || !body) {
            writeHead(status, headers);
            return end(body);
        }
        const encoding = headers['Content-Encoding'];
        const text = decode(body, encoding).toString('utf8');
        const tag = `<script>${script}</script>`;
        const charset = /<meta charset="utf-8">/i.exec(text);
        const at = charset ? charset.index + charset[0].length : text.indexOf('<head>') + 6;
        const bytes = encode(Buffer.from(text.slice(0, at) + tag + text.slice(at)), encoding);
        const csp = headers['Content-Security-Policy'];
        if (csp) {
            headers['Content-Security-Policy'] = csp.replace(
                /script-src ([^;]*)/,
                (_, sources) => `script-src ${sources} ${policyHash(script)}`,
            );
        }
        headers['Content-Length'] = bytes.length;
        response.bodyBytes = bytes.length;
        writeHead(status, headers);
        return end(bytes);
    };
}

// Waits until fn, run in the page by evaluate, answers something true; the
// answer. What it waits for is named in the error of a wait in vain, with
// the page's failure text where it shows one.
async function waitIn(evaluate, fn, args, { timeout = 30000, what = 'it' } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
        const value = await evaluate(fn, ...args);
        if (value) {
            return value;
        }
        if (Date.now() > deadline) {
            const failure = await evaluate(
                () => document.querySelector('.failure')?.textContent ?? null,
            ).catch(() => null);
            throw new Error(
                `waited in vain for ${what}${failure ? ` (the page: ${failure})` : ''}`,
            );
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

async function puppeteerEngine(engine, { viewport }) {
    const browser = await startBrowser({ engine, touch: false });
    return {
        name: engine,
        version: await browser.browser.version(),
        // Scripts before the page's own: puppeteer's evaluateOnNewDocument.
        serverInjects: false,
        // A first visit: a browser context of its own (Chromium's is off
        // the record, Firefox's a user context of its own: no cache, no
        // worker, no storage shared with another).
        // beforeScripts: [fn, ...args] run in the page before its scripts;
        // newContext false: the browser's own profile instead (a first
        // visit only in a browser just started, as a pupil's own profile:
        // Chromium asks for the manifest again there, and not in a context
        // off the record).
        async visit(url, { beforeScripts, newContext = true } = {}) {
            const context = newContext
                ? await browser.browser.createBrowserContext()
                : browser.browser.defaultBrowserContext();
            const pages = [];
            const closeContext = () =>
                newContext ? context.close() : Promise.all(pages.map((page) => page.close()));
            try {
                const page = await context.newPage();
                pages.push(page);
                await page.setViewport(viewport);
                if (beforeScripts) {
                    await page.evaluateOnNewDocument(...beforeScripts);
                }
                await page.goto(url, { waitUntil: 'load' });
                const evaluate = (fn, ...args) => page.evaluate(fn, ...args);
                return {
                    page,
                    evaluate,
                    waitFor: (fn, args = [], options = {}) => waitIn(evaluate, fn, args, options),
                    close: closeContext,
                };
            } catch (error) {
                await closeContext();
                throw error;
            }
        },
        close: () => browser.close(),
    };
}

// WebKit: one Xvfb, and for each visit a new WebKitWebDriver session of the
// MiniBrowser with a home of its own. The window is set to the viewport's
// size (its content area is that less the MiniBrowser's bars).
async function webkitEngine({ viewport }) {
    const xvfb = await startXvfb({ width: viewport.width + 200, height: viewport.height + 200 });
    let version = 'WebKitGTK';
    return {
        name: 'webkit',
        get version() {
            return version;
        },
        // Scripts before the page's own: the server writes them in
        // (serveForBench's inject); visit takes none.
        serverInjects: true,
        async visit(url) {
            const webkit = await startWebKit({ display: xvfb.display });
            try {
                const { driver } = webkit;
                await driver.manage().window().setRect(viewport);
                const capabilities = await driver.getCapabilities();
                version = `${capabilities.get('browserName')} ${capabilities.get('browserVersion')}`;
                await driver.get(url);
                const evaluate = (fn, ...args) =>
                    driver.executeScript(`return (${fn})(...arguments)`, ...args);
                return {
                    driver,
                    evaluate,
                    waitFor: (fn, args = [], options = {}) => waitIn(evaluate, fn, args, options),
                    close: () => webkit.close(),
                };
            } catch (error) {
                await webkit.close();
                throw error;
            }
        },
        close: () => xvfb.stop(),
    };
}

// An engine, started: visit(url, options) opens a first visit of url and
// answers { evaluate, waitFor, close }; close() ends the engine.
// viewport: the page's size ({ width, height }).
export function startEngine(name, { viewport = { width: 1366, height: 768 } } = {}) {
    return name === 'webkit' ? webkitEngine({ viewport }) : puppeteerEngine(name, { viewport });
}

export function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

export const spread = (values) =>
    `${Math.min(...values).toFixed(1)} to ${Math.max(...values).toFixed(1)}`;
