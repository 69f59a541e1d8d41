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
    readTexts,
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
    // A phone across shows each window whole, scaled down; held upright it
    // takes the windows' narrow arrangement (phone.test.mjs).
    { name: 'a phone across', width: 844, height: 390 },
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
// accessibility tree has them, in the tree's order (the order they are
// read in), each with the role of the control it belongs to (its DOM
// node's nearest data-role).
async function accessibleControls(page) {
    const session = await page.createCDPSession();
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const textOf = readTexts(nodes);
    // The tree's nodes from the root down, depth first.
    const ordered = [];
    const walk = (node) => {
        ordered.push(node);
        for (const id of node.childIds ?? []) {
            const child = byId.get(id);
            if (child) {
                walk(child);
            }
        }
    };
    walk(nodes.find((node) => !node.parentId));
    const controls = [];
    for (const node of ordered.filter((each) => !each.ignored)) {
        let controlRole = null;
        if (node.backendDOMNodeId) {
            const { object } = await session.send('DOM.resolveNode', {
                backendNodeId: node.backendDOMNodeId,
            });
            if (object.objectId) {
                const { result } = await session.send('Runtime.callFunctionOn', {
                    objectId: object.objectId,
                    functionDeclaration:
                        'function () { const at = this.nodeType === 1 ? this : this.parentElement; return at?.closest("[data-role]")?.dataset.role ?? null; }',
                    returnByValue: true,
                });
                controlRole = result.value;
            }
        }
        controls.push({
            role: node.role?.value,
            name: node.name?.value ?? '',
            description: node.description?.value ?? '',
            live: node.properties?.find((property) => property.name === 'live')?.value?.value,
            text: textOf(node),
            controlRole,
        });
    }
    await session.detach();
    return controls;
}

// The controls in the order the tree reads them, each once.
function readControls(nodes) {
    const roles = [];
    for (const { controlRole } of nodes) {
        if (controlRole && !roles.includes(controlRole)) {
            roles.push(controlRole);
        }
    }
    return roles;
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
            // The marks, told politely as they change, by the names the
            // core gives their signs (a wrong answer's "×" as "ばつ", not as
            // the multiplication sign), and the hint the empty boxes earn.
            const marks = nodes.filter((node) => node.live === 'polite' && node.text);
            const wrong = layout.controls
                .find((c) => c.role === 'ExpressionMark')
                .spoken.find((each) => each.shown === '×').spoken;
            assert.equal(wrong, 'ばつ');
            // In reading order, which puts a sheet's hint where its row is.
            const byRole = Object.fromEntries(marks.map((node) => [node.controlRole, node.text]));
            assert.equal(marks.length, 3);
            assert.deepEqual(byRole, {
                ExpressionMark: wrong,
                AnswerMark: wrong,
                Hint: '式を 書こう。',
            });
            // The labels that hold the sheet's state are not read.
            const read = readControls(nodes);
            for (const hidden of layout.controls.filter((c) => c.hiddenState)) {
                assert.ok(!read.includes(hidden.role), `${hidden.role} is read`);
            }
            assert.deepEqual(
                layout.controls
                    .filter((c) => c.hiddenState)
                    .map((c) => c.role)
                    .sort(),
                ['FocusTracker', 'ProblemType'],
            );
            // The prompt first, after nothing but the tally's line above
            // it, then the values' slots (each caption before its slot),
            // then 式 and its box.
            const promptAt = read.findIndex((name) => /^Prompt\d+$/.test(name));
            assert.ok(promptAt >= 0, read.join(' '));
            assert.ok(
                read.slice(0, promptAt).every((name) => name === 'Tally' || name === 'Praise'),
                read.join(' '),
            );
            read.splice(0, promptAt);
            const expressionAt = read.indexOf('ExpressionCaption');
            assert.ok(expressionAt >= 2, read.join(' '));
            const slots = read.slice(1, expressionAt);
            for (const slot of slots) {
                assert.match(slot, /^Slot(Caption)?[AIUE]$/, read.join(' '));
            }
            for (const [at, slot] of slots.entries()) {
                if (slot.startsWith('SlotCaption')) {
                    assert.equal(slots[at + 1], slot.replace('Caption', ''), read.join(' '));
                }
            }
            assert.equal(read[expressionAt + 1], 'Expression', read.join(' '));
            // The keys after the keypad's frame, the 答え box after the 式 box.
            assert.ok(read.indexOf('Key') > read.indexOf('Keypad'), read.join(' '));
            assert.ok(read.indexOf('Answer') > read.indexOf('Expression'), read.join(' '));
            // The window itself, named by its caption.
            assert.ok(
                nodes.find((node) => node.role === 'region' && node.name === `文章問題${set}`),
            );
        } finally {
            await page.close();
        }
    });
}

