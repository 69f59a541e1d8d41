// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web edition in Debian's Firefox ESR, headless, over WebDriver BiDi
// (firefox.mjs): the page starts with no error and no report of a broken
// policy (a probe that breaks it shows that the check sees one), and from
// the page's origin only; a pupil's round on each sheet by mouse and by
// touch (BiDi's touch pointer: Firefox fires the page's touch and pointer
// events of a touch for it): a wrong answer marked ×, the model while
// 答え合わせ is held and gone after, the model written with the keypad
// and ○○; keys typed as the keypad writes them and a paste cut to the
// box's length, never inside a surrogate pair; and a start with the server
// stopped after a first visit, from the worker's copy. Printing in Firefox
// is paper.test.mjs's, with BUNSHO_BROWSER=firefox.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    centre,
    clearKey,
    copyFromAnotherPage,
    keypad,
    openDrill,
    openSet,
    pupil,
    read,
    role,
    useDrill,
    waitForDrill,
} from './drill.mjs';
import { listedSets, policyViolations, startServer } from './harness.mjs';

const drill = useDrill({ core: true, browser: { engine: 'firefox' } });

// The page's log since `from`: its errors and its policy's reports.
function troubles(from) {
    const entries = drill.browser.entries.slice(from);
    return {
        errors: entries.filter((entry) => entry.level === 'error'),
        violations: policyViolations({ entries }),
    };
}

test('the page starts with no error, no policy report and nothing from another origin', async () => {
    const from = drill.browser.entries.length;
    const requestsFrom = drill.browser.requests.length;
    const { page } = await drill.browser.newPage();
    try {
        await page.goto(drill.server.url);
        assert.equal(await waitForDrill(page), '文章問題1');
        await pupil.tap(page, role('PoseButton'));
        await pupil.click(page, role('PoseButton'));
        await pupil.press(page, 'Tab');
        await pupil.press(page, 'Enter');
        await new Promise((done) => setTimeout(done, 500));
        assert.deepEqual(troubles(from), { errors: [], violations: [] });
        const requests = drill.browser.requests.slice(requestsFrom);
        assert.ok(requests.length > 0, 'no request was recorded');
        assert.deepEqual(
            requests.filter(
                (request) =>
                    request.origin !== drill.server.origin && !/^(data|blob):/.test(request.url),
            ),
            [],
        );

        // A probe: a picture from another origin, which the policy forbids.
        const probe = drill.browser.entries.length;
        await page.evaluate(() => {
            const picture = document.createElement('img');
            picture.src = 'http://localhost:9/away.png';
            document.body.append(picture);
        });
        await new Promise((done) => setTimeout(done, 500));
        assert.equal(troubles(probe).violations.length > 0, true, 'the broken policy is not seen');
    } finally {
        await page.close();
    }
});

// A pointer of one kind: a tap or click, and a press held until released.
const pointers = {
    touch: {
        press: pupil.tap,
        async hold(page, selector) {
            const { x, y } = await centre(page, selector);
            const touch = await page.touchscreen.touchStart(x, y);
            return () => touch.end();
        },
    },
    mouse: {
        press: pupil.click,
        async hold(page, selector) {
            const { x, y } = await centre(page, selector);
            await page.mouse.move(x, y);
            await page.mouse.down();
            return () => page.mouse.up();
        },
    },
};

// Whether the model's expression, answer and caption show, and its texts.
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

const marks = async (page) => [await read(page, 'ExpressionMark'), await read(page, 'AnswerMark')];

const rounds = [];
for (const pointer of Object.keys(pointers)) {
    for (const set of await listedSets()) {
        rounds.push({ pointer, set });
    }
}

