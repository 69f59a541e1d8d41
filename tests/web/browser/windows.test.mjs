// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill's windows in Chromium against their layout tables, read from
// the core on its own (under Node): at scale 1 every control stands where
// its row places it, 1 CSS pixel for 15 twips; on a Chromebook's and an
// iPad's screens each window fills the screen's width or height with its
// proportions kept, and nothing on it is clipped. The accessibility tree
// names every control as the desktop does, with the right role; a mark is
// told by a polite live region; a hostile paste reaches a box as the
// desktop's paste rules leave it.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    copyFromAnotherPage,
    openDrill,
    openSet,
    pupil,
    read,
    role,
    showContents,
    useDrill,
} from './drill.mjs';
import { listedSets } from './harness.mjs';

const drill = useDrill({ core: true });
const click = pupil.click;

// Each window: how to show it, and its table.
const windows = [
    {
        name: '目次',
        layout: () => drill.core.contentsLayout(),
        show: (page) => showContents(page, click),
    },
    ...(await listedSets()).map((set) => ({
        name: `文章問題${set}`,
        layout: () => drill.core.sheetLayout(set),
        show: (page) => openSet(page, set, click),
    })),
];

// Every control's box on the page, relative to its window's panel, in the
// panel's own CSS pixels.
function placesOnPage(page) {
    return page.evaluate(() => {
        const panel = document.querySelector('.window');
        const scale = Number(panel.dataset.scale);
        const origin = panel.getBoundingClientRect();
        const places = {};
        for (const element of panel.querySelectorAll('.control')) {
            const box = element.getBoundingClientRect();
            places[element.id] = {
                left: (box.left - origin.left) / scale,
                top: (box.top - origin.top) / scale,
                width: box.width / scale,
                height: box.height / scale,
                shown: !element.hidden && getComputedStyle(element).display !== 'none',
            };
        }
        return { places, scale, width: origin.width / scale, height: origin.height / scale };
    });
}

const near = (actual, expected, what) =>
    assert.ok(Math.abs(actual - expected) < 0.05, `${what}: ${actual}, not ${expected}`);

for (const window of windows) {
    test(`${window.name}: every control where its row places it, at scale 1`, async () => {
        const layout = window.layout();
        const { page } = await drill.browser.newPage();
        try {
            // A screen of exactly the window's size shows it at scale 1.
            await page.setViewport({
                width: Math.round(layout.width / 15),
                height: Math.round(layout.height / 15),
                hasTouch: true,
            });
            await openDrill(page, drill.server.url);
            await window.show(page);
            assert.equal(await page.title(), window.name);
            const { places, scale, width, height } = await placesOnPage(page);
            near(
                scale,
                Math.min(
                    Math.round(layout.width / 15) / (layout.width / 15),
                    Math.round(layout.height / 15) / (layout.height / 15),
                ),
                'scale',
            );
            near(width, layout.width / 15, 'width');
            near(height, layout.height / 15, 'height');
            const frames = new Map(
                layout.controls.filter((c) => c.kind === 'Frame').map((c) => [c.objectName, c]),
            );
            let checked = 0;
            for (const control of layout.controls) {
                const place = places[control.objectName];
                assert.ok(place, `${control.objectName} is missing`);
                if (!place.shown) {
                    continue;
                }
                const frame = frames.get(control.parent);
                near(
                    place.left,
                    (control.left + (frame?.left ?? 0)) / 15,
                    `${control.objectName} left`,
                );
                near(
                    place.top,
                    (control.top + (frame?.top ?? 0)) / 15,
                    `${control.objectName} top`,
                );
                // A label sized to its caption takes the size its text needs.
                if (!control.autoSize) {
                    near(place.width, control.width / 15, `${control.objectName} width`);
                    if (!control.growDown) {
                        near(place.height, control.height / 15, `${control.objectName} height`);
                    }
                }
                ++checked;
            }
            assert.ok(checked >= layout.controls.length / 2, `only ${checked} controls shown`);
        } finally {
            await page.close();
        }
    });
}