test('目次: its buttons by their captions or the names the core gives, with what they do', async () => {
    const layout = drill.core.contentsLayout();
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        await showContents(page, click);
        const nodes = await accessibleControls(page);
        for (const control of layout.controls.filter((c) => c.kind === 'Button')) {
            const name = control.accessibleName || control.caption;
            const found = nodes.find((node) => node.role === 'button' && node.name === name);
            assert.ok(found, `no button ${name}`);
            assert.equal(found.description, control.accessibleDescription, name);
        }
        // プリント(P)…, read as プリント, with what it does.
        const print = layout.controls.find((c) => c.role === 'PrintButton');
        assert.equal(print.caption, 'プリント(P)…');
        assert.ok(
            nodes.find(
                (node) =>
                    node.role === 'button' &&
                    node.name === 'プリント' &&
                    node.description === print.accessibleDescription &&
                    node.controlRole === 'PrintButton',
            ),
        );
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

// The tab order is the desktop's, whatever order the page reads its
// controls in: Tab from 式 takes the focus through every control that takes
// it, by the tables' tab places.
for (const set of await listedSets()) {
    test(`文章問題${set}: Tab goes through the controls by the desktop's tab places`, async () => {
        const layout = drill.core.sheetLayout(set);
        const { page } = await drill.browser.newPage();
        try {
            await openDrill(page, drill.server.url);
            await openSet(page, set, click);
            await click(page, role('Expression'));
            // The controls that take the focus now: shown and enabled.
            const focusable = [];
            for (const control of layout.controls) {
                if ((control.kind !== 'Button' && control.kind !== 'TextBox') || control.tab <= 0) {
                    continue;
                }
                const takes = await page.$eval(
                    `#${control.objectName}`,
                    (element) => !element.disabled && element.getClientRects().length > 0,
                );
                if (takes) {
                    focusable.push(control);
                }
            }
            const expected = focusable.sort((a, b) => a.tab - b.tab).map((c) => c.objectName);
            assert.equal(
                expected[0],
                layout.controls.find((c) => c.role === 'Expression').objectName,
            );
            const visited = [await page.evaluate(() => document.activeElement.id)];
            for (let step = 1; step < expected.length; ++step) {
                await pupil.press(page, 'Tab');
                visited.push(await page.evaluate(() => document.activeElement.id));
            }
            assert.deepEqual(visited, expected);
        } finally {
            await page.close();
        }
    });
}

// Under forced colours (a high-contrast theme), the labels that hold the
// sheet's state stay invisible: their text the colour of what lies behind.
test('the hidden state labels stay invisible under forced colours', async () => {
    const { page } = await drill.browser.newPage();
    try {
        const session = await page.createCDPSession();
        await session.send('Emulation.setEmulatedMedia', {
            features: [{ name: 'forced-colors', value: 'active' }],
        });
        await openDrill(page, drill.server.url);
        assert.equal(
            await page.evaluate(() => matchMedia('(forced-colors: active)').matches),
            true,
        );
        for (const set of await listedSets()) {
            await openSet(page, set, click);
            await click(page, role('PoseButton'));
            const hidden = drill.core.sheetLayout(set).controls.filter((c) => c.hiddenState);
            assert.equal(hidden.length, 2);
            for (const control of hidden) {
                const drawn = await page.$eval(`#${control.objectName}`, (label) => {
                    const text = label.querySelector('.label-text');
                    // The colour under the label: its own, or the window's
                    // where its own is transparent.
                    const own = getComputedStyle(label).backgroundColor;
                    const under =
                        own === 'rgba(0, 0, 0, 0)'
                            ? getComputedStyle(label.closest('.window')).backgroundColor
                            : own;
                    return {
                        text: text.textContent,
                        colour: getComputedStyle(text).color,
                        under,
                        window: getComputedStyle(label.closest('.window')).backgroundColor,
                    };
                });
                assert.ok(drawn.text.length > 0, control.objectName);
                assert.equal(drawn.colour, drawn.under, control.objectName);
                assert.equal(drawn.under, drawn.window, control.objectName);
            }
        }
        await session.detach();
    } finally {
        await page.close();
    }
});
