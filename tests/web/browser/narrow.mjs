// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the tests of the windows' narrow arrangement (a phone held upright)
// share in every engine: the windows with their wide and narrow tables
// (core/layouts.js, which app.js holds), the window measured on the page (a function the page
// runs, by puppeteer's evaluate or WebDriver's executeScript), and the
// checks of what was measured against the tables.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { pageDir } from './harness.mjs';

export const { default: tables } = await import(
    pathToFileURL(join(pageDir, 'core', 'layouts.js')).href
);

// Each window's name (its caption), its wide table and its narrow one:
// 目次, then the sheets.
export const windows = [
    { name: '目次', wide: tables.contents, narrow: tables.narrow.contents },
    ...tables.problemSets.map(({ number }) => ({
        name: `文章問題${number}`,
        set: number,
        wide: tables.sheets[number],
        narrow: tables.narrow.sheets[number],
    })),
];

// The wide arrangement where the screen is wide: the desktop's table at
// the scale that fits the screen, as on a tablet.
export function assertWide(seen, window, what) {
    assert.equal(seen.arrangement, 'wide', what);
    const { innerWidth: width, innerHeight: height } = seen.page;
    const scale = Math.min(width / (window.wide.width / 15), height / (window.wide.height / 15));
    near(seen.scale, scale, `${what} scale`);
    assertPlaces(seen, window.wide, what);
}

// The window as the screen shows it: its arrangement and scale; each
// control's box in the panel's own pixels and on the page (the page's
// scroll added), whether it shows, its text's size on the screen and
// whether its text fits it; and the page's own extent.
export function measureWindow() {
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
            innerHeight,
        },
    };
}

export const near = (actual, expected, what) =>
    assert.ok(Math.abs(actual - expected) < 0.05, `${what}: ${actual}, not ${expected}`);

// Every control shown where table places it, at the panel's scale (keys in
// their frame); a label sized to its caption takes the size its text needs.
export function assertPlaces(seen, table, what) {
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

// The narrow arrangement on a narrow screen held upright: across its
// width, its keys and buttons and texts large enough, nothing clipped.
export function assertNarrow(seen, window, what) {
    assert.equal(seen.arrangement, 'narrow', what);
    near(seen.scale, seen.page.clientWidth / (window.narrow.width / 15), `${what} scale`);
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
