// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A first visit's scripts, in Chromium or Firefox (BUNSHO_BROWSER): until
// the first sheet shows, every script but app.js and the core's
// WebAssembly are held back, and the sheet shows all the same; the page's
// own record of its requests (Resource Timing) then says that it asked for
// one script before the frame that showed the sheet, app.js, the page's
// first path joined in one. Then, let through, the core and the late
// modules (目次's and プリント's) come after it, each once, and work: 目次
// opens from the sheet and プリント's dialog from 目次, taking the modules
// of the first path from app.js.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { contentsWindow, role, sheetWindow } from './drill.mjs';
import { loadCore, pupil, startBrowser, startServer, waitForDrill } from './harness.mjs';

// The scripts of the page, and what the sheet does not wait for.
const isScript = (path) => /\.m?js$/.test(path) && path !== '/sw.js';
const heldBack = (path) => (isScript(path) && path !== '/app.js') || path.endsWith('.wasm');
// What comes after the sheet: the core and the modules the first sheet
// does not need.
const later = [
    '/core/bunsho-core.mjs',
    '/core/bunsho-core.wasm',
    '/core/bunsho-print.mjs',
    '/core/bunsho-print.wasm',
    '/ui/contents.js',
    '/ui/print.js',
];

let server;
let browser;
before(async () => {
    server = await startServer();
    browser = await startBrowser();
});
after(async () => {
    await browser?.close();
    await server?.stop();
});

async function until(check, what, timeout = 20000) {
    const deadline = Date.now() + timeout;
    while (!check()) {
        if (Date.now() > deadline) {
            throw new Error(`waited in vain for ${what}`);
        }
        await new Promise((done) => setTimeout(done, 50));
    }
}

test('a first visit asks for one script before the sheet shows, and the core and the late modules after it', async () => {
    const form = (await loadCore()).worksheetForm();
    const { page } = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const asked = [];
    const answered = new Map();
    const held = [];
    let shown = false;
    // The time of the first frame with the sheet in the page: the first
    // animation frame once it is there, asked for before any of the
    // page's own for that frame.
    await page.evaluateOnNewDocument((selector) => {
        new MutationObserver((_changes, observer) => {
            if (document.querySelector(selector)) {
                observer.disconnect();
                requestAnimationFrame(() => {
                    window.sheetFrameAt = performance.now();
                });
            }
        }).observe(document, { childList: true, subtree: true });
    }, sheetWindow(1));
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        const url = new URL(request.url());
        if (url.origin !== server.origin) {
            request.continue();
            return;
        }
        asked.push({ path: url.pathname });
        if (!shown && heldBack(url.pathname)) {
            held.push(request);
        } else {
            request.continue();
        }
    });
    page.on('response', (response) => {
        const url = new URL(response.url());
        if (url.origin === server.origin) {
            answered.set(url.pathname, [...(answered.get(url.pathname) ?? []), response.status()]);
        }
    });

    // The page's load may wait for what is held back (Firefox's does).
    const loaded = page.goto(server.url);
    await page.waitForSelector(sheetWindow(1), { visible: true, timeout: 20000 }).catch(() => {
        const paths = asked.map((request) => request.path).filter(isScript);
        assert.fail(`no sheet with only app.js let through; the scripts asked: ${paths.join(' ')}`);
    });
    shown = true;
    assert.equal(answered.get('/app.js')?.join(), '200');
    for (const request of held) {
        request.continue();
    }
    await loaded;

    assert.equal(await waitForDrill(page), '文章問題1');
    await until(
        () => later.every((path) => answered.has(path)),
        `${later.join(', ')} (asked: ${asked.map((request) => request.path).join(' ')})`,
    );
    for (const path of later) {
        // Or revalidated, where the worker's copy came first (Firefox).
        assert.match(answered.get(path).join(), /^(200|304)$/, path);
        assert.equal(
            asked.filter((request) => request.path === path).length,
            1,
            `${path} asked for once`,
        );
    }
    // The page's own record: its scripts and when it asked for each.
    const record = await page.evaluate(() => ({
        sheetFrameAt: window.sheetFrameAt,
        resources: performance.getEntriesByType('resource').map((entry) => ({
            path: new URL(entry.name).pathname,
            start: entry.startTime,
        })),
    }));
    assert.ok(record.sheetFrameAt > 0, 'no frame with the sheet was seen');
    const scriptsBefore = record.resources
        .filter((entry) => isScript(entry.path) && entry.start < record.sheetFrameAt)
        .map((entry) => entry.path);
    assert.deepEqual(scriptsBefore, ['/app.js'], 'the scripts asked for before the sheet showed');
    for (const path of later) {
        const entry = record.resources.find((found) => found.path === path);
        assert.ok(entry, `${path} is not in the page's record`);
        assert.ok(entry.start >= record.sheetFrameAt, `${path} asked for before the sheet showed`);
    }
    // Every script of the page the visit asked for: app.js and the later
    // ones, none of the first path's modules on its own.
    const scripts = [...new Set(asked.map((request) => request.path).filter(isScript))].sort();
    assert.deepEqual(scripts, ['/app.js', ...later.filter(isScript)].sort());

    // The late modules at work, with the first path's modules of app.js.
    await pupil.tap(page, role('QuitButton'));
    await page.waitForSelector(contentsWindow, { visible: true });
    await pupil.tap(page, role('PrintButton'));
    await page.waitForSelector(`#${form.objectName}`, { visible: true });
    assert.deepEqual(errors, []);
    await page.close();
});
