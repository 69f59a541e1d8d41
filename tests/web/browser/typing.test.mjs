// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Typing into a sheet's boxes in Chromium, as the desktop's boxes take it:
// keys typed one by one and an input method's commits written as the
// keypad writes them, a paste cut to the box's length but never inside a
// surrogate pair, a keypad key into a full box writing nothing, and a
// keypad key tapped into a selection made from the keyboard replacing it,
// with the caret after it.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    clearKey,
    copyFromAnotherPage,
    keypad,
    openDrill,
    openSet,
    pupil,
    read,
    role,
    useDrill,
} from './drill.mjs';

import { listedSets } from './harness.mjs';

const drill = useDrill({ core: true });
const tap = pupil.tap;

async function emptyBox(page, box) {
    await tap(page, role(box));
    await clearKey(page, tap);
}

// The caret and selection of a box, as the page's box holds them.
function caret(page, box) {
    return page.$eval(role(box), (input) => [input.selectionStart, input.selectionEnd]);
}

// Each pupil's box of every sheet (the controls the layout binds to a box
// of the core's): tapped, it takes the focus but asks the tablet for no
// keyboard of its own over the keypad, and a hardware keyboard types into it.
test('a tapped box raises no on-screen keyboard, and the keyboard still types', async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        for (const set of await listedSets()) {
            await openSet(page, set, tap);
            const boxes = drill.core.sheetLayout(set).controls.filter((c) => c.inputBox);
            assert.deepEqual(boxes.map((c) => c.role).sort(), ['Answer', 'Expression', 'Scratch']);
            for (const control of boxes) {
                await emptyBox(page, control.role);
                const shown = await page.$eval(role(control.role), (input) => ({
                    focused: document.activeElement === input,
                    inputMode: input.inputMode,
                    attribute: input.getAttribute('inputmode'),
                }));
                assert.deepEqual(
                    shown,
                    { focused: true, inputMode: 'none', attribute: 'none' },
                    `${control.role} on sheet ${set}`,
                );
                await page.keyboard.type('12+3');
                assert.equal(await read(page, control.role), '12＋3', control.role);
            }
        }
    } finally {
        await page.close();
    }
});

const typed = [
    { set: 1, box: 'Expression', keys: '17*90=1530', left: '17×90＝1530' },
    { set: 1, box: 'Answer', keys: '1530cm', left: '1530ｃｍ' },
    { set: 2, box: 'Expression', keys: '(12+5)*2=34', left: '(12＋5)×2＝34' },
    { set: 3, box: 'Answer', keys: '7.5kg', left: '7.5ｋｇ' },
    { set: 3, box: 'Scratch', keys: '100/4-5', left: '100÷4－5' },
];

test('keys typed one by one are written as the keypad writes them', async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        for (const { set, box, keys, left } of typed) {
            await openSet(page, set, tap);
            await emptyBox(page, box);
            await page.keyboard.type(keys);
            assert.equal(await read(page, box), left, `${keys} on sheet ${set}`);
            assert.deepEqual(await caret(page, box), [left.length, left.length]);
        }
    } finally {
        await page.close();
    }
});

// An input method's composition, then what it commits (Input.imeSetComposition
// and Input.insertText, as an input method hands them to the page).
const composed = [
    { composing: '１２', committed: '１２＋３＝１５', left: '12＋3＝15' },
    { composing: 'せんち', committed: '㎝', left: 'ｃｍ' },
    { composing: 'えん', committed: '円', left: '円' },
];

test("an input method's commits are written as the keypad writes them", async () => {
    const { page, session } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        for (const { composing, committed, left } of composed) {
            await emptyBox(page, 'Answer');
            await session.send('Input.imeSetComposition', {
                text: composing,
                selectionStart: composing.length,
                selectionEnd: composing.length,
            });
            await session.send('Input.insertText', { text: committed });
            assert.equal(await read(page, 'Answer'), left, committed);
            assert.deepEqual(await caret(page, 'Answer'), [left.length, left.length]);
        }
    } finally {
        await page.close();
    }
});

test('a keypad key replaces the selection made from the keyboard', async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        await emptyBox(page, 'Expression');
        await page.keyboard.type('1234');
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.down('Shift');
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.up('Shift');
        await keypad(page, '9', tap);
        assert.equal(await read(page, 'Expression'), '194');
        assert.deepEqual(await caret(page, 'Expression'), [2, 2]);
        assert.equal(await read(page, 'FocusTracker'), 'Text1');
        assert.equal(await page.evaluate(() => document.activeElement.dataset.role), 'Expression');
    } finally {
        await page.close();
    }
});

test("a long paste is cut to the box's length, never inside a surrogate pair", async () => {
    const room = drill.core.boxMaxLength;
    const pastes = [
        { pasted: '7'.repeat(room + 10), left: '7'.repeat(room) },
        // "𠮷" is two code units; one unit of room is left for it.
        { pasted: `${'7'.repeat(room - 1)}𠮷`, left: '7'.repeat(room - 1) },
    ];
    const { page } = await drill.browser.newPage();
    await openDrill(page, drill.server.url);
    const source = await drill.browser.browser.newPage();
    try {
        await source.goto('about:blank');
        for (const { pasted, left } of pastes) {
            await copyFromAnotherPage(source, page, pasted);
            await emptyBox(page, 'Scratch');
            await pupil.chord(page, 'Control', 'KeyV');
            const text = await read(page, 'Scratch');
            assert.equal(text.length, left.length);
            assert.equal(text, left);
        }
        // A full box: a key of the keypad writes nothing more, as typing
        // does; with one unit of room, the key's digit goes in.
        await copyFromAnotherPage(source, page, '7'.repeat(room));
        await emptyBox(page, 'Scratch');
        await pupil.chord(page, 'Control', 'KeyV');
        await keypad(page, '9', tap);
        assert.equal(await read(page, 'Scratch'), '7'.repeat(room), 'a key into a full box');
        await page.keyboard.press('Backspace');
        await keypad(page, '9', tap);
        assert.equal(
            await read(page, 'Scratch'),
            `${'7'.repeat(room - 1)}9`,
            'a key into the last unit',
        );
    } finally {
        await source.close();
        await page.close();
    }
});

// The value boxes （ア） to （エ） hold no more than the core's length either,
// whatever a paste brings: a paste of 100,000 characters leaves the box's
// length.
test('a paste of 100,000 characters into a value box leaves it at the core’s length', async () => {
    const room = drill.core.boxMaxLength;
    const { page } = await drill.browser.newPage();
    await openDrill(page, drill.server.url);
    const source = await drill.browser.browser.newPage();
    try {
        await source.goto('about:blank');
        await copyFromAnotherPage(source, page, '5'.repeat(100000));
        let pasted = 0;
        for (const set of await listedSets()) {
            await openSet(page, set, tap);
            for (const slot of ['SlotA', 'SlotI', 'SlotU', 'SlotE']) {
                const shown = await page.$eval(role(slot), (input) => !input.hidden);
                if (!shown) {
                    continue;
                }
                await pupil.click(page, role(slot));
                await pupil.chord(page, 'Control', 'KeyA');
                await pupil.chord(page, 'Control', 'KeyV');
                const text = await read(page, slot);
                assert.equal(text.length, room, `${slot} of set ${set}`);
                pasted += 1;
            }
        }
        assert.ok(pasted > 0, 'a value box was shown');
    } finally {
        await source.close();
        await page.close();
    }
});
