// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The same scripted draws give the same texts and marks in the WebAssembly
// core as in the native one: runs the table of cases through native_runner
// and through node_runner.mjs, compares their JSON lines one by one, and
// checks the cases' expected results, so that the two cannot agree on
// nonsense.
//
//   node compare.mjs cases.json NATIVE_RUNNER MODULE
//
// MODULE is the tests' own WebAssembly module (bunsho-core-testing.mjs):
// the page's bindings over the same core, with a scripted source.

import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { flatten, nativeLine } from './cases.mjs';

const [casesFile, nativeRunner, module] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
let failures = 0;
const fail = (message) => {
    ++failures;
    console.error(`FAIL: ${message}`);
};

for (const file of [module, module.replace(/\.mjs$/, '.wasm')]) {
    if (!existsSync(file)) {
        console.error(
            `FAIL: ${file} is missing: build the web edition first (scripts/build-web.sh)`,
        );
        process.exit(1);
    }
}

const steps = flatten(JSON.parse(readFileSync(casesFile, 'utf8')));
const run = (command, args, input) => {
    const done = spawnSync(command, args, {
        input,
        encoding: 'utf8',
        maxBuffer: 1 << 28,
        timeout: 120000,
    });
    if (done.status !== 0) {
        console.error(
            `FAIL: ${command} ${args.join(' ')} ended with ${done.status ?? done.signal}\n${done.stderr}`,
        );
        process.exit(1);
    }
    return done.stdout.split('\n').filter((line) => line.length > 0);
};
const native = run(nativeRunner, [], `${steps.map(nativeLine).join('\n')}\n`);
const wasm = run(process.execPath, [join(here, 'node_runner.mjs'), casesFile, module]);

if (native.length !== steps.length || wasm.length !== steps.length)
    fail(
        `${steps.length} steps, but ${native.length} native lines and ${wasm.length} WebAssembly lines`,
    );
for (let k = 0; k < Math.min(native.length, wasm.length); ++k) {
    if (native[k] !== wasm[k]) {
        fail(
            `line ${k + 1} (${steps[k].case} step ${steps[k].step}, ${steps[k].op}) differs:\n  native: ${native[k].slice(0, 2000)}\n  wasm:   ${wasm[k].slice(0, 2000)}`,
        );
        if (failures > 5) break;
    }
}

// The expected results, read from the native lines (which the WebAssembly
// lines equal).
const results = new Map();
native.forEach((line, k) => {
    results.set(`${steps[k].case}/${steps[k].step}`, JSON.parse(line).result);
});
const equal = (a, b) => JSON.stringify(a) === JSON.stringify(b);
let checked = 0;
steps.forEach((s, k) => {
    if (!s.expect || k >= native.length) return;
    const result = JSON.parse(native[k]).result;
    const view = result;
    const where = `${s.case} step ${s.step} (${s.op})`;
    const check = (ok, what) => {
        ++checked;
        if (!ok) fail(`${where}: ${what}`);
    };
    const e = s.expect;
    const c = view.controls ?? {};
    if (e.marks !== undefined)
        check(
            c.ExpressionMark.visible &&
                c.AnswerMark.visible &&
                c.ExpressionMark.text + c.AnswerMark.text === e.marks,
            `marks ${JSON.stringify([c.ExpressionMark, c.AnswerMark])}, expected visible ${e.marks}`,
        );
    if (e.hint !== undefined)
        check(
            c.Hint.text === e.hint && c.Hint.visible === (e.hint !== ''),
            `hint ${JSON.stringify(c.Hint)}, expected ${JSON.stringify(e.hint)}`,
        );
    if (e.marksHidden !== undefined)
        check(
            c.ExpressionMark.visible === !e.marksHidden && c.AnswerMark.visible === !e.marksHidden,
            `marks visible ${c.ExpressionMark.visible}`,
        );
    for (const [box, text] of Object.entries(e.inputs ?? {}))
        check(
            view.inputs[box].text === text,
            `${box} holds ${JSON.stringify(view.inputs[box].text)}, expected ${JSON.stringify(text)}`,
        );
    if (e.edit !== undefined) {
        for (const [name, value] of Object.entries(e.edit))
            check(
                equal(result[name], value),
                `${name} is ${JSON.stringify(result[name])}, expected ${JSON.stringify(value)}`,
            );
    }
    if (e.modelVisible !== undefined)
        check(
            ['ModelCaption', 'ModelExpression', 'ModelAnswer'].every(
                (role) => c[role].visible === e.modelVisible,
            ),
            `model visible ${c.ModelExpression.visible}`,
        );
    if (e.problemType !== undefined)
        check(
            c.ProblemType.text === String(e.problemType),
            `problem type ${c.ProblemType.text}, expected ${e.problemType}`,
        );
    if (e.focusTracker !== undefined)
        check(
            c.FocusTracker.text === e.focusTracker,
            `focus tracker ${c.FocusTracker.text}, expected ${e.focusTracker}`,
        );
    if (e.focus !== undefined)
        check(
            view.focus === e.focus,
            `focus moved to ${JSON.stringify(view.focus)}, expected ${JSON.stringify(e.focus)}`,
        );
    if (e.slots !== undefined) {
        for (const [slot, text] of Object.entries(e.slots))
            check(
                c[slot].text === text && c[slot].visible,
                `${slot} is ${JSON.stringify(c[slot])}, expected ${JSON.stringify(text)} shown`,
            );
    }
    if (e.showModelEnabled !== undefined)
        check(
            c.ShowModelButton.enabled === e.showModelEnabled,
            `showModelEnabled ${c.ShowModelButton.enabled}`,
        );
    if (e.title !== undefined)
        check(result.title === e.title, `title ${JSON.stringify(result.title)}`);
    if (e.problems !== undefined)
        check(
            result.problems.length === e.problems,
            `${result.problems.length} problems, expected ${e.problems}`,
        );
    if (e.sameAs !== undefined)
        check(equal(result, results.get(e.sameAs)), `differs from ${e.sameAs}`);
    if (e.differsFrom !== undefined)
        check(!equal(result, results.get(e.differsFrom)), `the same as ${e.differsFrom}`);
    if (e.contains !== undefined)
        check(
            [...e.contains].every((c) => result.includes(c)),
            `lacks some of ${JSON.stringify(e.contains)}`,
        );
});

if (checked === 0) fail('the table of cases expects nothing');
console.log(
    `${steps.length} steps compared, ${checked} expectations checked, ${failures} failures`,
);
process.exit(failures ? 1 : 0);