test('a round on each sheet, by touch and by mouse', async (t) => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        for (const { pointer, set } of rounds) {
            await t.test(`sheet ${set} by ${pointer}`, async () => {
                const by = pointers[pointer];
                await openSet(page, set, by.press);
                assert.equal(await page.title(), `文章問題${set}`);
                await by.press(page, role('PoseButton'));
                assert.equal(await read(page, 'Expression'), '');

                await by.press(page, role('Expression'));
                await keypad(page, '1＋1', by.press);
                await by.press(page, role('Answer'));
                await clearKey(page, by.press);
                await keypad(page, '0', by.press);
                await by.press(page, role('GradeButton'));
                assert.deepEqual(await marks(page), ['×', '×']);

                assert.ok(
                    (await model(page)).every((box) => !box.shown),
                    'the model shows unasked',
                );
                const release = await by.hold(page, role('ShowModelButton'));
                const shown = await model(page);
                await release();
                assert.ok(
                    shown.every((box) => box.shown),
                    `not shown: ${JSON.stringify(shown)}`,
                );
                assert.ok(
                    (await model(page)).every((box) => !box.shown),
                    'the model stays',
                );
                const [expression, answer] = shown.map((box) => box.text);
                assert.match(expression, /＝/);

                for (const [box, text] of [
                    ['Expression', expression],
                    ['Answer', answer],
                ]) {
                    await by.press(page, role(box));
                    await clearKey(page, by.press);
                    await keypad(page, text, by.press);
                    assert.equal(await read(page, box), text);
                }
                await by.press(page, role('GradeButton'));
                assert.deepEqual(await marks(page), ['○', '○']);
            });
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

test("keys typed and pastes are written by the core's rules", async () => {
    const room = drill.core.boxMaxLength;
    const pastes = [
        { pasted: '7'.repeat(room + 10), left: '7'.repeat(room) },
        // "𠮷" is two code units; one unit of room is left for it.
        { pasted: `${'7'.repeat(room - 1)}𠮷`, left: '7'.repeat(room - 1) },
        { pasted: '12+3=15', left: '12＋3＝15' },
    ];
    const { page } = await drill.browser.newPage();
    const source = await drill.browser.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        for (const { set, box, keys, left } of typed) {
            await openSet(page, set, pupil.tap);
            await pupil.tap(page, role(box));
            await clearKey(page, pupil.tap);
            await page.keyboard.type(keys);
            assert.equal(await read(page, box), left, `${keys} on sheet ${set}`);
            assert.deepEqual(
                await page.$eval(role(box), (input) => [input.selectionStart, input.selectionEnd]),
                [left.length, left.length],
            );
        }
        await source.goto('about:blank');
        for (const { pasted, left } of pastes) {
            await copyFromAnotherPage(source, page, pasted);
            await pupil.tap(page, role('Scratch'));
            await clearKey(page, pupil.tap);
            await pupil.chord(page, 'Control', 'KeyV');
            assert.equal(await read(page, 'Scratch'), left, `${pasted.length} pasted`);
        }
    } finally {
        await source.close();
        await page.close();
    }
});

test('a start with the server stopped, after a first visit', async () => {
    const server = await startServer();
    const { page } = await drill.browser.newPage();
    try {
        await page.goto(server.url);
        assert.equal(await waitForDrill(page), '文章問題1');
        // The worker has copied the files once it is activated (ready comes
        // as soon as it is activating).
        assert.equal(
            await page.evaluate(() =>
                navigator.serviceWorker.ready.then(({ active }) =>
                    active.state === 'activating'
                        ? new Promise((resolve) =>
                              active.addEventListener('statechange', () => resolve(active.state), {
                                  once: true,
                              }),
                          )
                        : active.state,
                ),
            ),
            'activated',
        );
        await server.stop();
        await assert.rejects(fetch(server.url), 'the server still answers');
        const response = await page.reload();
        assert.equal(response.ok(), true);
        assert.equal(await waitForDrill(page), '文章問題1');
        await pupil.tap(page, role('PoseButton'));
        assert.notEqual(await read(page, 'ModelExpression'), '');
    } finally {
        await page.close();
        await server.stop();
    }
});
