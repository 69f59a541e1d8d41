// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The first sheet before the core has come, in real Chromium (and in
// Firefox, with BUNSHO_BROWSER=firefox): with the
// core's WebAssembly held back, the page shows one of the build's first
// problems whole (core/first-problems.js, read by ui/first.js) and takes a
// pupil's round at once, by touch, the keypad and the keyboard (a sign the
// core writes otherwise, a Backspace), then 採点; nothing of it shows yet.
// Once the core comes, the round is finished as the core alone finishes
// the same round on the same problem: the page's every text and box is
// what the edition's core under Node shows after the same steps, loaded on
// the problem's reals.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { keypad, pupil, role, sheetWindow, useDrill } from './drill.mjs';
import { coreReady, loadCore, readyWindow, startBrowser, webDir } from './harness.mjs';

const drill = useDrill({ browser: false });
const set = 1;
const sheet = sheetWindow(set);

const { default: firstProblems } = await import(
    pathToFileURL(join(webDir, 'core', 'first-problems.js')).href
);
const { firstProblem } = await import(pathToFileURL(join(webDir, 'ui', 'first.js')).href);

// Every control of the sheet by its role: its text as drawn (a box's
// value, a frame's title), whether it shows, whether it is enabled.
function controlsOf(page) {
    return page.$eval(sheet, (panel) => {
        const controls = {};
        for (const element of panel.querySelectorAll('[data-role]')) {
            const name = element.dataset.role;
            if (name === 'Key' || name in controls) {
                continue;
            }
            controls[name] = {
                text:
                    element.tagName === 'INPUT'
                        ? element.value
                        : (element.querySelector(':scope > .frame-title, .label-text') ?? element)
                              .textContent,
                visible: !element.hidden,
                enabled: !element.disabled,
            };
        }
        return {
            controls,
            inert: panel.inert,
            focus: document.activeElement?.dataset.role ?? null,
        };
    });
}

// The one first problem whose view the page shows.
function shownProblem(shown) {
    const table = firstProblems[set];
    const matches = table.problems
        .map((_, index) => firstProblem(table, index))
        .filter(({ view }) =>
            Object.entries(view.controls).every(
                ([name, control]) =>
                    shown[name]?.visible === control.visible &&
                    (!control.visible ||
                        control.text === undefined ||
                        shown[name].text === control.text),
            ),
        );
    assert.equal(matches.length, 1, `${matches.length} first problems match the sheet shown`);
    return matches[0];
}

// The pupil's round on a problem whose model is expression and answer: the
// expression to its "＝" by keypad, the "＝" typed as "=", the rest typed
// with a 9 too many taken back by Backspace; the answer's number typed, its
// unit by keypad; 採点. Its steps, as the core alone takes them.
async function roundOnPage(page, expression, answer) {
    const [left, right] = expression.split('＝');
    const number = answer.match(/^[0-9.]*/)[0];
    const typed = (box, text) => [...text].map((character) => ({ type: character, box }));
    const steps = [{ focus: 'Expression' }];
    await pupil.tap(page, role('Expression'));
    for (const key of await keypad(page, left, pupil.tap)) {
        steps.push({ key });
    }
    await pupil.type(page, `=${right}9`);
    steps.push(...typed('Expression', `=${right}9`));
    await pupil.press(page, 'Backspace');
    steps.push({ backspace: 'Expression' });
    await pupil.tap(page, role('Answer'));
    steps.push({ focus: 'Answer' });
    await pupil.type(page, number);
    steps.push(...typed('Answer', number));
    for (const key of await keypad(page, answer.slice(number.length), pupil.tap)) {
        steps.push({ key });
    }
    await pupil.tap(page, role('GradeButton'));
    steps.push({ grade: true });
    return steps;
}

