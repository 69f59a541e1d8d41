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
// desktop places it, and back again, the pupil's text and focus kept.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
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
import { listedSets, webDir } from './harness.mjs';

const drill = useDrill({ browser: { touch: false } });
const { default: tables } = await import(pathToFileURL(join(webDir, 'core', 'layouts.js')).href);
const sets = await listedSets();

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

// The windows: how to show each, its wide table and its narrow one.
const windows = [
    {
        name: '目次',
        wide: tables.contents,
        narrow: tables.narrow.contents,
        show: (page) => showContents(page),
    },
    ...sets.map((set) => ({
        name: `文章問題${set}`,
        wide: tables.sheets[set],
        narrow: tables.narrow.sheets[set],
        show: (page) => openSet(page, set),
    })),
];

// The window as the screen shows it: its arrangement and scale; each
// control's box in the panel's own pixels and on the page (the page's
// scroll added), whether it shows, its text's size on the screen and
// whether its text fits it; and the page's own extent.
function measure(page) {
    return page.evaluate(() => {
        const panel = document.querySelector('.window');
        const scale = Number(panel.dataset.scale);
        const origin = panel.getBoundingClientRect();
        const controls = {};
        for (const element of panel.querySelectorAll('.control')) {
            const box = element.getBoundingClientRect();
            const shown =
                !element.hidden &&
                getComputedStyle(element).display !== 'none' &&
                box.width > 0 &&
                getComputedStyle(element).visibility !== 'hidden';
            const text =
                element.querySelector('.label-text') ??
                element.querySelector('.frame-title') ??
                element;
            const textBox = text.getBoundingClientRect();
            let fits = true;
            if (element.classList.contains('label')) {
                fits =
                    textBox.left >= box.left - 0.5 &&
                    textBox.top >= box.top - 0.5 &&
                    textBox.right <= box.right + 0.5 &&
                    textBox.bottom <= box.bottom + 0.5;
            } else if (!element.classList.contains('frame')) {
                const line = parseFloat(getComputedStyle(element).fontSize);
                fits =
                    element.scrollWidth <= element.clientWidth + 1 &&
                    line <= element.clientHeight + 0.5;
            }
            controls[element.id] = {
                role: element.dataset.role,
                left: (box.left - origin.left) / scale,
                top: (box.top - origin.top) / scale,
                width: box.width / scale,
                height: box.height / scale,
                onScreen: { width: box.width, height: box.height },
                page: {
                    left: box.left + scrollX,
                    right: box.right + scrollX,
                    top: box.top + scrollY,
                    bottom: box.bottom + scrollY,
                },
                shown,
                button: element.tagName === 'BUTTON',
                textPixels: parseFloat(getComputedStyle(text).fontSize) * scale,
                hasText: (text.value ?? text.textContent).trim().length > 0,
                fits,
            };
        }
        const root = document.documentElement;
        return {
            arrangement: panel.dataset.arrangement,
            scale,
            controls,
            page: {
                scrollWidth: root.scrollWidth,
                clientWidth: root.clientWidth,
                scrollHeight: root.scrollHeight,
                innerWidth,
            },
        };
    });
}

const near = (actual, expected, what) =>
    assert.ok(Math.abs(actual - expected) < 0.05, `${what}: ${actual}, not ${expected}`);

// Every control shown where table places it, at the panel's scale (keys in
// their frame); a label sized to its caption takes the size its text needs.
function assertPlaces(seen, table, what) {
    const frames = new Map(
        table.controls.filter((c) => c.role === 'Keypad').map((c) => [c.objectName, c]),
    );
    let checked = 0;
    for (const control of table.controls) {
        const place = seen.controls[control.objectName];
        assert.ok(place, `${what}: ${control.objectName} is missing`);
        if (!place.shown) {
            continue;
        }
        const frame = control.role === 'Key' ? [...frames.values()][0] : undefined;
        const name = `${what}: ${control.objectName}`;
        near(place.left, (control.left + (frame?.left ?? 0)) / 15, `${name} left`);
        near(place.top, (control.top + (frame?.top ?? 0)) / 15, `${name} top`);
        if (!control.autoSize) {
            near(place.width, control.width / 15, `${name} width`);
            if (!control.growDown) {
                near(place.height, control.height / 15, `${name} height`);
            }
        }
        ++checked;
    }
    assert.ok(checked >= table.controls.length / 2, `${what}: only ${checked} controls shown`);
}

// The narrow arrangement on a phone: across the width, its keys and
// buttons and texts large enough, nothing clipped.
function assertOnPhone(seen, window, phone, what) {
    assert.equal(seen.arrangement, 'narrow', what);
    near(seen.scale, phone.width / (window.narrow.width / 15), `${what} scale`);
    assertPlaces(seen, window.narrow, what);
    const { page } = seen;
    assert.ok(page.scrollWidth <= page.clientWidth, `${what}: the page is wider than the screen`);
    for (const [id, control] of Object.entries(seen.controls)) {
        if (!control.shown) {
            continue;
        }
        const name = `${what}: ${id}`;
        if (control.button) {
            assert.ok(
                control.onScreen.width >= 44 - 0.01 && control.onScreen.height >= 44 - 0.01,
                `${name} is ${control.onScreen.width} × ${control.onScreen.height}`,
            );
        }
        if (control.hasText) {
            assert.ok(
                control.textPixels >= 16 - 0.01,
                `${name}'s text is ${control.textPixels} px`,
            );
        }
        // Inside the screen's width, and reached by scrolling down alone.
        assert.ok(
            control.page.left >= -0.5 && control.page.right <= page.innerWidth + 0.5,
            `${name} lies off the screen's width`,
        );
        assert.ok(
            control.page.top >= -0.5 && control.page.bottom <= page.scrollHeight + 0.5,
            `${name} lies off the page`,
        );
        assert.ok(control.fits, `${name} is clipped`);
    }
}

for (const phone of phones) {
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
                    assertOnPhone(
                        await measure(page),
                        window,
                        phone,
                        `${window.name}, problem ${problem}`,
                    );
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

// The wide arrangement where the phone lies across: the desktop's table
// at the scale that fits the screen, as on a tablet.
function assertWide(seen, window, screen, what) {
    assert.equal(seen.arrangement, 'wide', what);
    const scale = Math.min(
        screen.width / (window.wide.width / 15),
        screen.height / (window.wide.height / 15),
    );
    near(seen.scale, scale, `${what} scale`);
    assertPlaces(seen, window.wide, what);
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
                const seen = await measure(page);
                const what = `${window.name}, ${screen.width} × ${screen.height}`;
                if (arrangement === 'wide') {
                    assertWide(seen, window, screen, what);
                } else {
                    assertOnPhone(seen, window, phones[1], what);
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
