// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's rounds on the web edition, in Chromium, by touch and by mouse,
// on each sheet: 出題, a wrong answer marked ×, the model shown while
// 答え合わせ is held and gone when it is let go (or the pointer slides off
// it), the model written with the keypad's keys, and 採点 giving ○○. Then
// the table of contents, its 終了 and its closing screen, and the home
// page in a tab of its own. After a ×, the hint's line, told politely and
// gone at the next key.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    centre,
    clearKey,
    keypad,
    openDrill,
    openSet,
    pupil,
    read,
    role,
    showContents,
    spokenLiveRegions,
    useDrill,
    waitForDrill,
} from './drill.mjs';
import { listedSets } from './harness.mjs';

const drill = useDrill();

// A pointer of one kind: a tap or click, and a press held until release().
const pointers = {
    touch: {
        press: pupil.tap,
        async hold(page, selector) {
            const { x, y } = await centre(page, selector);
            await page.touchscreen.touchStart(x, y);
            return {
                up: () => page.touchscreen.touchEnd(),
                // A finger slid off slowly and lifted at rest, not flung:
                // a fling would swallow the next tap, as it does on a
                // tablet.
                leave: async () => {
                    for (let step = 1; step <= 10; ++step) {
                        await page.touchscreen.touchMove(x, y - step * 20);
                    }
                    await new Promise((resolve) => setTimeout(resolve, 300));
                    await page.touchscreen.touchEnd();
                },
            };
        },
    },
    mouse: {
        press: pupil.click,
        async hold(page, selector) {
            const { x, y } = await centre(page, selector);
            await page.mouse.move(x, y);
            await page.mouse.down();
            return {
                up: () => page.mouse.up(),
                leave: async () => {
                    await page.mouse.move(x, y - 200, { steps: 4 });
                    await page.mouse.up();
                },
            };
        },
    },
};

// The model's texts and whether they show: its expression, its answer and
// its caption, in this order whatever the document's.
function model(page) {
    return Promise.all(
        ['ModelExpression', 'ModelAnswer', 'ModelCaption'].map((name) =>
            page.$eval(role(name), (element) => ({
                text: element.value ?? element.textContent,
                shown: !element.hidden && element.getBoundingClientRect().width > 0,
            })),
        ),
    );
}

const rounds = [];
for (const pointer of ['touch', 'mouse']) {
    for (const set of await listedSets()) {
        rounds.push({ pointer, set, release: set === 2 ? 'leave' : 'up' });
    }
}

for (const { pointer, set, release } of rounds) {
    test(`a round on sheet ${set} by ${pointer}`, async () => {
        const { page } = await drill.browser.newPage();
        try {
            await openDrill(page, drill.server.url);
            const by = pointers[pointer];
            await openSet(page, set, by.press);
            assert.equal(await page.title(), `文章問題${set}`);

            await by.press(page, role('PoseButton'));
            // A new problem: the boxes empty, the focus in 式.
            assert.equal(await read(page, 'Expression'), '');
            assert.equal(
                await page.evaluate(() => document.activeElement.dataset.role),
                'Expression',
            );

            // A wrong answer.
            await by.press(page, role('Expression'));
            await keypad(page, '1＋1', by.press);
            // "0": no problem's answer (the unknown divisor of set 3 may be 1).
            await by.press(page, role('Answer'));
            await keypad(page, '0', by.press);
            await by.press(page, role('GradeButton'));
            assert.deepEqual(
                [await read(page, 'ExpressionMark'), await read(page, 'AnswerMark')],
                ['×', '×'],
            );
            // Told as ばつ, not as the multiplication sign, and the hint of
            // the expression that has no ＝ (where its row stands in the
            // reading order).
            assert.deepEqual((await spokenLiveRegions(page)).sort(), [
                'ばつ',
                'ばつ',
                '式の書き方を たしかめよう。',
            ]);

            // The model while 答え合わせ is held, none after.
            assert.ok(
                (await model(page)).every((box) => !box.shown),
                'the model shows unasked',
            );
            const held = await by.hold(page, role('ShowModelButton'));
            const shown = await model(page);
            assert.ok(
                shown.every((box) => box.shown),
                `the model is not shown: ${JSON.stringify(shown)}`,
            );
            const [expression, answer] = shown.map((box) => box.text);
            assert.match(expression, /＝/);
            await held[release]();
            assert.ok(
                (await model(page)).every((box) => !box.shown),
                'the model stays after the release',
            );

            // The model's texts with the keypad: ○○.
            for (const [box, text] of [
                ['Expression', expression],
                ['Answer', answer],
            ]) {
                await by.press(page, role(box));
                await clearKey(page, by.press);
                assert.equal(await read(page, box), '');
                await keypad(page, text, by.press);
                assert.equal(await read(page, box), text);
            }
            await by.press(page, role('GradeButton'));
            assert.deepEqual(
                [await read(page, 'ExpressionMark'), await read(page, 'AnswerMark')],
                ['○', '○'],
            );
            assert.deepEqual(await spokenLiveRegions(page), ['まる', 'まる']);
        } finally {
            await page.close();
        }
    });
}

