// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly core's API as a page uses it: the shapes of the windows
// and of a sheet's view, the listener, the sources, the refusals of what
// is out of range, exact UTF-16 both ways, worksheets and the characters,
// and the layout tables written beside the module for the page.
//
//   BUNSHO_WEB_DIR=build/web node --test tests/web/core/api.test.mjs

import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { loadCore } from './node_runner.mjs';

const webDir = process.env.BUNSHO_WEB_DIR ?? 'build/web';
assert.ok(
    existsSync(`${webDir}/core/bunsho-core.wasm`),
    `${webDir}/core/bunsho-core.wasm is missing: build the web edition first (scripts/build-web.sh)`,
);
const core = await loadCore(webDir);

const controlKeys = {
    objectName: 'string',
    role: 'string',
    kind: 'string',
    caption: 'string',
    left: 'number',
    top: 'number',
    width: 'number',
    height: 'number',
    parent: 'string',
    points: 'number',
    bold: 'boolean',
    background: 'string',
    foreground: 'string',
    centred: 'boolean',
    autoSize: 'boolean',
    growDown: 'boolean',
    wordWrap: 'boolean',
    borderless: 'boolean',
    singleBorder: 'boolean',
    tab: 'number',
    order: 'number',
    layer: 'number',
    accessibleName: 'string',
    accessibleDescription: 'string',
    maxLength: 'number',
    keyAction: 'string',
    keyText: 'string',
    visibleWhen: 'string',
    enabledWhen: 'string',
    set: 'number',
};
const sheetRoles = [
    'FocusTracker',
    'ProblemType',
    ...Array.from({ length: 10 }, (_, k) => `Prompt${k + 1}`),
    'SlotCaptionA',
    'SlotCaptionI',
    'SlotCaptionU',
    'SlotCaptionE',
    'SlotA',
    'SlotI',
    'SlotU',
    'SlotE',
    'WorkField1',
    'WorkField2',
    'Expression',
    'Answer',
    'Scratch',
    'ExpressionCaption',
    'AnswerCaption',
    'ExpressionMark',
    'AnswerMark',
    'ModelCaption',
    'ModelExpression',
    'ModelAnswer',
    'PoseButton',
    'GradeButton',
    'ShowModelButton',
    'QuitButton',
    'Keypad',
];

const sets = core.problemSets();
const windows = [
    ['目次', core.contentsLayout()],
    ...sets.map((s) => [`sheet ${s.number}`, core.sheetLayout(s.number)]),
];

test("the tables the page draws its first sheet from are the core's own", async () => {
    const { default: tables } = await import(pathToFileURL(`${webDir}/core/layouts.js`).href);
    assert.deepEqual(Object.keys(tables).sort(), ['contents', 'problemSets', 'sheets']);
    assert.deepEqual(tables.problemSets, sets);
    assert.deepEqual(tables.contents, core.contentsLayout());
    assert.deepEqual(
        Object.keys(tables.sheets),
        sets.map((set) => String(set.number)),
    );
    for (const set of sets) {
        assert.deepEqual(
            tables.sheets[set.number],
            core.sheetLayout(set.number),
            `sheet ${set.number}`,
        );
    }
});

function withSheet(number, source, body) {
    const sheet = new core.Sheet(number, source);
    try {
        return body(sheet);
    } finally {
        sheet.delete();
        source.delete();
    }
}

test('the list of sets: numbers, names and captions, as 目次 and the sheets show them', () => {
    assert.deepEqual(
        sets.map((s) => s.number),
        [1, 2, 3],
    );
    const contents = core.contentsLayout();
    for (const set of sets) {
        const name = contents.controls.find((c) => c.role === 'SetName' && c.set === set.number);
        const button = contents.controls.find(
            (c) => c.role === 'SetButton' && c.set === set.number,
        );
        assert.equal(name.caption, set.name);
        assert.equal(button.caption, String(set.number));
        assert.equal(core.sheetLayout(set.number).caption, set.caption);
    }
    assert.equal(contents.caption, '目次');
});

