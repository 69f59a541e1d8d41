// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node bench/web_first_sheet.mjs [FOLDER] [ROUNDS] [--engine chromium|firefox|webkit|all]
//
// The first painted sheet after navigation, against a bare page that shows
// the same texts in the same face, side by side in one run of each engine
// (all three unless --engine names some, one after the other): Debian's
// Chromium and Firefox ESR headless through puppeteer-core, WebKitGTK's
// MiniBrowser through WebKitWebDriver under an Xvfb of the benchmark's own
// (bench/web_engines.mjs). In each engine the two take turns, ROUNDS each
// (10 by default), after one round of each not counted (the server
// compresses each file once, on its first request, as a static server
// compresses ahead of time); each round is a first visit: a browser
// context or a session of its own, nothing cached, no worker (a round in
// which the server was not asked for the core's WebAssembly, or the bare
// page for its face, is no first visit, and ends the run).
//
// What each engine's figure is, from the start of the navigation, the same
// for the drill and the bare page:
// - Chromium: Chromium's own record of painting (Element Timing: the
//   render time of the last of the marked texts, elementtiming, that
//   show); the drill's count when every text its first sheet shows has
//   painted once the sheet takes input, the bare page's when its texts
//   have. Beside it, the rendered frame below, measured in the same rounds,
//   which is what the other engines' figures are.
// - Firefox and WebKit (no Element Timing): the rendered frame. A small
//   observer, run before the page's own scripts (puppeteer's
//   evaluateOnNewDocument in Firefox; in WebKit, whose driver has no such
//   call, written inline into the page by the benchmark's server and
//   allowed by its hash), checks at every animation frame whether every
//   expected text is in the document and laid out in its face: the
//   drill's window takes input (.window:not([inert])) and each of its
//   marked texts that shows has its text, a box, and its face loaded
//   (document.fonts.check on the text in its computed font); the bare
//   page's marked texts the same. The figure is performance.now() in a
//   task posted from the first frame where all of that holds, so that the
//   frame has been rendered by then. (Both engines give performance.now()
//   in whole milliseconds to a page that is not cross-origin isolated.)
// The figure is, for each engine, the ratio of the medians, drill over bare
// page (goal: 1.3 at most), with each side's spread (lowest to highest);
// the medians in milliseconds are shown only beside the ratio, since they
// depend on the machine. A benchmark, not a test: nothing fails on a slow
// machine.

import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadCore, readyWindow, requireEdition } from '../tests/web/browser/harness.mjs';
import { median, parseEngines, serveForBench, spread, startEngine } from './web_engines.mjs';

const tree = resolve(fileURLToPath(new URL('..', import.meta.url)));
const { engines, rest } = parseEngines(process.argv.slice(2));
const folder = requireEdition(resolve(rest[0] ?? join(tree, 'build', 'web')));
const rounds = Number(rest[1] ?? 10);
const goal = 1.3;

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
// moment after the first frame where they are, in window.__firstSheet.
// It is the same function for every engine and both pages.
function observeFirstSheet(selector) {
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
            window.__firstSheet = { at: performance.now(), texts };
        };
        channel.port2.postMessage(null);
    };
    requestAnimationFrame(frame);
}

// Chromium's Element Timing: once the page's window is ready (the drill's
// sheet shows before its core is ready, and is ready when the core has
// drawn its first problem), each of its marked texts that shows then is
// waited for, those of the problem among them; the render time of the
// last.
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
// its texts are in and the file whose request shows the round is a first
// visit (none is, where the browser had it already).
const sides = {
    drill: { path: '/', selector: readyWindow, asked: '/core/bunsho-core.wasm' },
    bare: {
        path: '/bare.html',
        selector: '.bare',
        asked: '/fonts/NotoSansCJKjp-Regular-subset.woff2',
    },
};
const observerSource = (selector) => `(${observeFirstSheet})(${JSON.stringify(selector)});`;