test('the tally counts each problem at its first Grade, on its sheet and on 目次, and praises ten', async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        assert.equal(await read(page, 'Tally'), 'きょう 0もん中 0もん ○');
        await pupil.tap(page, role('GradeButton'));
        await pupil.tap(page, role('GradeButton'));
        assert.equal(await read(page, 'Tally'), 'きょう 1もん中 0もん ○', 'graded again, once');
        // Nine more problems, each posed and graded wrong: the tenth praises.
        for (let k = 2; k <= 10; ++k) {
            await pupil.tap(page, role('PoseButton'));
            assert.equal(await page.$eval(role('Praise'), (element) => element.hidden), true);
            await pupil.tap(page, role('GradeButton'));
        }
        assert.equal(await read(page, 'Tally'), 'きょう 10もん中 0もん ○');
        assert.equal(await read(page, 'Praise'), '10もん できたね！ つぎも がんばろう。');
        assert.equal(await page.$eval(role('Praise'), (element) => element.hidden), false);
        await pupil.tap(page, role('PoseButton'));
        assert.equal(await page.$eval(role('Praise'), (element) => element.hidden), true);

        // 目次 lists each set's tally; another set's sheet starts its own.
        await showContents(page, pupil.tap);
        const tallies = await page.$$eval(`${role('SetTally')}`, (elements) =>
            elements.map((element) => [Number(element.dataset.set), element.textContent]),
        );
        const sets = await listedSets();
        assert.deepEqual(
            tallies,
            sets.map((set) => [
                set,
                set === sets[0] ? 'きょう 10もん中 0もん ○' : 'きょう 0もん中 0もん ○',
            ]),
        );
        await openSet(page, sets[1], pupil.tap);
        assert.equal(await read(page, 'Tally'), 'きょう 0もん中 0もん ○');
        await pupil.tap(page, role('GradeButton'));
        await openSet(page, sets[0], pupil.tap);
        assert.equal(
            await read(page, 'Tally'),
            'きょう 10もん中 0もん ○',
            'kept while the page lives',
        );
    } finally {
        await page.close();
    }
});

// The hint's line: whether it shows, what it says, and how assistive
// technology is told of it.
function hint(page) {
    return page.$eval(role('Hint'), (element) => ({
        text: element.textContent,
        shown: !element.hidden && element.getBoundingClientRect().width > 0,
        live: element.getAttribute('aria-live'),
    }));
}

