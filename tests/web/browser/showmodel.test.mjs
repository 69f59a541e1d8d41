// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "答え合わせ" in Chromium without a pointer: Space held on the button,
// reached with Tab, shows the model until it is let go, its repeats
// changing nothing, and Enter shows nothing; an assistive technology's
// press shows it until the focus moves or the pupil uses another control.
// The disabled button (before the first Grade) shows nothing by any way.
// What shows is read from the page (the boxes' hidden attribute and size)
// and from Chromium's accessibility tree.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { centre, openDrill, pupil, read, role, useDrill } from './drill.mjs';

const drill = useDrill();

const show = role('ShowModelButton');

// Whether the model shows: in the page, each of its boxes and its caption;
// in the accessibility tree, the two boxes by their names, with their
// texts. Both must agree.
async function modelShown(page) {
    const inPage = await page.$$eval(
        ['ModelExpression', 'ModelAnswer', 'ModelCaption'].map(role).join(','),
        (elements) =>
            elements.map((element) => !element.hidden && element.getBoundingClientRect().width > 0),
    );
    const session = await page.createCDPSession();
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    const told = ['解答の式', '解答の答え'].map((name) =>
        nodes.find(
            (node) => !node.ignored && node.role?.value === 'textbox' && node.name?.value === name,
        ),
    );
    const texts = [await read(page, 'ModelExpression'), await read(page, 'ModelAnswer')];
    if (inPage.every(Boolean)) {
        assert.ok(told.every(Boolean), 'the page shows the model, the accessibility tree does not');
        assert.deepEqual(
            told.map((node) => node.value?.value),
            texts,
        );
        assert.ok(texts.every((text) => text !== ''));
        return true;
    }
    assert.ok(
        inPage.every((shown) => !shown),
        `the model shows in part: ${inPage}`,
    );
    assert.ok(
        told.every((node) => node === undefined),
        'the accessibility tree tells a hidden model',
    );
    return false;
}

// The element that has the focus, by its role.
const focused = (page) => page.evaluate(() => document.activeElement?.dataset.role ?? null);

// Tab after Tab until the control of roleName has the focus; false when it
// never takes it in a round of the page.
async function tabTo(page, roleName, rounds = 80) {
    for (let k = 0; k < rounds; ++k) {
        if ((await focused(page)) === roleName) {
            return true;
        }
        await pupil.press(page, 'Tab');
    }
    return false;
}

// What reached the button: its key events, each with whether it repeats,
// and its clicks. Only looked at, never acted on.
async function watchButton(page) {
    await page.$eval(show, (element) => {
        window.seenOnButton = [];
        for (const type of ['keydown', 'keyup', 'click']) {
            element.addEventListener(type, (event) =>
                window.seenOnButton.push({ type, key: event.key, repeat: event.repeat }),
            );
        }
    });
    return () => page.evaluate(() => window.seenOnButton);
}