const screens = [
    { name: 'a Chromebook', width: 1366, height: 768 },
    { name: 'an iPad across', width: 1024, height: 768 },
    { name: 'an iPad upright', width: 768, height: 1024 },
];

// The window's panel on screen, and its controls that do not fit: a
// control outside its window, a label's text outside the label, a box's
// or a button's text wider than it or its line taller.
function fitOnScreen(page) {
    return page.evaluate(() => {
        const panel = document.querySelector('.window');
        const box = panel.getBoundingClientRect();
        const inside = (inner, outer) =>
            inner.left >= outer.left - 0.5 &&
            inner.top >= outer.top - 0.5 &&
            inner.right <= outer.right + 0.5 &&
            inner.bottom <= outer.bottom + 0.5;
        const clipped = [];
        for (const element of panel.querySelectorAll('.control')) {
            if (element.hidden || element.getBoundingClientRect().width === 0) {
                continue;
            }
            const own = element.getBoundingClientRect();
            let fits = inside(own, box);
            const text = element.querySelector('.label-text');
            if (text) {
                fits = fits && inside(text.getBoundingClientRect(), own);
            } else if (!element.classList.contains('frame')) {
                const line = parseFloat(getComputedStyle(element).fontSize);
                fits =
                    fits &&
                    element.scrollWidth <= element.clientWidth + 1 &&
                    line <= element.clientHeight + 0.5;
            }
            if (!fits) {
                clipped.push(element.id);
            }
        }
        return {
            box: { left: box.left, top: box.top, width: box.width, height: box.height },
            clipped,
        };
    });
}

for (const screen of screens) {
    test(`on ${screen.name}, every window fills the screen and nothing is clipped`, async () => {
        const { page } = await drill.browser.newPage();
        try {
            await page.setViewport({ width: screen.width, height: screen.height, hasTouch: true });
            await openDrill(page, drill.server.url);
            for (const window of windows) {
                await window.show(page);
                const layout = window.layout();
                const scale = Math.min(
                    screen.width / (layout.width / 15),
                    screen.height / (layout.height / 15),
                );
                // A sheet's prompts differ from problem to problem: several.
                const problems = window.name === '目次' ? 1 : 8;
                for (let problem = 0; problem < problems; ++problem) {
                    if (problem > 0) {
                        await click(page, role('PoseButton'));
                    }
                    const fit = await fitOnScreen(page);
                    near(fit.box.width, (layout.width / 15) * scale, `${window.name} width`);
                    near(fit.box.height, (layout.height / 15) * scale, `${window.name} height`);
                    assert.ok(
                        fit.box.left >= -0.5 &&
                            fit.box.top >= -0.5 &&
                            fit.box.left + fit.box.width <= screen.width + 0.5 &&
                            fit.box.top + fit.box.height <= screen.height + 0.5,
                        `${window.name} lies off the screen`,
                    );
                    // One side of the screen filled.
                    assert.ok(
                        Math.abs(fit.box.width - screen.width) < 1 ||
                            Math.abs(fit.box.height - screen.height) < 1,
                        `${window.name} fills neither the width nor the height`,
                    );
                    assert.deepEqual(fit.clipped, [], `${window.name}: clipped controls`);
                }
            }
        } finally {
            await page.close();
        }
    });
}

// The accessible names and roles of a window's controls, as Chromium's
// accessibility tree has them.
async function accessibleControls(page) {
    const session = await page.createCDPSession();
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    // The text a node holds: its own name or its descendants' texts.
    const textOf = (node) =>
        node.role?.value === 'StaticText'
            ? (node.name?.value ?? '')
            : (node.childIds ?? [])
                  .map((id) => byId.get(id))
                  .filter(Boolean)
                  .map(textOf)
                  .join('');
    return nodes
        .filter((node) => !node.ignored)
        .map((node) => ({
            role: node.role?.value,
            name: node.name?.value ?? '',
            description: node.description?.value ?? '',
            live: node.properties?.find((property) => property.name === 'live')?.value?.value,
            text: textOf(node),
        }));
}

