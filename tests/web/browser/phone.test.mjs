// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill on a phone held upright, in Chromium as a phone (a mobile
// viewport with touch) at 360 × 640, 390 × 844 and 412 × 915: every window
// takes its narrow arrangement (core/layouts.js, narrow), across the
// screen's width; every control stands where that table places it; every
// key and button measures 44 × 44 pixels or more and every text 16 pixels
// or more on the screen; nothing is clipped (nothing wider than the page,
// every control inside the screen's width, down the page only); a round
// on each sheet by touch, the page scrolled by the finger to what lies
// below; and the phone turned: the wide arrangement, as the table of the
// desktop places it, and back again, the pupil's text and focus kept. In
// Firefox (BUNSHO_BROWSER=firefox), once: the windows on the 390 × 844
// phone, a round on the first sheet and the turn, the page scrolled by the
// wheel (Firefox's touch actions over WebDriver BiDi tap, but scroll
// nothing). The measures and checks are narrow.mjs's, which WebKit's test
// shares.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    centre,
    clearKey,
    keypad,
    openDrill,
    read,
    role,
    sheetWindow,
    contentsWindow,
    useDrill,
} from './drill.mjs';
import { listedSets } from './harness.mjs';
import { assertNarrow, assertWide, measureWindow, near, windows as shown } from './narrow.mjs';

const drill = useDrill({ browser: { touch: false } });
// The engine BUNSHO_BROWSER names: Chromium by default; Firefox (over
// WebDriver BiDi) runs the windows on one phone, a round on one sheet and
// the turn, once.
const engine = process.env.BUNSHO_BROWSER || 'chromium';
const once = engine !== 'chromium';
const sets = (await listedSets()).slice(0, once ? 1 : undefined);

const phones = [
    { name: 'a small phone', width: 360, height: 640 },
    { name: 'a phone', width: 390, height: 844 },
    { name: 'a large phone', width: 412, height: 915 },
];

