// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node bench/web_first_sheet.mjs [FOLDER] [ROUNDS] [--engine chromium|firefox|webkit|all]
//                                [--chromebook | --x1]
// (ROUNDS, digits alone, may come first: web_first_sheet.mjs --engine all 10)
//
// The first usable sheet after navigation, against a bare page that shows
// the same texts in the same face, side by side in one run of each engine
// (all three unless --engine names some, one after the other): Debian's
// Chromium and Firefox ESR headless through puppeteer-core, WebKitGTK's
// MiniBrowser through WebKitWebDriver under an Xvfb of the benchmark's own
// (bench/web_engines.mjs).
//
// Under two conditions, one after the other, each with rounds of its own
// (--x1 or --chromebook alone runs only that one):
// - ×1: this machine as it is, the edition served on its loopback.
// - A low-end Chromebook on a school's line (web_engines.mjs's chromebook):
//   in Chromium, its CPU four times slower (Emulation.setCPUThrottlingRate
//   4) and the network at 1.6 Mbit/s down and up, 150 ms of latency
//   (Network.emulateNetworkConditions), both set on each page before it
//   navigates, for both sides of every round. The worker's own thread is
//   not slowed (Chromium throttles a page's CPU alone, and refuses the
//   call on a worker: a warm start's worker answers at ×1), and the
//   network's emulation is set on the pages, not on the worker (whose own
//   fetches, the copy it makes after the first sheet, nothing here
//   measures; a warm start's files come from its cache). Firefox's and
//   WebKit's drivers have no such throttling: there the CPU stays at ×1, as
//   the output says, and the network's part is the benchmark's server's
//   own (serveForBench's shape): every response held 150 ms after its
//   request arrived, every body sent through one line of 1.6 Mbit/s
//   (200,000 bytes a second) that all responses share, the worker's too;
//   requests go up unslowed.
//
// Each condition: one round not counted (the server compresses each file
// once, on its first request, as a static server compresses ahead of
// time), then ROUNDS (10 by default) of the two sides taking turns:
// - the drill, cold: a first visit, a browser context or a session of its
//   own, nothing cached, no worker. The server must have answered the page
//   and its face with 200 (not a revalidation: nothing came from a cache),
//   and have been asked for the core's WebAssembly (core/*.wasm) within 20
//   seconds of the measurement, as the page may ask for it only once the
//   first sheet is up; otherwise the round was no first visit, and the run
//   ends. Then, in the same context, once the page's offline worker is
//   active and answers 'copy?' with true (it has its copy of every file),
//   the drill, warm: the page opened again in a new tab of that context
//   (WebKit: the same session, by way of a blank page), its worker still
//   running. The warm round must have been served by the worker: the page
//   is controlled by it (and in Chromium the navigation's response came
//   from it), and from the navigation until the page has fetched its
//   core's WebAssembly (from the worker) the server was asked for nothing
//   but sw.js, the browser's check for a new worker.
// - the bare page, cold: a first visit, which must have asked the server
//   for its face.
//
// The moment of each, from the start of the navigation, the same for
// every side: the first usable sheet, when every marked text
// (elementtiming) that the window shows has painted while the window takes
// input (.window:not([inert]); for the bare page, its texts).
// - Chromium: Chromium's own record of painting (Element Timing: the
//   render time of the last of the marked texts that show once the window
//   takes input), or the moment the window began to take input where that
//   came later (an observer's MutationObserver, run before the page's
//   scripts, records it). Beside it, the rendered frame below, measured in
//   the same rounds, which is what the other engines' figures are.
// - Firefox and WebKit (no Element Timing): the rendered frame. A small
//   observer, run before the page's own scripts (puppeteer's
//   evaluateOnNewDocument in Firefox; in WebKit, whose driver has no such
//   call, written inline into the page by the benchmark's server and
//   allowed by its hash, in the worker's copy too, whose list of hashes
//   the server writes to match), checks at every animation frame whether
//   every expected text is in the document and laid out in its face: the
//   drill's window takes input and each of its marked texts that shows has
//   its text, a box, and its face loaded (document.fonts.check on the text
//   in its computed font); the bare page's marked texts the same. The
//   figure is performance.now() in a task posted from the first frame
//   where all of that holds, so that the frame has been rendered by then.
//   (Both engines give performance.now() in whole milliseconds to a page
//   that is not cross-origin isolated.)
// The figures are, for each engine and condition, ratios of the medians:
// the cold drill over the bare page (goal: 1.3 at most), and the warm drill
// over the same bare page, cold (goal: 1.0 at most), with each side's
// spread (lowest to highest); the medians in milliseconds are shown only
// beside the ratios, since they depend on the machine. A benchmark, not a
// test: nothing fails on a slow machine.