// What the page shows after the core alone has loaded the sheet on reals
// and taken steps: each control's text as the views wrote it (a box's, its
// text), whether it shows and whether it is enabled.
async function coreAlone(reals, steps) {
    const core = await loadCore(webDir);
    const source = core.makeRandomSource(reals);
    const tally = new core.Tally();
    const alone = new core.Sheet(set, source, tally);
    const shown = {};
    let view;
    const apply = () => {
        view = alone.view();
        for (const [name, control] of Object.entries(view.controls)) {
            shown[name] = {
                text: control.text ?? shown[name]?.text,
                visible: control.visible,
                enabled: control.enabled,
            };
        }
        for (const [name, box] of Object.entries(view.inputs)) {
            shown[name].text = box.text;
        }
    };
    alone.load();
    apply();
    for (const step of steps) {
        if (step.focus) {
            alone.boxFocused(step.focus);
        } else if (step.key) {
            alone.pressKey(step.key);
        } else if (step.type) {
            const state = view.inputs[step.box];
            alone.setInput(step.box, core.typeInto(set, step.box, state, step.type, 'key'));
        } else if (step.backspace) {
            const { text, cursor } = view.inputs[step.backspace];
            const kept = text.slice(0, cursor - 1) + text.slice(cursor);
            alone.setInput(step.backspace, { text: kept, cursor: cursor - 1 });
        } else {
            alone.grade();
        }
        apply();
    }
    alone.delete();
    tally.delete();
    source.delete();
    return shown;
}

test('a round begun before the core has come ends as the core alone ends it', async () => {
    const browser = await startBrowser();
    try {
        const { page } = await browser.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        await page.setRequestInterception(true);
        let release;
        const held = new Promise((resolvePromise) => {
            release = resolvePromise;
        });
        let asked = false;
        page.on('request', (request) => {
            if (request.url().endsWith('/core/bunsho-core.wasm')) {
                asked = true;
                held.then(() => request.continue());
            } else {
                request.continue();
            }
        });
        await page.goto(drill.server.url);
        await page.waitForSelector(`${sheet}${readyWindow.slice('.window'.length)}`, {
            visible: true,
        });
        await page.waitForSelector('#loading', { hidden: true });
        await page.evaluate(() => document.fonts.ready.then(() => undefined));

        // The problem shows whole, the focus in 式, before the core.
        const before = await controlsOf(page);
        const { reals, view } = shownProblem(before.controls);
        assert.equal(before.inert, false);
        assert.equal(before.focus, 'Expression');
        assert.equal(await page.$(coreReady), null, 'the core came before it was let through');
        for (const [name, control] of Object.entries(view.controls)) {
            assert.equal(before.controls[name].visible, control.visible, name);
            assert.equal(before.controls[name].enabled, control.enabled, name);
        }
        const model = {
            expression: view.controls.ModelExpression?.text,
            answer: view.controls.ModelAnswer?.text,
        };
        // The model is hidden, so the table leaves its text out: the core's
        // load on the reals gives it.
        const core = await loadCore();
        const source = core.makeRandomSource(reals);
        const tally = new core.Tally();
        const probe = new core.Sheet(set, source, tally);
        probe.load();
        const loaded = probe.view().controls;
        probe.delete();
        tally.delete();
        source.delete();
        model.expression ??= loaded.ModelExpression.text;
        model.answer ??= loaded.ModelAnswer.text;
        for (const [name, control] of Object.entries(view.controls)) {
            if (control.text !== undefined) {
                assert.equal(loaded[name].text, control.text, `${name} unlike the core's load`);
            }
        }

        const steps = await roundOnPage(page, model.expression, model.answer);
        // Nothing of it shows until the core has come.
        const waiting = await controlsOf(page);
        assert.deepEqual(
            ['Expression', 'Answer', 'ExpressionMark', 'AnswerMark'].map((name) => [
                waiting.controls[name].text,
                waiting.controls[name].visible,
            ]),
            [
                ['', true],
                ['', true],
                [before.controls.ExpressionMark.text, before.controls.ExpressionMark.visible],
                [before.controls.AnswerMark.text, before.controls.AnswerMark.visible],
            ],
        );
        assert.ok(asked, 'the core was not asked for once the sheet showed');

        release();
        await page.waitForSelector(coreReady, { timeout: 30000 });
        const after = await controlsOf(page);
        const alone = await coreAlone(reals, steps);
        assert.equal(after.controls.ExpressionMark.text, '○');
        assert.equal(after.controls.AnswerMark.text, '○');
        assert.equal(after.controls.Expression.text, model.expression);
        for (const [name, control] of Object.entries(alone)) {
            const shown = after.controls[name];
            assert.ok(shown, `${name} is not on the page`);
            assert.equal(shown.visible, control.visible, `${name} shows unlike the core's`);
            if (control.visible && control.text !== undefined) {
                assert.equal(shown.text, control.text, `${name} reads unlike the core's`);
            }
        }
        assert.deepEqual(errors, []);
    } finally {
        await browser.close();
    }
});