function phoneViewport({ width, height }) {
    return { width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
}

// The page scrolled by a finger's swipe until the control lies whole on
// the screen: the finger put down at the window's left edge, slid slowly
// and lifted at rest, not flung (a fling would swallow the next tap).
async function reach(page, selector) {
    for (let attempt = 0; attempt < 8; ++attempt) {
        const element = await page.waitForSelector(selector, { visible: true });
        const box = await element.boundingBox();
        const { height } = page.viewport();
        if (box.y >= 0 && box.y + box.height <= height) {
            return;
        }
        // Up the page (the finger moving up) to what lies below, down to
        // what lies above; at most most of a screen a swipe.
        const wanted = box.y < 0 ? -box.y + 16 : -(box.y + box.height - height + 16);
        const distance = Math.max(-height * 0.7, Math.min(height * 0.7, wanted));
        if (engine === 'firefox') {
            // Firefox's touch actions over BiDi scroll nothing: its wheel.
            await page.mouse.move(2, height / 2);
            await page.mouse.wheel({ deltaY: Math.round(-distance) });
            await page.waitForFunction(() => new Promise(requestAnimationFrame).then(() => true));
            continue;
        }
        const from = distance < 0 ? height * 0.85 : height * 0.15;
        const steps = Math.ceil(Math.abs(distance) / 20);
        await page.touchscreen.touchStart(2, from);
        for (let step = 1; step <= steps; ++step) {
            await page.touchscreen.touchMove(2, from + (distance * step) / steps);
        }
        await new Promise((resolve) => setTimeout(resolve, 300));
        await page.touchscreen.touchEnd();
    }
    throw new Error(`${selector} is not reached by scrolling`);
}

// A tap on a control, scrolled to first.
async function tap(page, selector) {
    await reach(page, selector);
    const { x, y } = await centre(page, selector);
    await page.touchscreen.tap(x, y);
}

async function showContents(page) {
    await tap(page, role('QuitButton'));
    await page.waitForSelector(contentsWindow, { visible: true });
}

async function openSet(page, set) {
    if (await page.$(sheetWindow(set))) {
        return;
    }
    if (!(await page.$(contentsWindow))) {
        await showContents(page);
    }
    await tap(page, `${role('SetButton')}[data-set="${set}"]`);
    await page.waitForSelector(sheetWindow(set), { visible: true });
}

// The windows, each with how to show it.
const windows = shown.map((window) => ({
    ...window,
    show: (page) => (window.set ? openSet(page, window.set) : showContents(page)),
}));

for (const phone of once ? [phones[1]] : phones) {
    test(`on ${phone.name} (${phone.width} × ${phone.height}), every window in its narrow arrangement`, async () => {
        const { page } = await drill.browser.newPage();
        try {
            await page.setViewport(phoneViewport(phone));
            await openDrill(page, drill.server.url);
            for (const window of windows) {
                await window.show(page);
                assert.equal(await page.title(), window.name);
                // A sheet's prompts differ from problem to problem: several.
                const problems = window.name === '目次' ? 1 : 6;
                for (let problem = 0; problem < problems; ++problem) {
                    if (problem > 0) {
                        await tap(page, role('PoseButton'));
                    }
                    const seen = await page.evaluate(measureWindow);
                    const what = `${window.name}, problem ${problem}`;
                    near(seen.scale, phone.width / (window.narrow.width / 15), `${what} scale`);
                    assertNarrow(seen, window, what);
                }
            }
        } finally {
            await page.close();
        }
    });
}

// The model's texts while 答え合わせ is held by a finger, and whether it
// shows.
async function heldModel(page) {
    await reach(page, role('ShowModelButton'));
    const { x, y } = await centre(page, role('ShowModelButton'));
    await page.touchscreen.touchStart(x, y);
    const shown = await Promise.all(
        ['ModelExpression', 'ModelAnswer'].map((name) =>
            page.$eval(role(name), (element) => ({
                text: element.value,
                shown: !element.hidden && element.getBoundingClientRect().width > 0,
            })),
        ),
    );
    await page.touchscreen.touchEnd();
    return shown;
}

const marks = async (page) => [await read(page, 'ExpressionMark'), await read(page, 'AnswerMark')];

for (const set of sets) {
    test(`a round on sheet ${set} by touch on a phone held upright`, async () => {
        const { page } = await drill.browser.newPage();
        try {
            await page.setViewport(phoneViewport(phones[1]));
            await openDrill(page, drill.server.url);
            await openSet(page, set);
            await tap(page, role('PoseButton'));
            assert.equal(await read(page, 'Expression'), '');
            // A wrong answer, marked ××.
            await tap(page, role('Expression'));
            await keypad(page, '1＋1', tap);
            await tap(page, role('Answer'));
            await keypad(page, '0', tap);
            await tap(page, role('GradeButton'));
            assert.deepEqual(await marks(page), ['×', '×']);
            // The model while the finger holds 答え合わせ, gone after.
            const shown = await heldModel(page);
            assert.ok(
                shown.every((box) => box.shown),
                `the model is not shown: ${JSON.stringify(shown)}`,
            );
            const [expression, answer] = shown.map((box) => box.text);
            assert.match(expression, /＝/);
            assert.ok(answer.length > 0);
            assert.ok(
                await page.$eval(role('ModelExpression'), (element) => element.hidden),
                'the model stays after the finger is lifted',
            );
            // The model written with the keys: ○○.
            await tap(page, role('Expression'));
            await clearKey(page, tap);
            await keypad(page, expression, tap);
            await tap(page, role('Answer'));
            await clearKey(page, tap);
            await keypad(page, answer, tap);
            assert.equal(await read(page, 'Expression'), expression);
            assert.equal(await read(page, 'Answer'), answer);
            await tap(page, role('GradeButton'));
            assert.deepEqual(await marks(page), ['○', '○']);
        } finally {
            await page.close();
        }
    });
}

test('turning the phone: the wide arrangement across, the narrow one upright, the text and focus kept', async () => {
    const upright = phoneViewport(phones[1]);
    const across = { ...upright, width: upright.height, height: upright.width };
    const { page } = await drill.browser.newPage();
    try {
        await page.setViewport(upright);
        await openDrill(page, drill.server.url);
        for (const window of [windows[1], windows[0]]) {
            await window.show(page);
            const sheet = window !== windows[0];
            if (sheet) {
                await tap(page, role('Expression'));
                await keypad(page, '12', tap);
            }
            for (const [screen, arrangement] of [
                [across, 'wide'],
                [upright, 'narrow'],
                [across, 'wide'],
                [upright, 'narrow'],
            ]) {
                await page.setViewport(screen);
                await page.waitForFunction(
                    (wanted) => document.querySelector('.window').dataset.arrangement === wanted,
                    {},
                    arrangement,
                );
                const seen = await page.evaluate(measureWindow);
                const what = `${window.name}, ${screen.width} × ${screen.height}`;
                if (arrangement === 'wide') {
                    assertWide(seen, window, what);
                } else {
                    assertNarrow(seen, window, what);
                }
                if (sheet) {
                    assert.equal(await read(page, 'Expression'), '12', what);
                    assert.equal(
                        await page.evaluate(() => document.activeElement.dataset.role),
                        'Expression',
                        what,
                    );
                }
            }
        }
    } finally {
        await page.close();
    }
});