import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadCore, readyWindow, requireEdition } from '../tests/web/browser/harness.mjs';
import {
    chromebook,
    median,
    parseEngines,
    serveForBench,
    spread,
    startEngine,
} from './web_engines.mjs';

const tree = resolve(fileURLToPath(new URL('..', import.meta.url)));
const { engines, rest: argv } = parseEngines(process.argv.slice(2));
const only = argv.filter((argument) => argument === '--chromebook' || argument === '--x1');
const rest = argv.filter((argument) => !only.includes(argument));
if (only.length > 1 || rest.some((argument) => argument.startsWith('--')) || rest.length > 2) {
    throw new Error(
        'usage: web_first_sheet.mjs [FOLDER] [ROUNDS] [--engine …] [--chromebook | --x1]',
    );
}
// ROUNDS is the argument of digits alone, FOLDER the other, in either
// order (web_first_sheet.mjs --engine all 10).
const [roundsArgument] = rest.filter((argument) => /^[0-9]+$/.test(argument));
const [folderArgument] = rest.filter((argument) => !/^[0-9]+$/.test(argument));
const folder = requireEdition(resolve(folderArgument ?? join(tree, 'build', 'web')));
const rounds = Number(roundsArgument ?? 10);
const goals = { cold: 1.3, warm: 1.0 };
// How long the server may wait for the core's WebAssembly to be asked for,
// and a warm page to have fetched it, after the first sheet.
const coreWait = 20000;

// The bare page: the first sheet's texts (its captions, the prompt of
// each problem kind) placed where the sheet places them, in the same face,
// with no script at all.
async function writeBarePage(into) {
    const core = await loadCore(into);
    const layout = core.sheetLayout(1);
    const escapeHtml = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
    const controls = layout.controls.filter((control) => control.caption);
    const rules = [
        '.bare { position: absolute; inset: 0; font-family: "Bunsho Sans"; background: #c0ffff; }',
        '.bare div { position: absolute; line-height: 1; white-space: pre-wrap; }',
        ...controls.map(
            (control, k) =>
                `#c${k} { left: ${control.left / 15}px; top: ${control.top / 15}px; width: ` +
                `${control.width / 15}px; font-size: ${(control.points * 4) / 3}px; ` +
                `font-weight: ${control.bold ? 700 : 400}; }`,
        ),
    ];
    const body = controls
        .map(
            (control, k) =>
                `<div id="c${k}" elementtiming="c${k}">${escapeHtml(control.caption)}</div>`,
        )
        .join('\n');
    writeFileSync(join(into, 'bare.css'), `${rules.join('\n')}\n`);
    writeFileSync(
        join(into, 'bare.html'),
        `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>bare</title>
<link rel="stylesheet" href="style.css"><link rel="stylesheet" href="bare.css"></head>
<body><main class="bare">
${body}
</main></body></html>
`,
    );
}

// The observer, run in the page before its scripts: at each animation
// frame, whether the texts marked elementtiming in the element of selector
// (those that show) are all there, laid out and in their loaded face; the
// moment after the first frame where they are, in window.__firstSheet,
// with the moment the element of selector was first there (takesInput:
// for the drill, its window taking input), which a MutationObserver
// records as the page changes. It is the same function for every engine
// and both pages.
function observeFirstSheet(selector) {
    const watchInput = new MutationObserver(() => {
        if (document.querySelector(selector)) {
            window.__takesInput = performance.now();
            watchInput.disconnect();
        }
    });
    watchInput.observe(document, {
        subtree: true,
        childList: true,
        attributes: true,
        attributeFilter: ['inert', 'class'],
    });
    const shows = (element) =>
        typeof element.checkVisibility === 'function'
            ? element.checkVisibility()
            : element.getClientRects().length > 0;
    const inFace = (element) => {
        const style = getComputedStyle(element);
        const font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        try {
            return document.fonts.check(font, element.textContent);
        } catch {
            return false;
        }
    };
    const ready = () => {
        const root = document.querySelector(selector);
        if (!root || document.fonts.status !== 'loaded') {
            return 0;
        }
        const texts = [...root.querySelectorAll('[elementtiming]')].filter(
            (element) => shows(element) && element.textContent.trim(),
        );
        const whole = texts.every((element) => {
            const box = element.getBoundingClientRect();
            return box.width > 0 && box.height > 0 && inFace(element);
        });
        return whole ? texts.length : 0;
    };
    const frame = () => {
        const texts = ready();
        if (!texts) {
            requestAnimationFrame(frame);
            return;
        }
        // The frame renders after its callbacks: a task posted now runs
        // once it has.
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
            const at = performance.now();
            window.__firstSheet = { at, texts, takesInput: window.__takesInput ?? at };
        };
        channel.port2.postMessage(null);
    };
    requestAnimationFrame(frame);
}

