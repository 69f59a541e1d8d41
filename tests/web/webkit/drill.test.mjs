// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web edition in WebKit (WebKitGTK's MiniBrowser through
// WebKitWebDriver, the engine nearest to an iPad's that runs here): a first
// visit with no policy report, every file found and the core's WebAssembly
// asked for once; a round on each sheet by mouse (出題, a wrong answer
// marked ×, the model while 答え合わせ is held and gone after, the model
// written with the keypad's keys, ○○); keys typed and pastes as the core's
// rules write them. By mouse only: WebKit's driver has no touch input (a
// pointer of WebDriver's type touch arrives as the mouse), which the last
// test checks, so that touch rounds come here once it has.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { listedSets } from '../browser/harness.mjs';
import { By, Pointer } from './selenium.mjs';
import {
    clearKey,
    keyboard,
    keypad,
    mouse,
    openDrill,
    openSet,
    read,
    role,
    useWebKit,
    waitFor,
} from './webkit.mjs';

const webkit = useWebKit();
const sets = await listedSets();

const wasm = '/core/bunsho-core.wasm';

test('a first visit: the sheet with no policy report, each file found, the core asked for once', async () => {
    const { driver, server } = webkit;
    assert.equal(await openDrill(driver, server.url), '文章問題1');
    // The worker copies the edition once the sheet is up.
    await waitFor(
        driver,
        () => navigator.serviceWorker.getRegistration().then((r) => Boolean(r?.active)),
        [],
        { what: 'the worker' },
    );
    const failure = await driver.executeScript(
        "return document.querySelector('.failure')?.textContent ?? null",
    );
    assert.equal(failure, null);
    assert.deepEqual(server.reports, []);
    const refused = server.requests.filter(({ status }) => status >= 400);
    assert.deepEqual(refused, []);
    // The page's own requests come before the worker's script; the worker
    // then copies every file (WebKit's automation session keeps no HTTP
    // cache for the worker to take them from).
    const workerAt = server.requests.findIndex(({ path }) => path === '/sw.js');
    assert.ok(workerAt > 0, 'the worker was not asked for');
    const ofPage = server.requests.slice(0, workerAt).map(({ path }) => path);
    assert.equal(ofPage.filter((path) => path === wasm).length, 1, ofPage.join(' '));
    assert.ok(ofPage.includes('/style.css') && ofPage.includes('/app.js'), ofPage.join(' '));
});

// The model's texts and whether they show: its expression, its answer and
// its caption.
function model(driver) {
    return driver.executeScript(`return ['ModelExpression', 'ModelAnswer', 'ModelCaption'].map(
        (name) => {
            const element = document.querySelector('[data-role="' + name + '"]');
            return {
                text: element.value ?? element.textContent,
                shown: !element.hidden && element.getBoundingClientRect().width > 0,
            };
        })`);
}

const focused = (driver) => driver.executeScript('return document.activeElement.dataset.role');

for (const set of sets) {
    // On set 2 the pointer slides off 答え合わせ before it is let go.
    const release = set === 2 ? 'leave' : 'up';
    test(`a round on sheet ${set} by mouse`, async () => {
        const { driver, server } = webkit;
        await openDrill(driver, server.url);
        await openSet(driver, set);
        assert.equal(await driver.getTitle(), `文章問題${set}`);

        await mouse.click(driver, role('PoseButton'));
        assert.equal(await read(driver, 'Expression'), '');
        assert.equal(await focused(driver), 'Expression');

        // A wrong answer.
        await mouse.click(driver, role('Expression'));
        await keypad(driver, '1＋1');
        await mouse.click(driver, role('Answer'));
        await keypad(driver, '0');
        await mouse.click(driver, role('GradeButton'));
        assert.deepEqual(
            [await read(driver, 'ExpressionMark'), await read(driver, 'AnswerMark')],
            ['×', '×'],
        );
        assert.equal(await read(driver, 'Hint'), '式の書き方を たしかめよう。');

        // The model while 答え合わせ is held, none after.
        assert.ok(
            (await model(driver)).every((box) => !box.shown),
            'the model shows unasked',
        );
        const held = await mouse.hold(driver, role('ShowModelButton'));
        const during = await model(driver);
        assert.ok(
            during.every((box) => box.shown),
            `the model is not shown: ${JSON.stringify(during)}`,
        );
        const [expression, answer] = during.map((box) => box.text);
        assert.match(expression, /＝/);
        await held[release]();
        assert.ok(
            (await model(driver)).every((box) => !box.shown),
            'the model stays after the release',
        );

        // The model's texts with the keypad: ○○.
        for (const [box, text] of [
            ['Expression', expression],
            ['Answer', answer],
        ]) {
            await mouse.click(driver, role(box));
            await clearKey(driver);
            assert.equal(await read(driver, box), '');
            await keypad(driver, text);
            assert.equal(await read(driver, box), text);
        }
        await mouse.click(driver, role('GradeButton'));
        assert.deepEqual(
            [await read(driver, 'ExpressionMark'), await read(driver, 'AnswerMark')],
            ['○', '○'],
        );
    });
}

