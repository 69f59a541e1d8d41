// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web benchmarks share to run in each engine the edition supports:
// the engines named on the command line (--engine chromium|firefox|webkit,
// or all), the edition served in this process with every request it
// answers recorded, and a first visit in each engine (a browsing context of
// its own with nothing cached and no worker: a fresh browser context of
// Chromium, a fresh user context of Firefox, a fresh WebKitGTK session with
// a home of its own), and a start after it in the same context (again),
// seen through one small interface: evaluate a function in the page, wait
// until it answers something true, navigate again, close. A Chromebook's
// conditions (chromebook) are emulated by Chromium itself, and for the
// other engines, whose drivers cannot, by the server (its network part).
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
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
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

// A low-end Chromebook on a school's line, as the benchmarks emulate it: a
// CPU four times slower than this machine's (Chromium's
// Emulation.setCPUThrottlingRate) and a line of 1.6 Mbit/s each way,
// 200,000 bytes a second, with 150 ms of latency on each response
// (Chromium's Network.emulateNetworkConditions; elsewhere the benchmark's
// own server, serveForBench's shape). The same line up as down: a page's
// requests are a few hundred bytes each, so the upward rate hardly counts.
export const chromebook = {
    cpuRate: 4,
    network: { latency: 150, download: 200_000, upload: 200_000 },
};