// Chromium's Element Timing: once the page's window takes input (the
// drill's sheet may show before that), each of its marked texts that shows
// then is waited for, those of the problem among them; the render time of
// the last.
function elementTiming(page, windowSelector) {
    return page.evaluate(
        (selector) =>
            new Promise((resolveTime, reject) => {
                const wanted = new Set(
                    [...document.querySelectorAll(`${selector} [elementtiming]`)]
                        .filter(
                            (element) => element.checkVisibility() && element.textContent.trim(),
                        )
                        .map((element) => element.getAttribute('elementtiming')),
                );
                const painted = new Map();
                const timer = setTimeout(
                    () => reject(new Error(`${painted.size} of ${wanted.size} texts painted`)),
                    20000,
                );
                new PerformanceObserver((list) => {
                    for (const entry of list.getEntries()) {
                        if (wanted.has(entry.identifier)) {
                            painted.set(entry.identifier, entry.renderTime || entry.loadTime);
                        }
                    }
                    if (painted.size === wanted.size) {
                        clearTimeout(timer);
                        resolveTime(Math.max(...painted.values()));
                    }
                }).observe({ type: 'element', buffered: true });
            }),
        windowSelector,
    );
}

// The two sides: the drill's page and the bare one, each with the window
// its texts are in.
const sides = {
    drill: { path: '/', selector: readyWindow },
    bare: { path: '/bare.html', selector: '.bare' },
};
const observerSource = (selector) => `(${observeFirstSheet})(${JSON.stringify(selector)});`;
const isCore = (path) => /^\/core\/[^/]+\.wasm$/.test(path);
const isFace = (path) => /^\/fonts\/[^/]+\.woff2$/.test(path);

// The conditions an engine runs under, as selected: each with its key, what
// it emulates and how (emulate: Chromium's own; line: the server's).
function conditionsOf(engine) {
    const { latency, download } = chromebook.network;
    const line = `${(download * 8) / 1e6} Mbit/s, ${latency} ms latency`;
    const all = [
        { key: 'x1', label: '×1 (this machine, its loopback)', emulate: null, line: null },
        engine.emulates
            ? {
                  key: 'chromebook',
                  label: `Chromebook: CPU ×${chromebook.cpuRate}, ${line}, down and up (Chromium's emulation)`,
                  emulate: chromebook,
                  line: null,
              }
            : {
                  key: 'chromebook',
                  label:
                      `Chromebook's network alone: ${line} down (the benchmark's server); ` +
                      'CPU ×1 (the driver cannot slow it), requests up unslowed',
                  emulate: null,
                  line: chromebook.network,
              },
    ];
    return all.filter(({ key }) => !only.length || only[0] === `--${key}`);
}

// The figures of a page's first usable sheet, { frame, element, texts } in
// milliseconds from its navigation (element in Chromium alone).
async function firstSheet(engine, visit, side) {
    const { selector } = sides[side];
    const { at, texts, takesInput } = await visit.waitFor(() => window.__firstSheet ?? null, [], {
        what: `the ${side} page's texts`,
    });
    const figures = { frame: at, texts };
    if (engine.name === 'chromium') {
        figures.element = Math.max(await elementTiming(visit.page, selector), takesInput);
    }
    return figures;
}

// The server's answers since response number from: whether it sent path
// (a test of its path) whole, with 200.
const answered = (server, from, test) =>
    server.responses
        .slice(from)
        .some(({ path, status }) => test(path.split('?')[0]) && status === 200);

// Waits until the server has been asked for a path that test takes, since
// request number from (at most coreWait); whether it was.
async function asked(server, from, test) {
    const deadline = performance.now() + coreWait;
    while (!server.requests.slice(from).some(({ path }) => test(path))) {
        if (performance.now() > deadline) {
            return false;
        }
        await new Promise((resolveWait) => setTimeout(resolveWait, 20));
    }
    return true;
}