for (const set of await listedSets()) {
    test(`文章問題${set}: the accessibility tree names every control as the desktop does`, async () => {
        const layout = drill.core.sheetLayout(set);
        const { page } = await drill.browser.newPage();
        try {
            await openDrill(page, drill.server.url);
            await openSet(page, set, click);
            await click(page, role('GradeButton'));
            const nodes = await accessibleControls(page);
            const expected = [];
            for (const control of layout.controls) {
                if (control.kind === 'Button') {
                    expected.push({
                        role: 'button',
                        name: control.caption,
                        description: control.accessibleDescription,
                    });
                }
                if (control.kind === 'TextBox' && !control.role.startsWith('WorkField')) {
                    const visible = await page.$eval(
                        `#${control.objectName}`,
                        (element) => !element.hidden,
                    );
                    if (visible) {
                        expected.push({
                            role: 'textbox',
                            name: control.accessibleName,
                            description: control.accessibleDescription,
                        });
                    }
                }
            }
            for (const want of expected) {
                const found = nodes.find(
                    (node) => node.role === want.role && node.name === want.name,
                );
                assert.ok(found, `no ${want.role} named ${want.name}`);
                if (want.description) {
                    assert.equal(found.description, want.description, want.name);
                }
            }
            // The marks, told politely as they change, and the hint the
            // empty boxes earn.
            const marks = nodes.filter((node) => node.live === 'polite' && node.text);
            assert.deepEqual(
                marks.map((node) => node.text),
                ['×', '×', '式を 書こう。'],
            );
            // The window itself, named by its caption.
            assert.ok(
                nodes.find((node) => node.role === 'region' && node.name === `文章問題${set}`),
            );
        } finally {
            await page.close();
        }
    });
}

test('目次: its buttons by their captions, with what they do', async () => {
    const layout = drill.core.contentsLayout();
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        await showContents(page, click);
        const nodes = await accessibleControls(page);
        for (const control of layout.controls.filter((c) => c.kind === 'Button')) {
            assert.ok(
                nodes.find((node) => node.role === 'button' && node.name === control.caption),
                `no button ${control.caption}`,
            );
        }
        for (const set of await listedSets()) {
            assert.ok(
                nodes.find(
                    (node) =>
                        node.role === 'button' &&
                        node.name === String(set) &&
                        node.description === `小4文章問題${set}をひらきます`,
                ),
            );
        }
    } finally {
        await page.close();
    }
});

// What a hostile paste leaves in 式: its line breaks, tabs and other
// control characters gone, the keyboard's signs written as the keypad
// writes them ("m" as the "ｍ" of "ｃｍ").
const pastes = [
    { pasted: '12\n+\r\n5\t=17', left: '12＋5＝17' },
    { pasted: '\u0007\u001b[31m3*4\u2028=12', left: '[31ｍ3×4＝12' },
    { pasted: '１２÷３', left: '12÷3' },
];

test('a hostile paste reaches 式 as the paste rules leave it', async () => {
    const { page } = await drill.browser.newPage();
    await openDrill(page, drill.server.url);
    const source = await drill.browser.browser.newPage();
    try {
        await source.goto('about:blank');
        for (const { pasted, left } of pastes) {
            // The text copied from another page, through the keyboard.
            await copyFromAnotherPage(source, page, pasted);
            await click(page, role('Expression'));
            await pupil.chord(page, 'Control', 'KeyA');
            await page.keyboard.press('Backspace');
            await pupil.chord(page, 'Control', 'KeyV');
            assert.equal(await read(page, 'Expression'), left, JSON.stringify(pasted));
        }
    } finally {
        await source.close();
        await page.close();
    }
});