for (const [name, window] of windows) {
    test(`${name}: every control has the one shape, inside its window or frame`, () => {
        assert.deepEqual(Object.keys(window).sort(), [
            'background',
            'caption',
            'controls',
            'font',
            'foreground',
            'height',
            'objectName',
            'width',
        ]);
        assert.equal(typeof window.font.points, 'number');
        assert.ok(window.width > 0 && window.height > 0);
        const byName = new Map(window.controls.map((c) => [c.objectName, c]));
        for (const control of window.controls) {
            assert.deepEqual(
                Object.keys(control).sort(),
                Object.keys(controlKeys).sort(),
                control.objectName,
            );
            for (const [key, type] of Object.entries(controlKeys))
                assert.equal(typeof control[key], type, `${control.objectName}.${key}`);
            assert.ok(['Label', 'TextBox', 'Button', 'Frame'].includes(control.kind));
            assert.match(control.background, /^(#[0-9a-f]{6})?$/);
            assert.match(control.foreground, /^(#[0-9a-f]{6})?$/);
            const parent = control.parent
                ? byName.get(control.parent)
                : { width: window.width, height: window.height };
            assert.ok(parent, `${control.objectName}'s parent ${control.parent}`);
            assert.ok(
                control.left >= 0 &&
                    control.top >= 0 &&
                    control.left + control.width <= parent.width &&
                    control.top + control.height <= parent.height,
                `${control.objectName} inside its parent`,
            );
            assert.equal(control.maxLength, control.kind === 'TextBox' ? core.boxMaxLength : 0);
        }
        const tabs = window.controls.map((c) => c.tab).filter((t) => t !== 0);
        assert.equal(new Set(tabs).size, tabs.length, 'tab places once each');
        assert.deepEqual(
            window.controls.map((c) => c.order),
            window.controls.map((_, k) => k),
        );
    });
}

for (const set of sets) {
    test(`sheet ${set.number}: every role once, keys in the keypad, prompts with the bank's captions`, () => {
        const layout = core.sheetLayout(set.number);
        const roles = layout.controls.filter((c) => c.role !== 'Key').map((c) => c.role);
        const expected = sheetRoles.filter((r) => set.number !== 1 || !r.startsWith('WorkField'));
        assert.deepEqual([...roles].sort(), [...expected].sort());
        const frame = layout.controls.find((c) => c.role === 'Keypad');
        const keys = layout.controls.filter((c) => c.role === 'Key');
        assert.ok(keys.length >= 25);
        for (const key of keys) {
            assert.equal(key.parent, frame.objectName);
            assert.equal(key.kind, 'Button');
            assert.equal(key.keyText, key.caption);
            assert.equal(key.keyAction, key.caption === 'クリア' ? 'Clear' : 'Insert');
            assert.ok(key.accessibleDescription.length > 0);
        }
        for (let k = 1; k <= 10; ++k) {
            const prompt = layout.controls.find((c) => c.role === `Prompt${k}`);
            assert.ok(prompt.caption.length > 10, `Prompt${k} has its caption`);
            assert.equal(prompt.visibleWhen, 'prompt');
        }
        assert.equal(
            layout.controls.find((c) => c.role === 'ShowModelButton').enabledWhen,
            'showModelEnabled',
        );
    });
}

test("a sheet's view names every control of its layout and follows load, Pose, Grade and the model", () => {
    withSheet(1, core.makeScriptedSource([0.1, 0.39, 0.2, 0.45, 0.08]), (sheet) => {
        const layout = core.sheetLayout(1);
        const before = sheet.view();
        assert.deepEqual(
            Object.keys(before.controls).sort(),
            layout.controls.map((c) => c.objectName).sort(),
        );
        for (const control of layout.controls) {
            assert.equal(before.controls[control.objectName].role, control.role);
            if (control.role !== 'Key')
                assert.equal(before.roles[control.role], control.objectName);
            else assert.equal(before.controls[control.objectName].text, control.keyText);
        }
        assert.equal(before.problemType, null);
        assert.equal(before.problemTypeCaption, 'Label6');
        assert.equal(before.focusTrackerCaption, 'Label1');
        sheet.load();
        let view = sheet.view();
        assert.equal(view.problemType, 1);
        assert.equal(view.controls[view.roles.ProblemType].text, '1');
        assert.deepEqual(view.promptsVisible, [true, ...Array(9).fill(false)]);
        assert.equal(view.controls[view.roles.SlotA].text, '3900');
        assert.equal(view.controls[view.roles.SlotCaptionU].visible, false);
        assert.equal(view.model.visible, false);
        assert.equal(view.showModelEnabled, false);
        assert.equal(view.focusRequest, '');
        sheet.pose();
        view = sheet.view();
        assert.equal(view.focusRequest, 'Expression');
        assert.equal(view.focusTrackerCaption, 'Text1');
        assert.equal(view.problemsDrawn, 2);
        assert.equal(sheet.takeFocusRequest(), 'Expression');
        assert.equal(sheet.view().focusRequest, '');
        sheet.setInput('Expression', {
            text: view.model.expression,
            cursor: 0,
            selectionStart: 0,
            selectionLength: 0,
        });
        sheet.setInput('Answer', view.model.answer);
        sheet.grade();
        view = sheet.view();
        assert.deepEqual(
            [view.marks.expression, view.marks.answer, view.marks.visible],
            ['○', '○', true],
        );
        assert.equal(view.controls[view.roles.ShowModelButton].enabled, true);
        sheet.showModel();
        assert.equal(sheet.view().controls[view.roles.ModelAnswer].visible, true);
        assert.equal(sheet.view().controls[view.roles.ModelAnswer].text, '78000円');
        sheet.hideModel();
        assert.equal(sheet.view().model.visible, false);
    });
});

test('the listener hears every change and every focus request, until it is let go', () => {
    withSheet(2, core.makeSeededSource(7), (sheet) => {
        const heard = [];
        sheet.listen((kind, box) => heard.push(`${kind}:${box}`));
        const changes = sheet.changes();
        sheet.load();
        sheet.pose();
        sheet.boxFocused('Answer');
        sheet.pressKey('5');
        // A Pose moves the tracker to the expression, asks for the focus
        // and changes; a key asks for the focus back to its box.
        assert.deepEqual(heard, [
            'changed:',
            'changed:',
            'focus:Expression',
            'changed:',
            'changed:',
            'focus:Answer',
            'changed:',
        ]);
        assert.equal(sheet.changes(), changes + 5);
        sheet.listen(null);
        sheet.grade();
        assert.equal(heard.length, 7);
        assert.equal(sheet.changes(), changes + 6);
    });
});

test('the keypad by objectName: a key inserts at the caret over the selection, クリア empties', () => {
    withSheet(3, core.makeSeededSource(3), (sheet) => {
        sheet.load();
        assert.equal(sheet.pressKeyNamed('Command1'), true, 'the key is there');
        assert.equal(sheet.view().changes, 1, 'with no box recorded, a key does nothing');
        assert.equal(sheet.input('Expression').text, '');
        assert.equal(sheet.pressKeyNamed('NoSuchKey'), false);
        sheet.boxFocused('Scratch');
        sheet.setInput('Scratch', {
            text: 'abcd',
            cursor: 3,
            selectionStart: 1,
            selectionLength: 2,
        });
        const clear = core.sheetLayout(3).controls.find((c) => c.keyAction === 'Clear');
        const one = core.sheetLayout(3).controls.find((c) => c.keyText === '1');
        assert.equal(sheet.pressKeyNamed(one.objectName), true);
        assert.deepEqual(sheet.input('Scratch'), {
            text: 'a1d',
            cursor: 2,
            selectionStart: 2,
            selectionLength: 0,
        });
        assert.equal(sheet.pressKeyNamed(clear.objectName), true);
        assert.equal(sheet.input('Scratch').text, '');
        assert.equal(sheet.takeFocusRequest(), 'Scratch');
    });
});

test('texts cross exactly, lone halves of surrogate pairs included', () => {
    const texts = ['\ud800', 'a\udc00b', '😀', '\udbff\udfff', '\u0000x', '小4\ud83d'];
    withSheet(1, core.makeSeededSource(1), (sheet) => {
        for (const text of texts) {
            sheet.setInput('Scratch', {
                text,
                cursor: text.length,
                selectionStart: text.length,
                selectionLength: 0,
            });
            assert.equal(sheet.input('Scratch').text, text);
            assert.equal(sheet.view().controls[sheet.view().roles.Scratch].text, text);
        }
        sheet.setInput('Answer', {
            text: 'abc',
            cursor: 99,
            selectionStart: -5,
            selectionLength: 99,
        });
        assert.deepEqual(sheet.input('Answer'), {
            text: 'abc',
            cursor: 3,
            selectionStart: 0,
            selectionLength: 3,
        });
    });
    for (const text of texts)
        assert.equal(
            core.typeInto(1, 'Scratch', { text: '' }, text, 'drop').text.replace('x', ''),
            text.replace('\u0000', '').replace('x', ''),
        );
});

const refusals = [
    ['a set outside the list', () => core.sheetLayout(4), RangeError],
    [
        'a sheet of a set outside the list',
        () => new core.Sheet(0, core.makeSeededSource(1)),
        RangeError,
    ],
    ['an empty script', () => core.makeScriptedSource([]), RangeError],
    ['a real of 1', () => core.makeScriptedSource([0.5, 1]), RangeError],
    ['a negative real', () => core.makeScriptedSource([-0.1]), RangeError],
    ['a negative seed', () => core.makeSeededSource(-1), RangeError],
    ['a box of no name', () => core.typeInto(1, 'Text1', { text: '' }, 'x', 'key'), RangeError],
    [
        'an entry of no kind',
        () => core.typeInto(1, 'Answer', { text: '' }, 'x', 'typed'),
        RangeError,
    ],
    [
        'a caret that is no whole number',
        () => core.typeInto(1, 'Answer', { text: 'ab', cursor: 0.5 }, 'x', 'key'),
        TypeError,
    ],
    [
        'a worksheet of a set twice',
        () => core.composeWorksheet({ sets: [1, 1], problems: 5, seed: 1 }),
        RangeError,
    ],
    [
        'a worksheet of no set',
        () => core.composeWorksheet({ sets: [], problems: 5, seed: 1 }),
        RangeError,
    ],
    [
        'a worksheet of an unlisted set',
        () => core.composeWorksheet({ sets: [4], problems: 5, seed: 1 }),
        RangeError,
    ],
    [
        'a worksheet of no problems',
        () => core.composeWorksheet({ sets: [1], problems: 0, seed: 1 }),
        RangeError,
    ],
    [
        'a worksheet of 41 problems',
        () => core.composeWorksheet({ sets: [1], problems: 41, seed: 1 }),
        RangeError,
    ],
    [
        'a seed past the largest',
        () => core.composeWorksheet({ sets: [1], problems: 5, seed: 2147483648 }),
        RangeError,
    ],
];
for (const [what, call, type] of refusals)
    test(`refused: ${what}`, () => assert.throws(call, type));

test('problem types outside 0 to 10 and boxes of no name are refused by a sheet, which goes on', () => {
    withSheet(1, core.makeSeededSource(5), (sheet) => {
        sheet.load();
        assert.throws(() => sheet.poseType(11), RangeError);
        assert.throws(() => sheet.poseType(-1), RangeError);
        assert.throws(() => sheet.boxFocused('Text2'), RangeError);
        sheet.poseType(10);
        assert.equal(sheet.view().problemType, 10);
    });
});

test("the page's randomness: poses differ, reals lie in [0, 1)", () => {
    const source = core.makeRandomSource();
    for (let k = 0; k < 1000; ++k) {
        const r = source.nextReal();
        assert.ok(r >= 0 && r < 1);
    }
    source.delete();
    withSheet(1, core.makeRandomSource(), (sheet) => {
        sheet.load();
        const problems = new Set();
        for (let k = 0; k < 30; ++k) {
            sheet.pose();
            const view = sheet.view();
            problems.add(`${view.problemType} ${view.model.expression}`);
        }
        assert.ok(problems.size > 10, `${problems.size} different problems in 30 poses`);
    });
});

test('seeded and scripted sources: the same seed, the same reals; a script in order, then again', () => {
    const a = core.makeSeededSource(99);
    const b = core.makeSeededSource(99);
    const c = core.makeSeededSource(100);
    const first = Array.from({ length: 5 }, () => a.nextReal());
    assert.deepEqual(
        Array.from({ length: 5 }, () => b.nextReal()),
        first,
    );
    assert.notDeepEqual(
        Array.from({ length: 5 }, () => c.nextReal()),
        first,
    );
    const scripted = core.makeScriptedSource([0.25, 0.5, 0.75]);
    scripted.reseed();
    assert.deepEqual(
        Array.from({ length: 5 }, () => scripted.nextReal()),
        [0.25, 0.5, 0.75, 0.25, 0.5],
    );
    for (const source of [a, b, c, scripted]) source.delete();
});

test('worksheets: the same request, the same sheet; a new seed when none is given', () => {
    const request = { sets: [3, 1], problems: 12, seed: 2024 };
    const sheet = core.composeWorksheet(request);
    assert.deepEqual(core.composeWorksheet({ sets: [1, 3], problems: 12, seed: 2024 }), sheet);
    assert.equal(sheet.title, '小4文章問題①③');
    assert.deepEqual(sheet.sets, [1, 3]);
    assert.equal(sheet.problems.length, 12);
    sheet.problems.forEach((problem, k) => {
        assert.equal(problem.number, k + 1);
        assert.ok([1, 3].includes(problem.set));
        assert.ok(problem.type >= 1 && problem.type <= 10);
        assert.ok(
            !/（[アイウエ]）/u.test(problem.prompt),
            `values in the sentence: ${problem.prompt}`,
        );
        assert.ok(problem.modelExpression.includes('＝'));
        if (k > 0)
            assert.notEqual(problem.set, sheet.problems[k - 1].set, 'never one set twice in a row');
        assert.equal(problem.numberText, `(${k + 1})`);
        assert.equal(problem.answerExpression, `式　${problem.modelExpression}`);
        assert.equal(problem.answerAnswer, `答え　${problem.modelAnswer}`);
    });
    // Paged as the desktop's paper: three problems a page, then the answers.
    assert.deepEqual(
        sheet.pages.map((page) => [
            page.kind,
            page.heading,
            page.pageNumber,
            page.first,
            page.count,
        ]),
        [
            ['problems', '小4文章問題①③', '1/4', 0, 3],
            ['problems', '小4文章問題①③', '2/4', 3, 3],
            ['problems', '小4文章問題①③', '3/4', 6, 3],
            ['problems', '小4文章問題①③', '4/4', 9, 3],
            ['answers', '小4文章問題①③　こたえ', 'こたえ 1/1', 0, 12],
        ],
    );
    assert.equal(sheet.footer, '番号 2024');
    assert.equal(sheet.score, '／ 12');
    assert.deepEqual(sheet.words, {
        score: '点数',
        expression: '式',
        answer: '答え',
        working: 'けいさん',
        nameRow: ['組', '番', 'なまえ', '月', '日'],
    });
    const fresh = core.composeWorksheet({ sets: [2], problems: 3 });
    assert.ok(Number.isInteger(fresh.seed) && fresh.seed >= 0 && fresh.seed <= 2147483647);
    const seed = core.newWorksheetSeed();
    assert.ok(Number.isInteger(seed) && seed >= 0 && seed <= 2147483647);
});

test("the core's characters: sorted, once each, every caption, prompt, key, mark and worksheet text among them", () => {
    const characters = [...core.coreCharacters()];
    const points = characters.map((c) => c.codePointAt(0));
    assert.deepEqual(
        points,
        [...points].sort((a, b) => a - b),
    );
    assert.equal(new Set(points).size, points.length);
    const all = new Set(characters);
    const shown = [];
    for (const [, window] of windows) {
        shown.push(window.caption);
        for (const control of window.controls) shown.push(control.caption, control.keyText);
    }
    for (const set of sets) shown.push(set.name, set.caption);
    for (const { number } of sets) {
        withSheet(number, core.makeSeededSource(number * 17), (sheet) => {
            sheet.load();
            for (let type = 0; type <= 10; ++type) {
                sheet.poseType(type);
                sheet.grade();
                const view = sheet.view();
                shown.push(
                    view.model.expression,
                    view.model.answer,
                    view.marks.expression,
                    view.marks.answer,
                    view.problemTypeCaption,
                );
                for (const slot of Object.values(view.slots)) shown.push(slot.text);
            }
        });
        for (const problem of core.composeWorksheet({ sets: [number], problems: 40, seed: number })
            .problems)
            shown.push(
                problem.prompt,
                ...problem.listedSlots,
                problem.modelExpression,
                problem.modelAnswer,
            );
    }
    shown.push(core.composeWorksheet({ sets: [2, 3], problems: 1, seed: 1 }).title);
    for (const text of shown)
        for (const c of text)
            assert.ok(
                all.has(c),
                `${JSON.stringify(c)} (of ${JSON.stringify(text)}) is among the characters`,
            );
    assert.ok(all.has('○') && all.has('×'));
    const file = `${webDir}/core/characters.txt`;
    assert.equal(
        readFileSync(file, 'utf8'),
        `${core.coreCharacters()}\n`,
        'the build wrote the same characters',
    );
});

test("the module is small enough for the page's first visit: the core takes at most half of 300 KB", () => {
    const files = ['bunsho-core.mjs', 'bunsho-core.wasm'].map((f) =>
        readFileSync(`${webDir}/core/${f}`),
    );
    const gzip = files.reduce((sum, bytes) => sum + gzipSync(bytes, { level: 9 }).length, 0);
    const brotli = files.reduce((sum, bytes) => sum + brotliCompressSync(bytes).length, 0);
    console.log(`the core compressed: ${gzip} bytes with gzip, ${brotli} with brotli`);
    assert.ok(gzip <= 150 * 1024, `${gzip} bytes with gzip`);
});