// That the round since request and response numbers from was a first visit
// of side: the page and its face sent by the server whole, and for the
// drill its core asked of the server.
async function checkFirstVisit(engine, server, from, side) {
    const requested = () =>
        server.requests
            .slice(from.requests)
            .map(({ path }) => path)
            .join(' ');
    const page =
        side === 'drill'
            ? (path) => path === '/' || path === '/index.html'
            : (path) => path === sides.bare.path;
    if (!answered(server, from.responses, page) || !answered(server, from.responses, isFace)) {
        throw new Error(
            `${engine.name}: the ${side} page or its face did not come from the server with 200: ` +
                `no first visit (it asked for ${requested()})`,
        );
    }
    if (side === 'drill' && !(await asked(server, from.requests, isCore))) {
        throw new Error(
            `${engine.name}: the drill asked for no core/*.wasm within ${coreWait / 1000} s ` +
                `of its first sheet: no first visit (it asked for ${requested()})`,
        );
    }
}

// Asks the page's worker, once it is active, whether it has its copy of
// every file; the answer in window.__copy ('whole', 'none' or an error).
function askForCopy() {
    window.__copy = undefined;
    navigator.serviceWorker.ready
        .then(
            (registration) =>
                new Promise((resolveCopy) => {
                    const channel = new MessageChannel();
                    channel.port1.onmessage = (event) => resolveCopy(event.data === true);
                    registration.active.postMessage('copy?', [channel.port2]);
                }),
        )
        .then(
            (whole) => {
                window.__copy = whole ? 'whole' : 'none';
            },
            (error) => {
                window.__copy = `error: ${error}`;
            },
        );
    return true;
}

// Whether the page has fetched its core's WebAssembly (from wherever).
function fetchedCore() {
    return performance
        .getEntriesByType('resource')
        .some((entry) => /^\/core\/[^/]+\.wasm$/.test(new URL(entry.name).pathname));
}

// That a warm start since request number from was served by the worker:
// the page controlled by it (the navigation answered by it, where the
// engine tells), and nothing but sw.js asked of the server until the page
// has fetched its core. The paths asked for, for the report.
async function checkServedByWorker(engine, server, from, visit) {
    await visit.waitFor(fetchedCore, [], { timeout: coreWait, what: "the warm page's core" });
    const controlled = await visit.evaluate(() => navigator.serviceWorker.controller !== null);
    const requested = server.requests.slice(from).map(({ path }) => path);
    const others = requested.filter((path) => path !== '/sw.js');
    if (!controlled || visit.fromWorker === false || others.length) {
        throw new Error(
            `${engine.name}: the warm start was not served by the worker (controlled: ` +
                `${controlled}, navigation from the worker: ${visit.fromWorker}, asked the ` +
                `server for ${others.join(' ') || 'nothing else'})`,
        );
    }
    return requested;
}

// One round of the drill: a first visit, cold, and the start after it,
// warm, in the same context; their figures and what the warm one asked of
// the server.
async function drillRound(engine, server, condition) {
    const url = new URL(sides.drill.path.slice(1), server.url).href;
    const from = { requests: server.requests.length, responses: server.responses.length };
    const first = await engine.visit(url, {
        beforeScripts: [observeFirstSheet, sides.drill.selector],
        conditions: condition.emulate,
    });
    try {
        const cold = await firstSheet(engine, first, 'drill');
        await checkFirstVisit(engine, server, from, 'drill');
        await first.evaluate(askForCopy);
        const copy = await first.waitFor(() => window.__copy ?? null, [], {
            timeout: 60000,
            what: "the worker's copy",
        });
        if (copy !== 'whole') {
            throw new Error(`${engine.name}: the worker has no copy after a first visit (${copy})`);
        }
        const warmFrom = server.requests.length;
        const second = await first.again(url);
        const warm = await firstSheet(engine, second, 'drill');
        const asks = await checkServedByWorker(engine, server, warmFrom, second);
        return { cold, warm, asks };
    } finally {
        await first.close();
    }
}

// One round of the bare page, a first visit.
async function bareRound(engine, server, condition) {
    const from = { requests: server.requests.length, responses: server.responses.length };
    const visit = await engine.visit(new URL(sides.bare.path.slice(1), server.url).href, {
        beforeScripts: [observeFirstSheet, sides.bare.selector],
        conditions: condition.emulate,
    });
    try {
        const figures = await firstSheet(engine, visit, 'bare');
        await checkFirstVisit(engine, server, from, 'bare');
        return figures;
    } finally {
        await visit.close();
    }
}

