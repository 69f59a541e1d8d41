// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The edition works offline after its first visit: with the browser's
// network switched off, and with the server gone, a reload starts the page
// and shows the first sheet, from the worker's copy. Without a first
// visit the same cut leaves nothing to show. A changed file, assembled
// again, reaches the page on the next start, and the older copy is gone.

import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import {
    assemble,
    copyEdition,
    startBrowser,
    startServer,
    waitForDrill,
    watchWorkers,
} from './harness.mjs';

// The ways the network goes away.
const cuts = [
    {
        name: 'the network switched off in the browser',
        async cut({ session }) {
            await session.send('Network.emulateNetworkConditions', {
                offline: true,
                latency: 0,
                downloadThroughput: -1,
                uploadThroughput: -1,
            });
        },
    },
    {
        name: 'the server stopped',
        async cut({ server }) {
            await server.stop();
        },
    },
];

// With a first visit the page comes back; without one it cannot.
const visits = [
    { name: 'after a first visit', firstVisit: true },
    { name: 'without a first visit', firstVisit: false },
];

test('a reload with no network', async (t) => {
    for (const cut of cuts) {
        for (const visit of visits) {
            await t.test(`${cut.name}, ${visit.name}`, async () => {
                const server = await startServer();
                const browser = await startBrowser();
                try {
                    const { page, session } = await browser.newPage();
                    if (visit.firstVisit) {
                        const workers = await watchWorkers(session);
                        await page.goto(server.url);
                        assert.equal(await waitForDrill(page), '文章問題1');
                        await workers.activated();
                    }
                    await cut.cut({ session, server });
                    if (visit.firstVisit) {
                        const response = await page.reload();
                        assert.equal(response.status(), 200);
                        assert.ok(response.fromServiceWorker());
                        assert.equal(await waitForDrill(page), '文章問題1');
                    } else {
                        await assert.rejects(page.goto(server.url), /net::ERR_/);
                    }
                } finally {
                    await browser.close();
                    await server.stop();
                }
            });
        }
    }
});

// What tells two editions of the page apart here: its theme colour (the
// drill sets the document's title to its window's caption).
function themeColour(page) {
    return page.$eval('meta[name="theme-color"]', (meta) => meta.content);
}

function changedColour(html, from, to) {
    const changed = html.replace(
        `<meta name="theme-color" content="${from}">`,
        `<meta name="theme-color" content="${to}">`,
    );
    assert.notEqual(changed, html, 'the page has no theme colour to change');
    return changed;
}

// A first visit of an edition copy: the page shown and its worker
// activated; the page, its worker's versions, the first version and the
// page's theme colour.
async function firstVisit(browser, server) {
    const { page, session } = await browser.newPage();
    const workers = await watchWorkers(session);
    await page.goto(server.url);
    await waitForDrill(page);
    const first = await workers.activated();
    return { page, session, workers, first, oldColour: await themeColour(page) };
}

// What a new edition changes: the page, and a style sheet, which the
// browser keeps in its HTTP cache (the worker then finds that the
// browser's copy is not the new edition's, and asks the server).
const updates = [
    {
        file: 'index.html',
        name: 'a changed page',
        read: themeColour,
        change: (text, before) => changedColour(text, before, '#208081'),
        after: '#208081',
    },
    {
        file: 'style.css',
        name: 'a changed style sheet the browser keeps',
        read: (page) =>
            page.evaluate(() =>
                getComputedStyle(document.documentElement).getPropertyValue('--edition').trim(),
            ),
        change: (text) => `${text}\n:root { --edition: 2; }\n`,
        after: '2',
    },
];

test('an update reaches the page on the next start', async (t) => {
    for (const update of updates) {
        await t.test(update.name, () => updateReachesThePage(update));
    }
});

async function updateReachesThePage(update) {
    const edition = copyEdition();
    const server = await startServer(edition.dir);
    const browser = await startBrowser();
    try {
        const { page, workers, first } = await firstVisit(browser, server);
        const before = await update.read(page);
        assert.notEqual(before, update.after);

        // A new edition: the changed file, assembled again.
        const changed = join(edition.dir, update.file);
        writeFileSync(changed, update.change(readFileSync(changed, 'utf8'), before));
        assemble(edition.dir);

        // The start that finds the new worker still shows the copy it has.
        const reloaded = await page.reload();
        assert.ok(reloaded.fromServiceWorker());
        await waitForDrill(page);
        assert.equal(await update.read(page), before);
        const second = await workers.activated({ except: new Set([first.versionId]) });
        assert.notEqual(second.versionId, first.versionId);

        // The next start shows the new edition, from the new copy, offline too.
        await page.close();
        const next = await browser.newPage();
        await server.stop();
        const response = await next.page.goto(server.url);
        assert.ok(response.fromServiceWorker());
        assert.equal(await waitForDrill(next.page), '文章問題1');
        assert.equal(await update.read(next.page), update.after);

        // One copy is left, the new edition's.
        const { caches } = await next.session.send('CacheStorage.requestCacheNames', {
            securityOrigin: server.origin,
        });
        const edition2 = /const EDITION = '([0-9a-f]+)'/.exec(
            readFileSync(join(edition.dir, 'sw.js'), 'utf8'),
        )[1];
        assert.deepEqual(
            caches.map((cache) => cache.cacheName),
            [`bunsho-mondai-${edition2}`],
        );
    } finally {
        await browser.close();
        await server.stop();
        edition.cleanup();
    }
}

test('a deploy whose file differs from the list keeps the edition there was', async () => {
    const edition = copyEdition();
    const server = await startServer(edition.dir);
    const browser = await startBrowser();
    try {
        const { page, session, workers, first, oldColour } = await firstVisit(browser, server);

        // A new edition assembled, but its page left as it was on the server.
        const index = join(edition.dir, 'index.html');
        const oldPage = readFileSync(index, 'utf8');
        const newColour = '#208081';
        const newPage = changedColour(oldPage, oldColour, newColour);
        writeFileSync(index, newPage);
        assemble(edition.dir);
        writeFileSync(index, oldPage);

        // The starts find the new worker, whose copy fails its check.
        for (let start = 0; start < 2; ++start) {
            await page.reload();
            await waitForDrill(page);
            assert.equal(await themeColour(page), oldColour);
        }
        const redundant = () =>
            [...workers.versions.values()].some(
                (version) =>
                    version.versionId !== first.versionId && version.status === 'redundant',
            );
        for (let wait = 0; wait < 50 && !redundant(); ++wait) {
            await new Promise((done) => setTimeout(done, 100));
        }
        assert.ok(redundant(), 'the new worker was not given up');
        assert.equal(
            [...workers.versions.values()].find((version) => version.status === 'activated')
                ?.versionId,
            first.versionId,
        );
        const { caches } = await session.send('CacheStorage.requestCacheNames', {
            securityOrigin: server.origin,
        });
        assert.equal(caches.length, 1);

        // The page deployed too: the next starts bring the new edition.
        writeFileSync(index, newPage);
        await page.reload();
        await workers.activated({ except: new Set([first.versionId]) });
        await page.reload();
        await waitForDrill(page);
        assert.equal(await themeColour(page), newColour);
    } finally {
        await browser.close();
        await server.stop();
        edition.cleanup();
    }
});