// Keys typed into a box are written as the keypad writes them.
const typed = [
    { set: 1, box: 'Expression', keys: '17*90=1530', left: '17×90＝1530' },
    { set: 2, box: 'Expression', keys: '(12+5)*2=34', left: '(12＋5)×2＝34' },
    { set: 3, box: 'Answer', keys: '7.5kg', left: '7.5ｋｇ' },
    { set: 3, box: 'Scratch', keys: '100/4-5', left: '100÷4－5' },
];

test('keys typed one by one are written as the keypad writes them', async () => {
    const { driver, server } = webkit;
    await openDrill(driver, server.url);
    for (const { set, box, keys, left } of typed) {
        await openSet(driver, set);
        await mouse.click(driver, role(box));
        await clearKey(driver);
        await keyboard.type(driver, keys);
        assert.equal(await read(driver, box), left, `${keys} on sheet ${set}`);
    }
});

// Pastes, copied from a text area of another window of the browser: line
// breaks and control characters left out, other widths as the keypad
// writes them, a long one cut to the box's length but never inside a
// surrogate pair.
test("pastes reach the boxes as the core's paste rules leave them", async () => {
    const { driver, server } = webkit;
    const room = 32767;
    const pastes = [
        { box: 'Expression', pasted: '12\n+\r\n5\t=17', left: '12＋5＝17' },
        { box: 'Expression', pasted: '１２÷３', left: '12÷3' },
        { box: 'Scratch', pasted: `${'7'.repeat(room - 1)}𠮷`, left: '7'.repeat(room - 1) },
    ];
    await openDrill(driver, server.url);
    const drillWindow = await driver.getWindowHandle();
    await driver.switchTo().newWindow('window');
    const sourceWindow = await driver.getWindowHandle();
    await driver.get('about:blank');
    try {
        for (const { box, pasted, left } of pastes) {
            await driver.switchTo().window(sourceWindow);
            await driver.executeScript((copied) => {
                document.body.replaceChildren();
                const area = document.createElement('textarea');
                area.value = copied;
                document.body.append(area);
                area.focus();
                area.select();
            }, pasted);
            await keyboard.chord(driver, 'c');
            await driver.switchTo().window(drillWindow);
            await mouse.click(driver, role(box));
            await clearKey(driver);
            await keyboard.chord(driver, 'v');
            const text = await read(driver, box);
            assert.equal(text.length, left.length, `${box}: ${text.slice(0, 40)}`);
            assert.equal(text, left);
        }
    } finally {
        await driver.switchTo().window(sourceWindow);
        await driver.close();
        await driver.switchTo().window(drillWindow);
    }
});

// What WebKit's driver makes of a pointer of type touch: the page hears a
// mouse (pointerType mouse, no touch events). Once this fails, the driver
// delivers touch, and the rounds above should run by touch as well.
test("WebKit's driver delivers a touch pointer as the mouse", async () => {
    const { driver, server } = webkit;
    await openDrill(driver, server.url);
    await driver.executeScript(() => {
        window.heard = [];
        for (const type of ['pointerdown', 'pointerup', 'touchstart', 'touchend']) {
            addEventListener(
                type,
                (event) => window.heard.push(`${type}:${event.pointerType ?? ''}`),
                true,
            );
        }
    });
    const button = await driver.findElement(By.css(role('PoseButton')));
    const finger = new Pointer('finger', Pointer.Type.TOUCH);
    await driver
        .actions()
        .insert(finger, finger.move({ origin: button }), finger.press(), finger.release())
        .perform();
    await waitFor(driver, () => window.heard.length >= 2, [], { what: 'the press' });
    assert.deepEqual(await driver.executeScript('return window.heard'), [
        'pointerdown:mouse',
        'pointerup:mouse',
    ]);
});