async function measure(name, copy) {
    const engine = await startEngine(name);
    // WebKit: the observer written into the two pages by the server, and
    // into the worker's copy of the drill's.
    const observed = {
        '/': observerSource(sides.drill.selector),
        '/index.html': observerSource(sides.drill.selector),
        '/bare.html': observerSource(sides.bare.selector),
    };
    const server = await serveForBench(copy, {
        inject: engine.serverInjects ? (path) => observed[path] ?? null : undefined,
        injectCopies: engine.serverInjects,
    });
    const measured = [];
    try {
        for (const condition of conditionsOf(engine)) {
            server.shape(condition.line);
            await drillRound(engine, server, condition);
            await bareRound(engine, server, condition);
            const results = { cold: [], warm: [], bare: [], asks: [] };
            for (let round = 0; round < rounds; ++round) {
                const drill = await drillRound(engine, server, condition);
                results.cold.push(drill.cold);
                results.warm.push(drill.warm);
                results.asks.push(drill.asks);
                results.bare.push(await bareRound(engine, server, condition));
            }
            measured.push({ condition, results });
        }
        return { name, version: engine.version, measured };
    } finally {
        await server.stop();
        await engine.close();
    }
}

const scratch = mkdtempSync(join(tmpdir(), 'bunsho-bench-'));
const copy = join(scratch, 'web');
cpSync(folder, copy, { recursive: true });
await writeBarePage(copy);
const engineResults = [];
try {
    for (const name of engines) {
        engineResults.push(await measure(name, copy));
    }
} finally {
    rmSync(scratch, { recursive: true, force: true });
}

const measures = {
    element: 'Element Timing, the last marked text painted with the window taking input',
    frame: 'the first rendered frame with every text in its face, the window taking input',
};
const ratio = (drill, bare) => median(drill) / median(bare);
const line = (what, values) =>
    `    ${what}: median ${median(values).toFixed(1)} ms (${spread(values)})`;
console.log(
    `The first usable sheet after navigation, ${rounds} rounds each, taking turns; the ` +
        'figures are ratios of the medians: the drill cold (a first visit) over the bare ' +
        "page, and warm (the worker's copy) over the same bare page, cold",
);
const summary = [];
for (const { name, version, measured } of engineResults) {
    console.log(`\n${name} (${version})`);
    for (const { condition, results } of measured) {
        const texts = (side) =>
            [...new Set(results[side].map((figures) => figures.texts))].join(', ');
        const asks = results.asks.map((paths) => paths.length);
        console.log(
            `  ${condition.label}\n  texts waited for: drill ${texts('cold')} (warm ` +
                `${texts('warm')}), bare ${texts('bare')}; each warm start served by the ` +
                `worker, the server asked for sw.js alone (${Math.min(...asks)} to ` +
                `${Math.max(...asks)} times a start), nothing else`,
        );
        for (const [key, what] of Object.entries(measures)) {
            const values = (side) =>
                results[side].map((figures) => figures[key]).filter((x) => x !== undefined);
            const [cold, warm, bare] = ['cold', 'warm', 'bare'].map(values);
            if (!cold.length) {
                continue;
            }
            const row = { cold: ratio(cold, bare), warm: ratio(warm, bare) };
            console.log(`   ${what}:`);
            console.log(line("drill's first sheet, cold", cold));
            console.log(line("drill's first sheet, warm", warm));
            console.log(line('bare page, same texts and face, cold', bare));
            console.log(
                `    ratio cold: ${row.cold.toFixed(2)} (goal: ${goals.cold} at most); ` +
                    `warm: ${row.warm.toFixed(2)} (goal: ${goals.warm.toFixed(1)} at most)`,
            );
            const primary = name === 'chromium' ? key === 'element' : key === 'frame';
            summary.push({ name, condition: condition.key, key, row, cold, warm, bare, primary });
        }
    }
}
console.log(
    "\nEach engine's ratios (in brackets: Chromium's beside its own, measured as Firefox's " +
        "and WebKit's are), with each side's spread, lowest to highest; Firefox's and " +
        "WebKit's chromebook rows have the network's part alone, the CPU at ×1",
);
console.log(
    'engine    conditions  measure          cold   warm   cold drill (ms)   warm drill (ms)   bare (ms)',
);
for (const { name, condition, key, row, cold, warm, bare, primary } of summary) {
    console.log(
        `${name.padEnd(8)}  ${condition.padEnd(10)}  ${(primary ? key : `(${key})`).padEnd(15)}  ` +
            `${row.cold.toFixed(2).padStart(5)}  ${row.warm.toFixed(2).padStart(5)}  ` +
            `${spread(cold).padEnd(16)}  ${spread(warm).padEnd(16)}  ${spread(bare)}`,
    );
}
