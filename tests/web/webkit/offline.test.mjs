// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An offline start in WebKit: a first visit, which leaves the worker with
// its copy of the edition, then the server stopped (nothing answers on its
// port) and the drill opened again: it starts from the worker's copy and
// takes input. WebKitGTK's automation session runs service workers as
// Safari does.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { webDir } from '../browser/harness.mjs';
import { mouse, openDrill, read, role, useWebKit, waitFor } from './webkit.mjs';

const webkit = useWebKit();

// How many files the worker's list names (its copy holds each of them, and
// the page's folder besides).
const listed = JSON.parse(
    /const FILES = (\[[\s\S]*?\]);/
        .exec(readFileSync(join(webDir, 'sw.js'), 'utf8'))[1]
        .replace(/,\s*\]$/, ']'),
).length;

test('after a first visit the drill starts with the server stopped', async () => {
    const { driver, server } = webkit;
    assert.equal(await openDrill(driver, server.url), '文章問題1');
    await waitFor(
        driver,
        () =>
            navigator.serviceWorker
                .getRegistration()
                .then((registration) => registration?.active?.state === 'activated'),
        [],
        { what: 'the worker' },
    );
    // The worker's copy is whole once its cache holds every file it lists.
    assert.ok(listed > 10, `the worker lists ${listed} files`);
    await waitFor(
        driver,
        (count) =>
            caches
                .keys()
                .then((names) => Promise.all(names.map((name) => caches.open(name))))
                .then((opened) => Promise.all(opened.map((cache) => cache.keys())))
                .then((lists) => lists.flat().length >= count),
        [listed],
        { what: "the worker's copy" },
    );
    // A mark on this page, which a new page does not have.
    await driver.executeScript('window.firstVisit = true');
    await server.stop();
    const refused = await fetch(server.url).then(
        () => false,
        () => true,
    );
    assert.ok(refused, 'the server still answers');

    assert.equal(await openDrill(driver, `${server.url}?offline`), '文章問題1');
    assert.equal(await driver.executeScript('return window.firstVisit ?? null'), null);
    assert.equal(
        await driver.executeScript(
            "return document.querySelector('.failure')?.textContent ?? null",
        ),
        null,
    );
    // It takes input: a problem posed, 式 focused and empty, a key writes.
    await mouse.click(driver, role('PoseButton'));
    assert.equal(await read(driver, 'Expression'), '');
    await mouse.click(driver, `${role('Key')}[data-key-text="7"]`);
    assert.equal(await read(driver, 'Expression'), '7');
});
