// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the tests of a round begun before the core has come share, in every
// engine: the sheet read in the page, the first problem it shows found in
// the build's table (core/first-problems.js, read by ui/first.js), the
// pupil's round through an engine's own input, and the same round on the
// edition's core alone under Node.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { loadCore, pageDir } from './harness.mjs';

export const set = 1;

const { default: firstProblems } = await import(
    pathToFileURL(join(pageDir, 'core', 'first-problems.js')).href
);
const { firstProblem } = await import(pathToFileURL(join(pageDir, 'ui', 'first.js')).href);

// Run in the page: every control of the window of selector by its role,
// its text as drawn (a box's value, a frame's title), whether it shows,
// whether it is enabled; whether the window is inert, the role of what has
// the focus, and whether the core has taken over (the page not busy).
export function readSheet(selector) {
    const panel = document.querySelector(selector);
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
        coreReady: document.getElementById('app').getAttribute('aria-busy') === 'false',
    };
}

// The one first problem whose view the sheet shows (as readSheet read it),
// with its model, which the table leaves out (it is hidden): the core's
// load on its reals gives it, and every text the table holds is that load's.
export async function shownProblem(shown) {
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
    const [{ reals, view }] = matches;
    for (const [name, control] of Object.entries(view.controls)) {
        assert.equal(shown[name].visible, control.visible, name);
        assert.equal(shown[name].enabled, control.enabled, name);
    }
    const core = await loadCore();
    const source = core.makeRandomSource(reals);
    const tally = new core.Tally();
    const probe = new core.Sheet(set, source, tally);
    probe.load();
    const loaded = probe.view().controls;
    probe.delete();
    tally.delete();
    source.delete();
    for (const [name, control] of Object.entries(view.controls)) {
        if (control.text !== undefined) {
            assert.equal(loaded[name].text, control.text, `${name} unlike the core's load`);
        }
    }
    return {
        reals,
        expression: loaded.ModelExpression.text,
        answer: loaded.ModelAnswer.text,
    };
}

// The pupil's round on a problem whose model is expression and answer,
// through an engine's input (pupil: tap(role), keypad(text) -> the texts
// of the keys pressed, type(text), backspace()): the expression to its "＝"
// by keypad, the "＝" typed as "=", the rest typed with a 9 too many taken
// back by Backspace; the answer's number typed, its unit by keypad; 採点.
// Its steps, as the core alone takes them.
export async function aRound(pupil, { expression, answer }) {
    const [left, right] = expression.split('＝');
    const number = answer.match(/^[0-9.]*/)[0];
    const typed = (box, text) => [...text].map((character) => ({ type: character, box }));
    const steps = [{ focus: 'Expression' }];
    await pupil.tap('Expression');
    for (const key of await pupil.keypad(left)) {
        steps.push({ key });
    }
    await pupil.type(`=${right}9`);
    steps.push(...typed('Expression', `=${right}9`));
    await pupil.backspace();
    steps.push({ backspace: 'Expression' });
    await pupil.tap('Answer');
    steps.push({ focus: 'Answer' });
    await pupil.type(number);
    steps.push(...typed('Answer', number));
    for (const key of await pupil.keypad(answer.slice(number.length))) {
        steps.push({ key });
    }
    await pupil.tap('GradeButton');
    steps.push({ grade: true });
    return steps;
}

// What the sheet shows after the core alone has loaded it on reals and
// taken steps: each control's text as the views wrote it (a box's, its
// text), whether it shows and whether it is enabled.
export async function coreAlone(reals, steps) {
    const core = await loadCore();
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

// The checks of a round begun before the core: before, the sheet as read
// once it showed; waiting, after the round, the core still held back;
// after, once the core has come; alone, coreAlone's.
export function checkRound({ before, waiting, after, alone, model }) {
    assert.equal(before.inert, false);
    assert.equal(before.focus, 'Expression');
    assert.equal(before.coreReady, false, 'the core came before it was let through');
    // Nothing of the round shows until the core has come.
    assert.equal(waiting.coreReady, false);
    for (const name of ['Expression', 'Answer', 'ExpressionMark', 'AnswerMark']) {
        assert.deepEqual(waiting.controls[name], before.controls[name], name);
    }
    assert.equal(after.controls.ExpressionMark.text, '○');
    assert.equal(after.controls.AnswerMark.text, '○');
    assert.equal(after.controls.Expression.text, model.expression);
    // The focus where the pupil left it (on 採点, or in 答え where a click
    // does not focus a button).
    assert.equal(after.focus, waiting.focus);
    for (const [name, control] of Object.entries(alone)) {
        const shown = after.controls[name];
        assert.ok(shown, `${name} is not on the page`);
        assert.equal(shown.visible, control.visible, `${name} shows unlike the core's`);
        if (control.visible && control.text !== undefined) {
            assert.equal(shown.text, control.text, `${name} reads unlike the core's`);
        }
    }
}
