// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node bench/web_first_visit.mjs [FOLDER] [ROUNDS] [--engine chromium|firefox|webkit|all]
//
// What a pupil's first visit of the web edition (FOLDER, build/web by
// default) asks of the server and the bytes it transfers, in each engine
// (all three unless --engine names some): Debian's Chromium and Firefox ESR
// headless through puppeteer-core, WebKitGTK's MiniBrowser through
// WebKitWebDriver under an Xvfb of the benchmark's own
// (bench/web_engines.mjs). Each round is a new browser (a new profile, or a
// new WebKit session with a home of its own) and a new server on a port of
// its own, serving the edition as tools/web/serve.mjs does, in this
// process, which logs every request that arrives and every response it
// sends. The browser opens the page and stays until the drill takes input,
// the offline worker is active (it has its copy of every file) and the
// server has heard nothing for a second.
//
// For each engine, file by file as the server sent them (how many times
// each path was asked for, status, encoding, body bytes against the file's
// own size), then the requests in all and those of the core's WebAssembly,
// the bodies and every byte on the wire (headers too), as a ratio to the
// goal of 300 KB (300,000 bytes). ROUNDS (3 by default) shows whether the
// counts vary from one first visit to the next.

import { statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { readyWindow, requireEdition } from '../tests/web/browser/harness.mjs';
import { parseEngines, serveForBench, startEngine } from './web_engines.mjs';

const tree = resolve(fileURLToPath(new URL('..', import.meta.url)));
const { engines, rest } = parseEngines(process.argv.slice(2));
const folder = requireEdition(resolve(rest[0] ?? join(tree, 'build', 'web')));
const rounds = Number(rest[1] ?? 3);
const goal = 300_000;
const wasm = '/core/bunsho-core.wasm';
const quiet = 1000;

async function firstVisit(name) {
    const server = await serveForBench(folder);
    const engine = await startEngine(name);
    try {
        const visit = await engine.visit(server.url, { newContext: false });
        try {
            await visit.waitFor(
                (selector) =>
                    document.querySelector(selector) !== null &&
                    document.getElementById('loading')?.hidden !== false,
                [readyWindow],
                { what: 'the drill' },
            );
            await visit.waitFor(
                () =>
                    navigator.serviceWorker
                        .getRegistration()
                        .then((registration) => registration?.active?.state === 'activated'),
                [],
                { what: 'the worker' },
            );
            // The visit's last requests: until the server has been asked
            // nothing for a while.
            const deadline = Date.now() + 15000;
            while (
                Date.now() < deadline &&
                performance.now() - (server.requests.at(-1)?.at ?? 0) < quiet
            ) {
                await new Promise((done) => setTimeout(done, 100));
            }
        } finally {
            await visit.close();
        }
        return {
            version: engine.version,
            requests: [...server.requests],
            responses: [...server.responses],
            wire: server.wire(),
        };
    } finally {
        await engine.close();
        await server.stop();
    }
}

function fileSize(path) {
    const name = path.split('?')[0].replace(/\/$/, '/index.html').slice(1);
    try {
        return statSync(join(folder, decodeURIComponent(name))).size;
    } catch {
        return 0;
    }
}

const format = (ratio) => ratio.toFixed(3);
const bodiesOf = (responses) => responses.reduce((sum, response) => sum + response.bytes, 0);
const wasmOf = (requests) => requests.filter((request) => request.path === wasm).length;
// The requests before the worker's script: the page's own (Firefox asks
// for some of its files after it, as the page's first sheet is up); after
// it, the worker's copy of what the browser's cache did not hand it.
function beforeWorker(requests) {
    const at = requests.findIndex((request) => request.path === '/sw.js');
    return at < 0 ? requests : requests.slice(0, at);
}
const same = (values) => (new Set(values).size === 1 ? ' (the same)' : ' (they differ)');

const summary = [];
for (const name of engines) {
    const results = [];
    for (let round = 0; round < rounds; ++round) {
        results.push(await firstVisit(name));
    }
    const [first] = results;
    console.log(`\nFirst visit of ${folder} in ${name} (${first.version})`);
    console.log('asked  status  encoding  bytes sent  file size  path');
    const byPath = new Map();
    for (const response of first.responses) {
        const path = response.path.split('?')[0];
        const entry = byPath.get(path) ?? {
            path,
            statuses: new Set(),
            encodings: new Set(),
            bytes: 0,
        };
        entry.statuses.add(response.status);
        entry.encodings.add(response.encoding || '-');
        entry.bytes += response.bytes;
        byPath.set(path, entry);
    }
    const asked = (path) => first.requests.filter((request) => request.path === path).length;
    for (const entry of [...byPath.values()].sort((a, b) => b.bytes - a.bytes)) {
        console.log(
            `${String(asked(entry.path)).padStart(5)}  ${[...entry.statuses].join(',').padEnd(6)}  ` +
                `${[...entry.encodings].join(',').padEnd(8)}  ${String(entry.bytes).padStart(10)}  ` +
                `${String(fileSize(entry.path)).padStart(9)}  ${entry.path}`,
        );
    }
    const ofPage = beforeWorker(first.requests);
    const bodies = bodiesOf(first.responses);
    console.log(
        `${first.requests.length} requests (${wasmOf(first.requests)} of ${wasm}), ` +
            `${first.responses.length} responses; before the worker's script ` +
            `${ofPage.length} (${wasmOf(ofPage)} of ${wasm})`,
    );
    console.log(`bodies: ${bodies} bytes, ${format(bodies / goal)} of the goal of ${goal} bytes`);
    console.log(
        `on the wire, headers too: ${first.wire} bytes, ${format(first.wire / goal)} of the goal`,
    );
    const row = {
        name,
        requests: results.map(({ requests }) => requests.length),
        wasm: results.map(({ requests }) => wasmOf(requests)),
        page: results.map(({ requests }) => {
            const own = beforeWorker(requests);
            return [own.length, wasmOf(own)];
        }),
        bodies: results.map(({ responses }) => bodiesOf(responses)),
    };
    console.log(
        `requests in each of ${rounds} rounds: ${row.requests.join(', ')}${same(row.requests)}`,
    );
    console.log(`${wasm} in each: ${row.wasm.join(', ')}${same(row.wasm)}`);
    console.log(`bodies in each: ${row.bodies.join(', ')}${same(row.bodies)}`);
    summary.push(row);
}

// A count of every round: the one value, or the lowest to the highest.
const counted = (values) =>
    new Set(values).size === 1
        ? String(values[0])
        : `${Math.min(...values)} to ${Math.max(...values)}`;
console.log(
    `\nA first visit, ${rounds} rounds each (one value where every round had it, else the ` +
        "lowest to the highest): the requests in all and of the core's .wasm, those before " +
        "the worker's script, and the bodies",
);
console.log("engine    requests  .wasm  before the worker's (.wasm)  bodies (bytes), of the goal");
for (const { name, requests, wasm: cores, page, bodies } of summary) {
    const before = `${counted(page.map(([all]) => all))} (${counted(page.map(([, core]) => core))})`;
    console.log(
        `${name.padEnd(8)}  ${counted(requests).padEnd(8)}  ${counted(cores).padEnd(5)}  ` +
            `${before.padEnd(27)}  ` +
            `${counted(bodies)}, ${format(Math.max(...bodies) / goal)} at most`,
    );
}