// One first visit of a side: its figures ({ frame, element } in
// milliseconds, element in Chromium alone).
async function visitOnce(engine, server, side) {
    const { path, selector, asked } = sides[side];
    const before = server.requests.length;
    const visit = await engine.visit(new URL(path.slice(1), server.url).href, {
        beforeScripts: [observeFirstSheet, selector],
    });
    try {
        const { at, texts } = await visit.waitFor(() => window.__firstSheet ?? null, [], {
            what: `the ${side} page's texts`,
        });
        const figures = { frame: at, texts };
        if (engine.name === 'chromium') {
            figures.element = await elementTiming(visit.page, selector);
        }
        const requested = server.requests.slice(before).map((request) => request.path);
        if (!requested.includes(asked)) {
            throw new Error(
                `${engine.name}: the ${side} page did not ask for ${asked}: no first visit ` +
                    `(it asked for ${requested.join(' ')})`,
            );
        }
        return figures;
    } finally {
        await visit.close();
    }
}

async function measure(name, copy) {
    const engine = await startEngine(name);
    // WebKit: the observer written into the two pages by the server.
    const observed = {
        '/': observerSource(sides.drill.selector),
        '/index.html': observerSource(sides.drill.selector),
        '/bare.html': observerSource(sides.bare.selector),
    };
    const server = await serveForBench(copy, {
        inject: engine.serverInjects ? (path) => observed[path] ?? null : undefined,
    });
    const results = { drill: [], bare: [] };
    try {
        await visitOnce(engine, server, 'drill');
        await visitOnce(engine, server, 'bare');
        for (let round = 0; round < rounds; ++round) {
            results.drill.push(await visitOnce(engine, server, 'drill'));
            results.bare.push(await visitOnce(engine, server, 'bare'));
        }
        return { name, version: engine.version, results };
    } finally {
        await server.stop();
        await engine.close();
    }
}

const scratch = mkdtempSync(join(tmpdir(), 'bunsho-bench-'));
const copy = join(scratch, 'web');
cpSync(folder, copy, { recursive: true });
await writeBarePage(copy);
const measured = [];
try {
    for (const name of engines) {
        measured.push(await measure(name, copy));
    }
} finally {
    rmSync(scratch, { recursive: true, force: true });
}

const measures = {
    element: 'Element Timing, the last marked text painted',
    frame: 'the first rendered frame with every text in its face',
};
const ratio = (drill, bare) => median(drill) / median(bare);
console.log(
    `First painted sheet after navigation, ${rounds} rounds each, taking turns, ` +
        'each a first visit; the figure is the ratio of the medians, drill over bare page',
);
const summary = [];
for (const { name, version, results } of measured) {
    const texts = (side) => [...new Set(results[side].map((figures) => figures.texts))].join(', ');
    console.log(
        `\n${name} (${version}), texts waited for: drill ${texts('drill')}, bare ${texts('bare')}`,
    );
    for (const [key, what] of Object.entries(measures)) {
        const drill = results.drill.map((figures) => figures[key]).filter((x) => x !== undefined);
        const bare = results.bare.map((figures) => figures[key]).filter((x) => x !== undefined);
        if (!drill.length) {
            continue;
        }
        const value = ratio(drill, bare);
        console.log(`  ${what}:`);
        console.log(
            `    drill's first sheet: median ${median(drill).toFixed(1)} ms (${spread(drill)})`,
        );
        console.log(
            `    bare page, same texts and face: median ${median(bare).toFixed(1)} ms (${spread(bare)})`,
        );
        console.log(`    ratio: ${value.toFixed(2)} (goal: ${goal} at most)`);
        const primary = name === 'chromium' ? key === 'element' : key === 'frame';
        summary.push({ name, key, value, drill, bare, primary });
    }
}
console.log(
    "\nEach engine's ratio (in brackets: Chromium's beside its own, measured as Firefox's and " +
        "WebKit's are), with each side's spread, lowest to highest",
);
console.log('engine    measure          ratio  drill (ms)        bare (ms)');
for (const { name, key, value, drill, bare, primary } of summary) {
    console.log(
        `${name.padEnd(8)}  ${(primary ? key : `(${key})`).padEnd(15)}  ${value.toFixed(2).padStart(5)}  ` +
            `${spread(drill).padEnd(16)}  ${spread(bare)}`,
    );
}
