// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's session stores nothing on the device but the worker's copy of
// the edition: no cookie, nothing in localStorage, sessionStorage or
// IndexedDB, read back through Chromium's Storage, Network, DOMStorage and
// IndexedDB domains. The second case writes into each store from the test
// itself, and shows that the readers find what is there.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pupil, startBrowser, startServer, waitForDrill } from './harness.mjs';

// What a page could leave behind, written by the test (not by the page).
async function writeEveryStore(page) {
    await page.evaluate(async () => {
        localStorage.setItem('left', 'behind');
        sessionStorage.setItem('left', 'behind');
        // biome-ignore lint/suspicious/noDocumentCookie: a cookie the page must not keep, on purpose
        document.cookie = 'left=behind; max-age=3600; SameSite=Strict';
        await new Promise((done, fail) => {
            const opening = indexedDB.open('left-behind', 1);
            opening.onupgradeneeded = () => opening.result.createObjectStore('things');
            opening.onsuccess = () => {
                opening.result.close();
                done();
            };
            opening.onerror = () => fail(opening.error);
        });
    });
}

const cases = [
    { name: "after a pupil's session", write: null, stored: false },
    { name: 'with every store written by the test', write: writeEveryStore, stored: true },
];

let server;

before(async () => {
    server = await startServer();
});

after(async () => {
    await server?.stop();
});

// What the device holds for origin, as Chromium's domains tell it.
async function storedFor(browser, session, origin) {
    // The page's storage key (Storage.getStorageKey; its older name where
    // the browser lacks it).
    const { storageKey } = await session.send('Storage.getStorageKey', {}).catch(async () => {
        const { frameTree } = await session.send('Page.getFrameTree');
        return session.send('Storage.getStorageKeyForFrame', { frameId: frameTree.frame.id });
    });
    const browserSession = await browser.browser.target().createCDPSession();
    const { cookies } = await browserSession.send('Storage.getCookies', {});
    await browserSession.detach();
    await session.send('DOMStorage.enable');
    const items = async (isLocalStorage) =>
        (
            await session.send('DOMStorage.getDOMStorageItems', {
                storageId: { storageKey, isLocalStorage },
            })
        ).entries;
    const { databaseNames } = await session.send('IndexedDB.requestDatabaseNames', { storageKey });
    const { usageBreakdown } = await session.send('Storage.getUsageAndQuota', { origin });
    const usage = Object.fromEntries(
        usageBreakdown.map(({ storageType, usage: bytes }) => [storageType, bytes]),
    );
    return {
        cookies: cookies.map(({ name, domain }) => `${name}@${domain}`),
        localStorage: await items(true),
        sessionStorage: await items(false),
        indexedDB: databaseNames,
        usage,
    };
}

test('nothing is stored', async (t) => {
    for (const item of cases) {
        await t.test(item.name, async () => {
            const browser = await startBrowser();
            try {
                const { page, session } = await browser.newPage();
                await page.goto(server.url);
                await waitForDrill(page);
                await pupil.tap(page, '[data-role="PoseButton"]');
                await pupil.press(page, 'Tab');
                await pupil.type(page, '123');
                await page.reload();
                await waitForDrill(page);
                await pupil.doubleTap(page, '[data-role="PoseButton"]');
                if (item.write) {
                    await item.write(page);
                }
                const stored = await storedFor(browser, session, server.origin);
                if (item.stored) {
                    assert.deepEqual(stored.cookies, ['left@127.0.0.1']);
                    assert.deepEqual(stored.localStorage, [['left', 'behind']]);
                    assert.deepEqual(stored.sessionStorage, [['left', 'behind']]);
                    assert.deepEqual(stored.indexedDB, ['left-behind']);
                    assert.ok(stored.usage.indexeddb > 0);
                } else {
                    assert.deepEqual(stored.cookies, []);
                    assert.deepEqual(stored.localStorage, []);
                    assert.deepEqual(stored.sessionStorage, []);
                    assert.deepEqual(stored.indexedDB, []);
                    assert.equal(stored.usage.indexeddb ?? 0, 0);
                    assert.equal(stored.usage.websql ?? 0, 0);
                    assert.equal(stored.usage.file_systems ?? 0, 0);
                    // The worker's copy of the edition is what is kept.
                    assert.ok(stored.usage.cache_storage > 0);
                }
            } finally {
                await browser.close();
            }
        });
    }
});