// The edition of folder served on a free port of the loopback as
// tools/web/serve.mjs serves it. requests: every request that arrived, in
// order ({ path, at }); responses: every response sent, as serve.mjs's
// report tells it (path, status, encoding, body bytes); wire(): the bytes
// written on its connections. inject(path), where given, names a script to
// run before the page's own in the document at path (or null): the server
// writes it into that document's head and adds its hash to the policy's
// script-src. With injectCopies, the worker's own fetches of those
// documents get the script too, and sw.js lists their hashes as written,
// so that the worker's copy, and a start it serves, runs the script as a
// first visit does (an engine whose driver has no script before the page's
// own). shape(network) (null: none) makes the server a slow line for the
// engines whose drivers cannot: each response held for network.latency
// milliseconds after its request arrived, then every body sent through one
// line of network.download bytes a second that all responses share, a
// slice of each in turn.
export async function serveForBench(folder, { inject, injectCopies = false } = {}) {
    const requests = [];
    const responses = [];
    const edition = createEditionServer(folder, { report: (response) => responses.push(response) });
    const [answer] = edition.listeners('request');
    let line = null;
    const scripted = (path) => inject?.(path) || null;
    const server = createServer((request, response) => {
        const path = (request.url ?? '').split('?')[0];
        const arrived = performance.now();
        requests.push({ path, at: arrived });
        if (line) {
            line.carry(response, arrived);
        }
        if (request.method === 'GET') {
            const script = (injectCopies || isNavigation(request)) && scripted(path);
            if (script) {
                writeInto(response, script);
            } else if (injectCopies && inject && path === '/sw.js') {
                listWritten(response, (file) => {
                    const written = scripted(`/${file}`);
                    return written && withScript(readFileSync(join(folder, file), 'utf8'), written);
                });
            }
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
        shape(network) {
            line?.stop();
            line = network ? slowLine(network) : null;
        },
        async stop() {
            line?.stop();
            const closed = once(server, 'close');
            server.close();
            for (const socket of sockets) {
                socket.destroy();
            }
            await closed;
        },
    };
}

// One slow line for every response of a server: carry(response, arrived)
// holds the response's head until latency has passed since its request
// arrived, then sends its body through the line, whose rate every body
// being sent shares (a slice of at most 1,024 bytes of each in turn, as the
// line's budget allows, every 2 ms).
function slowLine({ latency, download }) {
    const sending = [];
    let budget = 0;
    let last = 0;
    let timer = null;
    const tick = () => {
        const now = performance.now();
        budget += ((now - last) * download) / 1000;
        last = now;
        while (sending.length && budget >= 1) {
            const body = sending.shift();
            const size = Math.min(1024, body.bytes.length - body.sent, Math.floor(budget));
            body.write(body.bytes.subarray(body.sent, body.sent + size));
            body.sent += size;
            budget -= size;
            if (body.sent < body.bytes.length) {
                sending.push(body);
            } else {
                body.done();
            }
        }
        if (!sending.length) {
            clearInterval(timer);
            timer = null;
            budget = 0;
        }
    };
    const send = (bytes, write, done) => {
        sending.push({ bytes, sent: 0, write, done });
        if (!timer) {
            last = performance.now();
            timer = setInterval(tick, 2);
        }
    };
    const pending = new Set();
    return {
        carry(response, arrived) {
            const writeHead = response.writeHead.bind(response);
            const write = response.write.bind(response);
            const end = response.end.bind(response);
            let head = null;
            response.writeHead = (...args) => {
                head = args;
                return response;
            };
            response.end = (body) => {
                const wait = Math.max(0, arrived + latency - performance.now());
                const timeout = setTimeout(() => {
                    pending.delete(timeout);
                    if (head) {
                        writeHead(...head);
                    }
                    const bytes = typeof body === 'string' ? Buffer.from(body) : body;
                    if (!bytes?.length || response.destroyed) {
                        end();
                        return;
                    }
                    send(
                        bytes,
                        (chunk) => write(chunk),
                        () => end(),
                    );
                }, wait);
                pending.add(timeout);
                return response;
            };
        },
        stop() {
            clearInterval(timer);
            for (const timeout of pending) {
                clearTimeout(timeout);
            }
            pending.clear();
        },
    };
}

// A document's HTML with script written inline right after its charset
// (before the page's own policy element and scripts), or where there is
// none, after its head's, its html's or its doctype's tag (a minified
// page may leave them out, or its quotes), or else at its start.
function withScript(text, script) {
    const tag = `<script>${script}</script>`;
    const place = [
        /<meta charset=["']?utf-8["']?\s*\/?>/i,
        /<head[^>]*>/i,
        /<html[^>]*>/i,
        /<!doctype[^>]*>/i,
    ]
        .map((pattern) => pattern.exec(text))
        .find(Boolean);
    const at = place ? place.index + place[0].length : 0;
    return text.slice(0, at) + tag + text.slice(at);
}

// A response's body, decoded, changed by change(text) and encoded again,
// its length counted anew (a 200 of the type that match names alone).
function rewrite(response, match, change) {
    const writeHead = response.writeHead.bind(response);
    const end = response.end.bind(response);
    let head = null;
    response.writeHead = (status, headers = {}) => {
        head = { status, headers };
        return response;
    };
    response.end = (body) => {
        const { status, headers } = head ?? { status: response.statusCode, headers: {} };
        if (status !== 200 || !match.test(headers['Content-Type'] ?? '') || !body) {
            writeHead(status, headers);
            return end(body);
        }
        const encoding = headers['Content-Encoding'];
        const text = change(decode(body, encoding).toString('utf8'), headers);
        const bytes = encode(Buffer.from(text), encoding);
        headers['Content-Length'] = bytes.length;
        response.bodyBytes = bytes.length;
        writeHead(status, headers);
        return end(bytes);
    };
}

// The response's HTML with script written in (withScript), its policy
// header allowing that script by its hash.
function writeInto(response, script) {
    rewrite(response, /^text\/html/, (text, headers) => {
        const csp = headers['Content-Security-Policy'];
        if (csp) {
            headers['Content-Security-Policy'] = csp.replace(
                /script-src ([^;]*)/,
                (_, sources) => `script-src ${sources} ${policyHash(script)}`,
            );
        }
        return withScript(text, script);
    });
}

// The worker's script with the hash of each file that written(file) gives
// anew (its text as the server writes it, or null where it is as it is).
function listWritten(response, written) {
    rewrite(response, /^text\/javascript/, (text) =>
        text.replace(/\[\s*("[^"]+")\s*,\s*"sha256-[^"]+"\s*\]/g, (entry, file) => {
            const anew = written(JSON.parse(file));
            if (!anew) {
                return entry;
            }
            const digest = createHash('sha256').update(anew).digest('base64');
            return `[${file},${JSON.stringify(`sha256-${digest}`)}]`;
        }),
    );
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

// Chromium's emulation of conditions ({ cpuRate, network }, either left
// out for none; see chromebook), on the page's own DevTools session, before
// it navigates.
async function emulate(page, { cpuRate, network } = {}) {
    if (!cpuRate && !network) {
        return;
    }
    const session = await page.createCDPSession();
    if (cpuRate) {
        await session.send('Emulation.setCPUThrottlingRate', { rate: cpuRate });
    }
    if (network) {
        await session.send('Network.emulateNetworkConditions', {
            offline: false,
            latency: network.latency,
            downloadThroughput: network.download,
            uploadThroughput: network.upload,
        });
    }
}

async function puppeteerEngine(engine, { viewport }) {
    const browser = await startBrowser({ engine, touch: false });
    return {
        name: engine,
        version: await browser.browser.version(),
        // Scripts before the page's own: puppeteer's evaluateOnNewDocument.
        serverInjects: false,
        // Chromium emulates a slower CPU and network through DevTools;
        // Firefox's driver (WebDriver BiDi) has neither.
        emulates: engine === 'chromium',
        // A first visit: a browser context of its own (Chromium's is off
        // the record, Firefox's a user context of its own: no cache, no
        // worker, no storage shared with another).
        // beforeScripts: [fn, ...args] run in the page before its scripts;
        // newContext false: the browser's own profile instead (a first
        // visit only in a browser just started, as a pupil's own profile:
        // Chromium asks for the manifest again there, and not in a context
        // off the record); conditions: Chromium's emulation (emulate), from
        // before the navigation.
        // The visit's again(url) closes its page and opens url in a new one
        // of the same context, with the same scripts and conditions: a
        // start after the first visit, with what the visit left (the
        // worker and its copy, the HTTP cache); its response tells whether
        // the worker answered the navigation.
        async visit(url, { beforeScripts, newContext = true, conditions } = {}) {
            const context = newContext
                ? await browser.browser.createBrowserContext()
                : browser.browser.defaultBrowserContext();
            const pages = [];
            const closeContext = () =>
                newContext ? context.close() : Promise.all(pages.map((page) => page.close()));
            const open = async (address) => {
                const page = await context.newPage();
                pages.push(page);
                await page.setViewport(viewport);
                if (conditions && engine === 'chromium') {
                    await emulate(page, conditions);
                }
                if (beforeScripts) {
                    await page.evaluateOnNewDocument(...beforeScripts);
                }
                const response = await page.goto(address, { waitUntil: 'load' });
                const evaluate = (fn, ...args) => page.evaluate(fn, ...args);
                return {
                    page,
                    evaluate,
                    waitFor: (fn, args = [], options = {}) => waitIn(evaluate, fn, args, options),
                    // Firefox's driver does not tell (it answers false).
                    fromWorker: engine === 'chromium' ? response.fromServiceWorker() : null,
                    async again(next) {
                        pages.splice(pages.indexOf(page), 1);
                        await page.close();
                        return open(next);
                    },
                    close: closeContext,
                };
            };
            try {
                return await open(url);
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
// size (its content area is that less the MiniBrowser's bars). The visit's
// again(url) goes to a blank page and then to url in the same session.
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
        // Neither a slower CPU nor a slower network: the driver has none.
        emulates: false,
        async visit(url) {
            const webkit = await startWebKit({ display: xvfb.display });
            try {
                const { driver } = webkit;
                await driver.manage().window().setRect(viewport);
                const capabilities = await driver.getCapabilities();
                version = `${capabilities.get('browserName')} ${capabilities.get('browserVersion')}`;
                const evaluate = (fn, ...args) =>
                    driver.executeScript(`return (${fn})(...arguments)`, ...args);
                const visited = {
                    driver,
                    evaluate,
                    waitFor: (fn, args = [], options = {}) => waitIn(evaluate, fn, args, options),
                    fromWorker: null,
                    async again(next) {
                        await driver.get('about:blank');
                        await driver.get(next);
                        return visited;
                    },
                    close: () => webkit.close(),
                };
                await driver.get(url);
                return visited;
            } catch (error) {
                await webkit.close();
                throw error;
            }
        },
        close: () => xvfb.stop(),
    };
}

// An engine, started: visit(url, options) opens a first visit of url and
// answers { evaluate, waitFor, again, fromWorker, close }; close() ends the
// engine; emulates: whether visit's conditions are applied (Chromium).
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
