// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The first sheet before the core has come, in WebKit (WebKitGTK's
// MiniBrowser through WebKitWebDriver): with the core's WebAssembly held
// back by the test's server, the page shows one of the build's first
// problems whole and takes a pupil's round at once, by mouse, the keypad
// and the keyboard (a sign the core writes otherwise, a Backspace), then
// 採点; nothing of it shows yet. Once the core comes, the round is finished
// as the edition's core alone finishes it on the same problem
// (../browser/firstround.mjs, as Chromium's and Firefox's are).

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    aRound,
    checkRound,
    coreAlone,
    readSheet,
    set,
    shownProblem,
} from '../browser/firstround.mjs';
import { Key } from './selenium.mjs';
import {
    coreReady,
    keyboard,
    keypad,
    mouse,
    readyWindow,
    role,
    sheetWindow,
    useWebKit,
    waitFor,
} from './webkit.mjs';

const webkit = useWebKit();
const sheet = sheetWindow(set);

test('a round begun before the core has come ends as the core alone ends it', async () => {
    const { driver, server } = webkit;
    server.hold('/core/bunsho-core.wasm');
    try {
        await driver.get(server.url);
        await waitFor(
            driver,
            (selector) =>
                document.querySelector(selector) !== null &&
                document.getElementById('loading')?.hidden !== false,
            [`${sheet}${readyWindow.slice('.window'.length)}`],
            { what: 'the first sheet' },
        );
        await driver.executeAsyncScript('document.fonts.ready.then(() => arguments[0]())');

        const before = await driver.executeScript(readSheet, sheet);
        const model = await shownProblem(before.controls);
        const steps = await aRound(
            {
                tap: (name) => mouse.click(driver, role(name)),
                keypad: (text) => keypad(driver, text),
                type: (text) => keyboard.type(driver, text),
                backspace: () => keyboard.type(driver, Key.BACK_SPACE),
            },
            model,
        );
        const waiting = await driver.executeScript(readSheet, sheet);
        assert.ok(
            server.requests.every(({ path }) => path !== '/core/bunsho-core.wasm'),
            'the core was answered while held',
        );

        server.release();
        await waitFor(
            driver,
            (selector) => document.querySelector(selector) !== null,
            [coreReady],
            {
                what: 'the core',
            },
        );
        const after = await driver.executeScript(readSheet, sheet);
        checkRound({ before, waiting, after, alone: await coreAlone(model.reals, steps), model });
        assert.deepEqual(server.reports, []);
    } finally {
        server.release();
    }
});
