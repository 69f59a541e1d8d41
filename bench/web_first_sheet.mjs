// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node bench/web_first_sheet.mjs [FOLDER] [ROUNDS]
//
// The first painted sheet after navigation, against a bare page that shows
// the same texts in the same face, side by side in one run of Debian's
// Chromium (headless), the two taking turns, each round in a fresh
// profile of its own (a first visit: nothing cached, no worker yet). The
// moment a page's text is painted is Chromium's own (Element Timing, the
// render time of the elements marked elementtiming); the drill's count
// when every text its first sheet shows has painted, the bare page's when
// its texts have. The ratio of the medians is the figure (goal: 1.3 at
// most), with each side's spread.

import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
    loadCore,
    readyWindow,
    requireEdition,
    startBrowser,
    startServer,
} from '../tests/web/browser/harness.mjs';

const tree = resolve(fileURLToPath(new URL('..', import.meta.url)));
const folder = requireEdition(resolve(process.argv[2] ?? join(tree, 'build', 'web')));
const rounds = Number(process.argv[3] ?? 10);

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

// The moment the last of a page's marked texts painted, from the start of
// the navigation, in milliseconds: once the page's window is ready (the
// drill's sheet shows before its core is ready, and is ready when the core
// has drawn its first problem), each of its marked texts that shows then
// is waited for, those of the problem among them.
async function paintedAt(browser, url, windowSelector) {
    const context = await browser.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    try {
        await page.goto(url, { waitUntil: 'load' });
        await page.waitForSelector(windowSelector, { visible: true });
        return await page.evaluate(
            (selector) =>
                new Promise((resolveTime, reject) => {
                    const wanted = new Set(
                        [...document.querySelectorAll(`${selector} [elementtiming]`)]
                            .filter(
                                (element) =>
                                    element.checkVisibility() && element.textContent.trim(),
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
    } finally {
        await context.close();
    }
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const scratch = mkdtempSync(join(tmpdir(), 'bunsho-bench-'));
const copy = join(scratch, 'web');
cpSync(folder, copy, { recursive: true });
await writeBarePage(copy);
const server = await startServer(copy);
const browser = await startBrowser({ touch: false });
const drill = [];
const bare = [];
try {
    // A round not counted: the server compresses each file once, on its
    // first request, as a static server compresses ahead of time.
    await paintedAt(browser, server.url, readyWindow);
    await paintedAt(browser, `${server.url}bare.html`, '.bare');
    for (let round = 0; round < rounds; ++round) {
        drill.push(await paintedAt(browser, server.url, readyWindow));
        bare.push(await paintedAt(browser, `${server.url}bare.html`, '.bare'));
    }
} finally {
    await browser.close();
    await server.stop();
    rmSync(scratch, { recursive: true, force: true });
}

const spread = (values) => `${Math.min(...values).toFixed(1)} to ${Math.max(...values).toFixed(1)}`;
console.log(`First painted sheet after navigation, ${rounds} rounds each, taking turns`);
console.log(`drill's first sheet: median ${median(drill).toFixed(1)} ms (${spread(drill)})`);
console.log(
    `bare page, same texts and face: median ${median(bare).toFixed(1)} ms (${spread(bare)})`,
);
console.log(`ratio: ${(median(drill) / median(bare)).toFixed(2)} (goal: 1.3 at most)`);
