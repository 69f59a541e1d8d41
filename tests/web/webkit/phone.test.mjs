// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' narrow arrangement in WebKit: MiniBrowser's window made as
// a phone held upright (390 × 844 asked; its toolbar keeps the page some
// 450 pixels wide, still a narrow screen), every window in its narrow
// arrangement as the table places it, its keys and buttons 44 × 44 pixels
// or more and its texts 16 or more, nothing wider than the page; then the
// window turned across (the wide arrangement, as the desktop's table
// places it) and back, the pupil's text kept. By mouse: WebKit's driver has
// no touch input (drill.test.mjs checks that a pointer of type touch
// arrives as the mouse); the rounds by touch run in Chromium
// (tests/web/browser/phone.test.mjs).

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { assertNarrow, assertWide, measureWindow, windows } from '../browser/narrow.mjs';
import { mouse, openDrill, read, role, useWebKit, waitFor } from './webkit.mjs';

const webkit = useWebKit();

// The page scrolled until the control lies whole in the window. WebKit's
// driver moves its pointer only within what the window shows, and its
// wheel actions leave the page where it is (WebKitGTK 2.50), so the window
// is scrolled as a pupil's wheel would scroll it, by the window's own
// scrollBy; the click itself goes through WebKit's automation.
async function reach(driver, selector) {
    for (let attempt = 0; attempt < 4; ++attempt) {
        const [top, bottom, height] = await driver.executeScript(
            `const box = document.querySelector(arguments[0]).getBoundingClientRect();
             return [box.top, box.bottom, innerHeight];`,
            selector,
        );
        if (top >= 0 && bottom <= height) {
            return;
        }
        const delta = top < 0 ? top - 16 : bottom - height + 16;
        await driver.executeScript('window.scrollBy(0, arguments[0])', Math.round(delta));
    }
    throw new Error(`${selector} is not reached by scrolling`);
}

// A click on a control, scrolled to first.
async function click(driver, selector) {
    await reach(driver, selector);
    await mouse.click(driver, selector);
}

async function turned(driver, width, height, arrangement) {
    await driver.manage().window().setRect({ width, height });
    await waitFor(
        driver,
        (wanted) => document.querySelector('.window')?.dataset.arrangement === wanted,
        [arrangement],
        { what: `the ${arrangement} arrangement` },
    );
    return driver.executeScript(measureWindow);
}

test('held upright, every window in its narrow arrangement; turned, the wide one and back', async () => {
    const { driver, server } = webkit;
    await driver.manage().window().setRect({ width: 390, height: 844 });
    await openDrill(driver, server.url);
    for (const window of [...windows.slice(1), windows[0]]) {
        if (!window.set) {
            await click(driver, role('QuitButton'));
        } else if (window.set > 1) {
            await click(driver, role('QuitButton'));
            await click(driver, `${role('SetButton')}[data-set="${window.set}"]`);
        }
        await waitFor(
            driver,
            (name) => document.title === name && document.querySelector('.window:not([inert])'),
            [window.name],
            { what: window.name },
        );
        const seen = await driver.executeScript(measureWindow);
        assert.ok(
            seen.page.innerWidth <= 500 && seen.page.innerWidth < seen.page.innerHeight,
            `the page is ${seen.page.innerWidth} × ${seen.page.innerHeight}`,
        );
        assertNarrow(seen, window, `${window.name}, upright`);
    }
    // On sheet 1, a text in 式, kept through the turns.
    await click(driver, `${role('SetButton')}[data-set="${windows[1].set}"]`);
    await click(driver, role('Expression'));
    for (const digit of ['1', '2']) {
        await click(driver, `${role('Key')}[data-key-text="${digit}"]`);
    }
    for (const [width, height, arrangement] of [
        [844, 390, 'wide'],
        [390, 844, 'narrow'],
    ]) {
        const seen = await turned(driver, width, height, arrangement);
        const what = `${windows[1].name}, ${width} × ${height}`;
        if (arrangement === 'wide') {
            assertWide(seen, windows[1], what);
        } else {
            assertNarrow(seen, windows[1], what);
        }
        assert.equal(await read(driver, 'Expression'), '12', what);
    }
    assert.deepEqual(server.reports, []);
});