// After a ×, a hint of what is wrong, told politely, gone at the next key:
// a keypad's key by touch, or a key typed.
const hintRounds = [
    {
        name: 'the right number without its unit, then a keypad key',
        expression: (model) => model.expression,
        answer: (model) => model.answer.replace(/[^0-9.]+$/, ''),
        marks: ['○', '×'],
        text: '数は合っています。たんいを たしかめよう。',
        next: (page) => keypad(page, '0', pupil.tap),
    },
    {
        name: 'an unbalanced ＝, then a typed key',
        expression: () => '2＋2＝5',
        answer: (model) => model.answer,
        marks: ['×', '○'],
        text: '＝の 左と右が 合っていません。',
        // Back into 答え, its caret to the end: the hint stays until the key.
        next: async (page) => {
            await pupil.click(page, role('Answer'));
            await pupil.press(page, 'End');
            assert.equal((await hint(page)).shown, true);
            await pupil.type(page, '0');
        },
    },
];
for (const round of hintRounds) {
    test(`a hint after a ×: ${round.name}`, async () => {
        const { page } = await drill.browser.newPage();
        try {
            await openDrill(page, drill.server.url);
            await openSet(page, 1, pupil.tap);
            await pupil.tap(page, role('PoseButton'));
            const model = {
                expression: await read(page, 'ModelExpression'),
                answer: await read(page, 'ModelAnswer'),
            };
            assert.deepEqual(await hint(page), { text: '', shown: false, live: 'polite' });

            await pupil.tap(page, role('Expression'));
            await keypad(page, round.expression(model), pupil.tap);
            await pupil.click(page, role('Answer'));
            await pupil.type(page, round.answer(model));
            assert.equal(await read(page, 'Answer'), round.answer(model));
            await pupil.tap(page, role('GradeButton'));
            assert.deepEqual(
                [await read(page, 'ExpressionMark'), await read(page, 'AnswerMark')],
                round.marks,
            );
            assert.deepEqual(await hint(page), { text: round.text, shown: true, live: 'polite' });

            await round.next(page);
            assert.equal((await read(page, 'Answer')).endsWith('0'), true);
            assert.equal((await hint(page)).shown, false);
            // The marks stay until the next 採点.
            assert.deepEqual(
                [await read(page, 'ExpressionMark'), await read(page, 'AnswerMark')],
                round.marks,
            );
        } finally {
            await page.close();
        }
    });
}

test('a held 答え合わせ by touch shows no callout and selects no text', async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        const { x, y } = await centre(page, role('ShowModelButton'));
        await pupil.tap(page, role('GradeButton'));
        await page.touchscreen.touchStart(x, y);
        await new Promise((resolve) => setTimeout(resolve, 1200));
        const during = await model(page);
        await page.touchscreen.touchEnd();
        assert.ok(during.every((box) => box.shown));
        assert.equal(await page.evaluate(() => String(getSelection())), '');
        assert.equal(await page.$('.context-menu'), null);
        assert.ok((await model(page)).every((box) => !box.shown));
    } finally {
        await page.close();
    }
});

test('終了 leads to 目次, and its 終了 to the closing screen and back', async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        await showContents(page, pupil.tap);
        assert.equal(await page.title(), '目次');
        await pupil.tap(page, role('QuitButton'));
        await page.waitForSelector('#startAgain', { visible: true });
        assert.match(
            await page.$eval('.closing', (element) => element.textContent),
            /終わりました/,
        );
        await pupil.click(page, '#startAgain');
        await waitForDrill(page);
        assert.equal(await page.title(), '文章問題1');
    } finally {
        await page.close();
    }
});

test('終了 on 目次 closes a window the browser lets the page close', async () => {
    // A window opened by a script (as an installed app's window, the
    // browser lets its page close it).
    const { page: opener } = await drill.browser.newPage();
    try {
        await opener.goto(`${drill.server.url}manifest.webmanifest`);
        const opened = new Promise((resolve) =>
            drill.browser.browser.once('targetcreated', (target) => resolve(target)),
        );
        await opener.evaluate((address) => {
            window.open(address, 'drill', 'popup');
        }, drill.server.url);
        const page = await (await opened).page();
        await waitForDrill(page);
        const closed = new Promise((resolve) => page.once('close', resolve));
        await showContents(page, pupil.click);
        await pupil.click(page, role('QuitButton'));
        await closed;
        assert.ok(page.isClosed());
    } finally {
        await opener.close();
    }
});

test('ホームページへようこそ opens the home page in a tab that cannot reach the drill', async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        await showContents(page, pupil.click);
        const opened = new Promise((resolve) =>
            drill.browser.browser.once('targetcreated', (target) => resolve(target)),
        );
        await pupil.tap(page, role('HomePageButton'));
        const target = await opened;
        const home = await target.page();
        await home.waitForFunction(() => document.readyState === 'complete');
        assert.equal(new URL(home.url()).pathname, '/home/index.html');
        assert.equal(await home.evaluate(() => window.opener), null);
        assert.match(await home.title(), /小4文章問題/);
        await home.close();
        // The drill stays where it was.
        assert.equal(await page.title(), '目次');
    } finally {
        await page.close();
    }
});