// The press of an assistive technology. A screen reader's or a switch's
// press of a button reaches the page as the accessibility tree's default
// action, a click with no pointer (detail 0) and no key before it.
// Chromium offers no way to invoke that action from outside through
// DevTools (its Accessibility domain reads the tree and has no action) nor
// through puppeteer, so the test dispatches that same click on the element.
function assistivePress(page, selector) {
    return page.$eval(selector, (element) => {
        element.dispatchEvent(
            new MouseEvent('click', { bubbles: true, cancelable: true, composed: true, detail: 0 }),
        );
    });
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page on sheet 1 with the focus in 式 and 答え合わせ disabled.
async function freshSheet() {
    const { page } = await drill.browser.newPage();
    await openDrill(page, drill.server.url);
    assert.equal(await focused(page), 'Expression');
    assert.ok(await page.$eval(show, (element) => element.disabled));
    return page;
}

// Graded by the keyboard alone: Tab to 採点, Space.
async function gradeByKeyboard(page) {
    assert.ok(await tabTo(page, 'GradeButton'), 'Tab never reaches 採点');
    await pupil.press(page, ' ');
    await page.waitForSelector(`${role('ExpressionMark')}:not([hidden])`);
    assert.ok(!(await page.$eval(show, (element) => element.disabled)));
}

test('the disabled 答え合わせ shows nothing by any way', async () => {
    const page = await freshSheet();
    try {
        // Tab passes it by.
        const stops = [];
        for (let k = 0; k < 60; ++k) {
            await pupil.press(page, 'Tab');
            stops.push(await focused(page));
        }
        assert.ok(stops.includes('GradeButton'), `Tab stops: ${stops}`);
        assert.ok(!stops.includes('ShowModelButton'), 'Tab stops on the disabled button');
        // Neither an assistive press nor a pointer held on it shows the model.
        await assistivePress(page, show);
        await pause(200);
        assert.equal(await modelShown(page), false);
        const { x, y } = await centre(page, show);
        await page.mouse.move(x, y);
        await page.mouse.down();
        await pause(200);
        assert.equal(await modelShown(page), false);
        await page.mouse.up();
        assert.equal(await modelShown(page), false);
    } finally {
        await page.close();
    }
});

test('Space held on the focused 答え合わせ shows the model until it is let go', async () => {
    const page = await freshSheet();
    try {
        await gradeByKeyboard(page);
        await pupil.press(page, 'Tab');
        assert.equal(await focused(page), 'ShowModelButton');
        const marks = [await read(page, 'ExpressionMark'), await read(page, 'AnswerMark')];
        const seen = await watchButton(page);

        await page.keyboard.down(' ');
        assert.equal(await modelShown(page), true);
        await page.keyboard.up(' ');
        assert.equal(await modelShown(page), false);

        // Held with the keyboard's repeats: each a keydown that repeats.
        await page.keyboard.down(' ');
        for (let k = 0; k < 5; ++k) {
            await pause(40);
            await page.keyboard.down(' ');
            assert.equal(await modelShown(page), true, `after repeat ${k + 1}`);
        }
        await page.keyboard.up(' ');
        assert.equal(await modelShown(page), false);
        const spaces = (await seen()).filter((event) => event.key === ' ');
        assert.equal(spaces.filter((event) => event.type === 'keydown' && event.repeat).length, 5);
        assert.equal(spaces.filter((event) => event.type === 'keyup').length, 2);

        // Enter shows nothing.
        await page.keyboard.down('Enter');
        assert.equal(await modelShown(page), false);
        await page.keyboard.up('Enter');
        assert.equal(await modelShown(page), false);

        // Nothing else happened: no click of the keys', the marks and the
        // focus as they were.
        await pause(100);
        assert.deepEqual(
            (await seen()).filter((event) => event.type === 'click'),
            [],
        );
        assert.deepEqual(
            [await read(page, 'ExpressionMark'), await read(page, 'AnswerMark')],
            marks,
        );
        assert.equal(await focused(page), 'ShowModelButton');
        assert.equal(await modelShown(page), false);
    } finally {
        await page.close();
    }
});

// What ends an assistive press: the focus leaving the button, another
// control used by any means.
const movesOn = [
    { how: 'Tab off the button', onButton: true, act: (page) => pupil.press(page, 'Tab') },
    {
        how: 'a key tapped',
        act: (page) => pupil.tap(page, `${role('Key')}[data-key-action="Clear"]`),
    },
    { how: 'a box clicked', act: (page) => pupil.click(page, role('Answer')) },
    {
        how: 'another button pressed the same way',
        act: (page) => assistivePress(page, `${role('Key')}[data-key-action="Clear"]`),
    },
    { how: 'a key typed into the box', act: (page) => pupil.type(page, '1') },
];

for (const { how, onButton, act } of movesOn) {
    test(`an assistive press shows the model until ${how}`, async () => {
        const page = await freshSheet();
        try {
            await gradeByKeyboard(page);
            if (onButton) {
                await pupil.press(page, 'Tab');
                assert.equal(await focused(page), 'ShowModelButton');
            } else {
                await pupil.click(page, role('Expression'));
                assert.equal(await focused(page), 'Expression');
            }
            await assistivePress(page, show);
            assert.equal(await modelShown(page), true);
            // It stays with no pointer or key held.
            await pause(300);
            assert.equal(await modelShown(page), true);
            // A second press keeps it.
            await assistivePress(page, show);
            assert.equal(await modelShown(page), true);
            await act(page);
            assert.equal(await modelShown(page), false, how);
        } finally {
            await page.close();
        }
    });
}

test('an assistive press taken over by a held mouse button ends with its release', async () => {
    const page = await freshSheet();
    try {
        await gradeByKeyboard(page);
        await assistivePress(page, show);
        assert.equal(await modelShown(page), true);
        const { x, y } = await centre(page, show);
        await page.mouse.move(x, y);
        await page.mouse.down();
        assert.equal(await modelShown(page), true);
        await page.mouse.up();
        assert.equal(await modelShown(page), false);
    } finally {
        await page.close();
    }
});
