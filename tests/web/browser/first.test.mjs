// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The first sheet before the core has come, in real Chromium (and in
// Firefox, with BUNSHO_BROWSER=firefox): with the core's WebAssembly held
// back, the page shows one of the build's first problems whole and takes a
// pupil's round at once, by touch, the keypad and the keyboard (a sign the
// core writes otherwise, a Backspace), then 採点; nothing of it shows yet.
// Once the core comes, the round is finished as the core alone finishes
// the same round on the same problem: the page's every text and box is
// what the edition's core under Node shows after the same steps, loaded on
// the problem's reals (firstround.mjs; WebKit's in ../webkit/first.test.mjs).

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { keypad, pupil, role, sheetWindow, useDrill } from './drill.mjs';
import { aRound, checkRound, coreAlone, readSheet, set, shownProblem } from './firstround.mjs';
import { coreReady, readyWindow, startBrowser } from './harness.mjs';

const drill = useDrill({ browser: false });
const sheet = sheetWindow(set);

test('a round begun before the core has come ends as the core alone ends it', async () => {
    const browser = await startBrowser();
    try {
        const { page } = await browser.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        await page.setRequestInterception(true);
        let release;
        const held = new Promise((resolvePromise) => {
            release = resolvePromise;
        });
        page.on('request', (request) => {
            if (request.url().endsWith('/core/bunsho-core.wasm')) {
                held.then(() => request.continue());
            } else {
                request.continue();
            }
        });
        await page.goto(drill.server.url);
        await page.waitForSelector(`${sheet}${readyWindow.slice('.window'.length)}`, {
            visible: true,
        });
        await page.waitForSelector('#loading', { hidden: true });
        await page.evaluate(() => document.fonts.ready.then(() => undefined));

        const before = await page.evaluate(readSheet, sheet);
        const model = await shownProblem(before.controls);
        const steps = await aRound(
            {
                tap: (name) => pupil.tap(page, role(name)),
                keypad: (text) => keypad(page, text, pupil.tap),
                type: (text) => pupil.type(page, text),
                backspace: () => pupil.press(page, 'Backspace'),
            },
            model,
        );
        const waiting = await page.evaluate(readSheet, sheet);

        release();
        await page.waitForSelector(coreReady, { timeout: 30000 });
        const after = await page.evaluate(readSheet, sheet);
        checkRound({ before, waiting, after, alone: await coreAlone(model.reals, steps), model });
        assert.deepEqual(errors, []);
    } finally {
        await browser.close();
    }
});
