// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly core's API as a page uses it: the shapes of the windows
// and of a sheet's view, the boxes' maximum length, the testing surface's
// sources, the refusals of what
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
// The page's sources the edition is assembled from: the layout tables,
// which the edition's app.js holds joined in.
const pageDir = process.env.BUNSHO_WEB_PAGE_DIR ?? 'build/web-page';
assert.ok(
    existsSync(`${webDir}/core/bunsho-core.wasm`),
    `${webDir}/core/bunsho-core.wasm is missing: build the web edition first (scripts/build-web.sh)`,
);
const core = await loadCore(`${webDir}/core/bunsho-core.mjs`);
// The tests' own module: the same bindings, and a scripted source.
const testingModule =
    process.env.BUNSHO_TESTING_CORE ?? 'build-wasm/tests/web/core/testing/bunsho-core-testing.mjs';
assert.ok(existsSync(testingModule), `${testingModule} is missing: build the web edition first`);
const testingCore = await loadCore(testingModule);
// The page's print module: プリント's dialog and worksheets.
const print = await loadCore(`${webDir}/core/bunsho-print.mjs`);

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
    accessKey: 'string',
    maxLength: 'number',
    keyAction: 'string',
    keyText: 'string',
    visibleWhen: 'string',
    enabledWhen: 'string',
    inputBox: 'string',
    live: 'boolean',
    spoken: 'object',
    hiddenState: 'boolean',
    captionRuns: 'object',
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
    'Hint',
    'ModelCaption',
    'ModelExpression',
    'ModelAnswer',
    'PoseButton',
    'GradeButton',
    'ShowModelButton',
    'QuitButton',
    'Keypad',
    'Tally',
    'Praise',
];

const sets = testingCore.problemSets();
const windows = [
    ['目次', testingCore.contentsLayout()],
    ...sets.map((s) => [`sheet ${s.number}`, testingCore.sheetLayout(s.number)]),
];

test("the tables the page draws its first sheet from are the core's own", async () => {
    const { default: tables } = await import(pathToFileURL(`${pageDir}/core/layouts.js`).href);
    assert.deepEqual(Object.keys(tables).sort(), ['contents', 'narrow', 'problemSets', 'sheets']);
    assert.deepEqual(tables.problemSets, sets);
    assert.deepEqual(tables.contents, testingCore.contentsLayout());
    assert.deepEqual(
        Object.keys(tables.sheets),
        sets.map((set) => String(set.number)),
    );
    for (const set of sets) {
        assert.deepEqual(
            tables.sheets[set.number],
            testingCore.sheetLayout(set.number),
            `sheet ${set.number}`,
        );
    }
    // The windows arranged for a phone held upright, as the build's module
    // (and the tests', built the same way) gives them; the page's module
    // leaves them out, as the page reads them from layouts.js alone.
    assert.equal(core.narrowSheetLayout, undefined);
    assert.equal(core.narrowContentsLayout, undefined);
    assert.deepEqual(Object.keys(tables.narrow).sort(), ['contents', 'sheets']);
    assert.deepEqual(tables.narrow.contents, testingCore.narrowContentsLayout());
    assert.deepEqual(
        Object.keys(tables.narrow.sheets),
        sets.map((set) => String(set.number)),
    );
    for (const set of sets) {
        assert.deepEqual(
            tables.narrow.sheets[set.number],
            testingCore.narrowSheetLayout(set.number),
            `narrow sheet ${set.number}`,
        );
    }
});

// A sheet of the module that made its source.
function withSheet(number, source, body, module = core) {
    const sheet = new module.Sheet(number, source);
    try {
        return body(sheet);
    } finally {
        sheet.delete();
        source.delete();
    }
}

// Each module's part of the API (Bindings.cpp).
const sheetApi = [
    'RandomSource',
    'makeRandomSource',
    'Tally',
    'tallyText',
    'Sheet',
    'typeInto',
    'boxMaxLength',
    'Testing',
];
const printApi = ['composeWorksheet', 'newWorksheetSeed', 'worksheetForm'];
const buildApi = [
    'problemSets',
    'contentsLayout',
    'sheetLayout',
    'coreCharacters',
    'narrowContentsLayout',
    'narrowSheetLayout',
];
const testingApi = ['scriptedSource'];
const apiModules = [
    ["the page's sheet module", () => core, sheetApi],
    ["the page's print module", () => print, printApi],
    [
        "the tests' module",
        () => testingCore,
        [...sheetApi, ...printApi, ...buildApi, ...testingApi],
    ],
];
for (const [name, module, api] of apiModules)
    test(`${name} has its part of the API and no other`, () => {
        for (const member of [...sheetApi, ...printApi, ...buildApi, ...testingApi])
            assert.equal(member in module(), api.includes(member), member);
    });

test('the list of sets: numbers, names and captions, as 目次 and the sheets show them', () => {
    assert.deepEqual(
        sets.map((s) => s.number),
        [1, 2, 3],
    );
    const contents = testingCore.contentsLayout();
    for (const set of sets) {
        const name = contents.controls.find((c) => c.role === 'SetName' && c.set === set.number);
        const button = contents.controls.find(
            (c) => c.role === 'SetButton' && c.set === set.number,
        );
        assert.equal(name.caption, set.name);
        assert.equal(button.caption, String(set.number));
        assert.equal(testingCore.sheetLayout(set.number).caption, set.caption);
    }
    assert.equal(contents.caption, '目次');
});

test("目次's other words: what each set's button opens, and the menu's item for a worksheet", () => {
    const contents = testingCore.contentsLayout();
    for (const set of sets) {
        const button = contents.controls.find(
            (c) => c.role === 'SetButton' && c.set === set.number,
        );
        assert.equal(button.accessibleDescription, `小4文章問題${set.number}をひらきます`);
    }
    assert.deepEqual(contents.menu, [
        { objectName: 'printWorksheet', text: 'プリント(P)…', accessKey: 'P' },
    ]);
    // The menu's item on the window, by the same words and key, last in
    // the tab order; the only control of 目次 with a key.
    const print = contents.controls.filter((c) => c.role === 'PrintButton');
    assert.equal(print.length, 1);
    assert.deepEqual(
        {
            objectName: print[0].objectName,
            kind: print[0].kind,
            caption: print[0].caption,
            accessKey: print[0].accessKey,
            accessibleName: print[0].accessibleName,
            accessibleDescription: print[0].accessibleDescription,
            place: [print[0].left, print[0].top, print[0].width, print[0].height],
            tab: print[0].tab,
        },
        {
            objectName: 'printButton',
            kind: 'Button',
            caption: contents.menu[0].text,
            accessKey: contents.menu[0].accessKey,
            accessibleName: 'プリント',
            accessibleDescription: '問題セットと問題の数をえらんで、プリントを印刷します',
            place: [3345, 2040, 1935, 495],
            tab: Math.max(...contents.controls.map((c) => c.tab)),
        },
    );
    assert.deepEqual(
        contents.controls.filter((c) => c.accessKey !== '').map((c) => c.role),
        ['PrintButton'],
    );
});

test("プリント's dialog as the core describes it: words, names, ranges and first values", () => {
    const form = print.worksheetForm();
    assert.deepEqual(form, {
        objectName: 'WorksheetDialog',
        title: 'プリント',
        fields: [
            {
                field: 'sets',
                kind: 'choices',
                objectName: '',
                label: '問題セット',
                accessKey: 'S',
                choices: sets.map((set, k) => ({
                    objectName: `set${set.number}`,
                    text: set.name,
                    value: set.number,
                    checked: k === 0,
                })),
                leastChecked: 1,
            },
            {
                field: 'problems',
                kind: 'whole',
                objectName: 'problems',
                label: '問題の数',
                accessKey: 'N',
                minimum: 1,
                maximum: 40,
                initial: 10,
                renew: null,
                note: null,
                maximumLessBy: null,
            },
            {
                field: 'perPage',
                kind: 'oneOf',
                objectName: 'perPage',
                label: '1ページの問題',
                accessKey: 'G',
                options: [3, 4, 6].map((n) => ({
                    objectName: `perPage${n}`,
                    text: `${n}もん`,
                    name: String(n),
                    value: n,
                    checked: n === 3,
                })),
            },
            {
                field: 'paper',
                kind: 'oneOf',
                objectName: 'paper',
                label: '用紙',
                accessKey: 'Y',
                options: [
                    { objectName: 'paperA4', text: 'A4', name: 'a4', value: 'a4', checked: true },
                    { objectName: 'paperB5', text: 'B5', name: 'b5', value: 'b5', checked: false },
                ],
            },
            {
                field: 'answers',
                kind: 'check',
                objectName: 'answers',
                label: 'こたえのページをつける',
                accessKey: '',
                checked: true,
            },
            {
                field: 'pupils',
                kind: 'whole',
                objectName: 'pupils',
                label: '人数',
                accessKey: 'C',
                minimum: 1,
                maximum: 45,
                initial: 1,
                renew: null,
                note: {
                    objectName: 'eachPupil',
                    text: '1人に1まい、番号が1つずつちがうプリントになります。',
                },
                maximumLessBy: null,
            },
            {
                field: 'seed',
                kind: 'whole',
                objectName: 'seed',
                label: '番号',
                accessKey: 'B',
                minimum: 0,
                maximum: 2147483647,
                initial: null,
                renew: { objectName: 'newNumbers', text: '新しい数にする' },
                note: {
                    objectName: 'sameNumber',
                    text: '同じ番号で、同じプリントをもう一度印刷できます。',
                },
                maximumLessBy: 'pupils',
            },
        ],
        accept: { objectName: 'print', text: '印刷…' },
        reject: { objectName: 'cancel', text: 'キャンセル' },
    });
    // Its fields are composeWorksheet's members, and its first values a request.
    const request = {};
    for (const field of form.fields) {
        request[field.field] =
            field.kind === 'choices'
                ? field.choices.filter((choice) => choice.checked).map((choice) => choice.value)
                : field.kind === 'whole'
                  ? (field.initial ?? field.maximum)
                  : field.kind === 'oneOf'
                    ? field.options.find((option) => option.checked).value
                    : field.checked;
    }
    const sheet = print.composeWorksheet(request);
    assert.deepEqual(sheet.sets, [sets[0].number]);
    assert.equal(sheet.problems.length, 10);
    assert.equal(sheet.seed, 2147483647);
    assert.equal(sheet.perPage, 3);
    assert.equal(sheet.pupils, 1);
    assert.equal(sheet.paper.size, 'a4');
});

// A request the page cannot have is told as the dialog's field that is
// wrong, in the words the command line uses for it.
const wrongRequests = [
    [
        'no set',
        { sets: [], problems: 5, seed: 1 },
        'sets takes the number of a problem set: 1, 2 or 3',
    ],
    [
        'a set twice',
        { sets: [2, 2], problems: 5, seed: 1 },
        'sets takes the number of a problem set: 1, 2 or 3',
    ],
    [
        'a set of no whole number',
        { sets: [1.5], problems: 5, seed: 1 },
        'sets takes the number of a problem set: 1, 2 or 3',
    ],
    [
        'problems of no whole number',
        { sets: [1], problems: 2.5, seed: 1 },
        'problems takes a number of problems from 1 to 40',
    ],
    [
        'problems that are no number',
        { sets: [1], problems: 'ten', seed: 1 },
        'problems takes a number of problems from 1 to 40',
    ],
    [
        'a negative seed',
        { sets: [1], problems: 5, seed: -1 },
        'seed takes a number from 0 to 2147483647',
    ],
    [
        'a seed of no whole number',
        { sets: [1], problems: 5, seed: 0.5 },
        'seed takes a number from 0 to 2147483647',
    ],
    [
        'a paper the page has none of',
        { sets: [1], problems: 5, seed: 1, paper: 'a3' },
        'paper takes a paper size: a4 or b5',
    ],
    [
        'a paper that is no name',
        { sets: [1], problems: 5, seed: 1, paper: 5 },
        'paper takes a paper size: a4 or b5',
    ],
    [
        'five a page',
        { sets: [1], problems: 5, seed: 1, perPage: 5 },
        'perPage takes a number of problems a page: 3, 4 or 6',
    ],
    [
        'a class of 46',
        { sets: [1], problems: 5, seed: 1, pupils: 46 },
        'pupils takes a number of pupils from 1 to 45',
    ],
    [
        'a class past the largest number',
        { sets: [1], problems: 5, seed: 2147483647, pupils: 2 },
        'seed takes a number from 0 to 2147483646',
    ],
];
for (const [what, request, message] of wrongRequests) {
    test(`refused with what is wanted: ${what}`, () => {
        assert.throws(() => print.composeWorksheet(request), { name: 'RangeError', message });
    });
}

for (const [name, window] of windows) {
    test(`${name}: every control has the one shape, inside its window or frame`, () => {
        // 目次 has its context menu besides.
        const menu = name === '目次' ? ['menu'] : [];
        assert.deepEqual(Object.keys(window).sort(), [
            'background',
            'caption',
            'controls',
            'font',
            'foreground',
            'height',
            ...menu,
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
        const layout = testingCore.sheetLayout(set.number);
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

// What a view gives each role: whether it shows and takes input, and its
// text only where the control must be written now.
function assertViewShape(view, layout) {
    assert.deepEqual(Object.keys(view).sort(), ['controls', 'focus', 'inputs']);
    assert.deepEqual(
        Object.keys(view.controls).sort(),
        layout.controls
            .filter((c) => c.role !== 'Key')
            .map((c) => c.role)
            .sort(),
        "the layout's roles",
    );
    for (const [role, shown] of Object.entries(view.controls)) {
        const keys = Object.keys(shown).sort();
        assert.ok(
            ['enabled,visible', 'enabled,text,visible'].includes(keys.join()),
            `${role}: ${keys}`,
        );
    }
    assert.deepEqual(Object.keys(view.inputs).sort(), ['Answer', 'Expression', 'Scratch']);
}

const written = (view) =>
    Object.keys(view.controls).filter((role) => 'text' in view.controls[role]);

test("a sheet's view: every role of its layout, its text only where it must be written", () => {
    withSheet(
        1,
        testingCore.scriptedSource([0.1, 0.39, 0.2, 0.45, 0.08]),
        (sheet) => {
            const layout = testingCore.sheetLayout(1);
            // The first view writes every control but the pupil's boxes, which
            // their edit states show.
            const first = sheet.view();
            assertViewShape(first, layout);
            for (const control of layout.controls.filter((c) => c.role !== 'Key' && !c.inputBox))
                assert.equal(first.controls[control.role].text, control.caption, control.role);
            assert.equal(first.controls.ProblemType.text, 'Label6');
            assert.equal(first.controls.FocusTracker.text, 'Label1');
            assert.deepEqual(
                written(first).filter((role) => ['Expression', 'Answer', 'Scratch'].includes(role)),
                [],
            );
            assert.equal(first.focus, '');

            sheet.load();
            let view = sheet.view();
            assertViewShape(view, layout);
            // A new problem: the boxes it fills and the labels that follow the state.
            assert.deepEqual(written(view).sort(), [
                'AnswerMark',
                'ExpressionMark',
                'FocusTracker',
                'Hint',
                'ModelAnswer',
                'ModelExpression',
                'Praise',
                'ProblemType',
                'SlotA',
                'SlotE',
                'SlotI',
                'SlotU',
                'Tally',
            ]);
            assert.equal(view.controls.ProblemType.text, '1');
            assert.deepEqual(
                Array.from({ length: 10 }, (_, k) => view.controls[`Prompt${k + 1}`].visible),
                [true, ...Array(9).fill(false)],
            );
            assert.equal(view.controls.SlotA.text, '3900');
            assert.equal(view.controls.SlotCaptionU.visible, false);
            assert.equal(view.controls.ModelExpression.visible, false);
            assert.equal(view.controls.ShowModelButton.enabled, false);
            assert.equal(view.controls.PoseButton.enabled, true);
            assert.equal(view.focus, '');

            sheet.pose();
            view = sheet.view();
            assert.equal(view.focus, 'Expression');
            assert.equal(view.controls.FocusTracker.text, 'Text1');
            const model = {
                expression: view.controls.ModelExpression.text,
                answer: view.controls.ModelAnswer.text,
            };
            assert.equal(model.answer, '78000円');
            // Shown again, the same problem: only the labels that follow the
            // state are written, and the focus has moved already.
            view = sheet.view();
            assert.deepEqual(written(view).sort(), [
                'AnswerMark',
                'ExpressionMark',
                'FocusTracker',
                'Hint',
                'Praise',
                'ProblemType',
                'Tally',
            ]);
            assert.equal(view.focus, '');

            sheet.setInput('Expression', {
                text: model.expression,
                cursor: 0,
                selectionStart: 0,
                selectionLength: 0,
            });
            sheet.setInput('Answer', model.answer);
            sheet.grade();
            view = sheet.view();
            assert.deepEqual(
                [view.controls.ExpressionMark.text, view.controls.AnswerMark.text],
                ['○', '○'],
            );
            assert.ok(view.controls.ExpressionMark.visible && view.controls.AnswerMark.visible);
            // ○○: no hint.
            assert.equal(view.controls.Hint.visible, false);
            assert.equal(view.controls.Hint.text, '');
            assert.equal(view.controls.ShowModelButton.enabled, true);
            assert.deepEqual(view.inputs.Answer, {
                text: '78000円',
                cursor: 6,
                selectionStart: 6,
                selectionLength: 0,
            });
            sheet.showModel();
            view = sheet.view();
            for (const role of ['ModelCaption', 'ModelExpression', 'ModelAnswer'])
                assert.equal(view.controls[role].visible, true, role);
            sheet.hideModel();
            assert.equal(sheet.view().controls.ModelAnswer.visible, false);
        },
        testingCore,
    );
});

test('every change is counted, and each request of the focus reaches one view', () => {
    withSheet(2, core.Testing.seededSource(7), (sheet) => {
        const changes = core.Testing.changes(sheet);
        sheet.load();
        sheet.pose();
        sheet.boxFocused('Answer');
        sheet.pressKey('5');
        // A Pose moves the tracker to the expression and changes; a key asks
        // for the focus back to its box.
        assert.equal(core.Testing.changes(sheet), changes + 5);
        assert.equal(sheet.view().focus, 'Answer');
        assert.equal(sheet.view().focus, '');
        sheet.grade();
        assert.equal(core.Testing.changes(sheet), changes + 6);
        assert.equal(sheet.view().focus, '');
    });
});

test('the keypad by objectName: a key inserts at the caret over the selection, クリア empties', () => {
    withSheet(3, core.Testing.seededSource(3), (sheet) => {
        sheet.load();
        assert.equal(core.Testing.pressKeyNamed(sheet, 'Command1'), true, 'the key is there');
        assert.equal(core.Testing.changes(sheet), 1, 'with no box recorded, a key does nothing');
        assert.equal(core.Testing.input(sheet, 'Expression').text, '');
        assert.equal(core.Testing.pressKeyNamed(sheet, 'NoSuchKey'), false);
        sheet.boxFocused('Scratch');
        sheet.setInput('Scratch', {
            text: 'abcd',
            cursor: 3,
            selectionStart: 1,
            selectionLength: 2,
        });
        const clear = testingCore.sheetLayout(3).controls.find((c) => c.keyAction === 'Clear');
        const one = testingCore.sheetLayout(3).controls.find((c) => c.keyText === '1');
        assert.equal(core.Testing.pressKeyNamed(sheet, one.objectName), true);
        assert.deepEqual(core.Testing.input(sheet, 'Scratch'), {
            text: 'a1d',
            cursor: 2,
            selectionStart: 2,
            selectionLength: 0,
        });
        assert.equal(core.Testing.pressKeyNamed(sheet, clear.objectName), true);
        assert.equal(core.Testing.input(sheet, 'Scratch').text, '');
        assert.equal(sheet.view().focus, 'Scratch');
    });
});

test('a box holds at most boxMaxLength code units, by key, by setInput and by typing, never half a pair', () => {
    const max = core.boxMaxLength;
    assert.equal(max, 32767);
    withSheet(1, core.Testing.seededSource(2), (sheet) => {
        sheet.load();
        sheet.boxFocused('Scratch');
        const cases = [
            // [what the box holds, what is selected, the key, what it holds after]
            ['a full box', 'a'.repeat(max), 0, '1', 'a'.repeat(max)],
            ['one unit of room', 'a'.repeat(max - 1), 0, '1', `${'a'.repeat(max - 1)}1`],
            ['a full box with a selection', 'a'.repeat(max), 2, '1', `${'a'.repeat(max - 2)}1`],
        ];
        for (const [what, text, selected, key, after] of cases) {
            sheet.setInput('Scratch', {
                text,
                cursor: text.length,
                selectionStart: text.length - selected,
                selectionLength: selected,
            });
            sheet.pressKey(key);
            assert.equal(core.Testing.input(sheet, 'Scratch').text, after, what);
        }
        sheet.setInput('Scratch', `${'b'.repeat(max - 1)}😀`);
        assert.equal(
            core.Testing.input(sheet, 'Scratch').text,
            'b'.repeat(max - 1),
            'a pair at the end is not cut',
        );
        sheet.setInput('Scratch', 'c'.repeat(max + 10));
        assert.equal(core.Testing.input(sheet, 'Scratch').text.length, max);
    });
    const typed = core.typeInto(1, 'Scratch', { text: 'a'.repeat(max - 1) }, '😀x', 'paste');
    assert.equal(typed.text, 'a'.repeat(max - 1), 'a paste cut before the pair');
    assert.equal(
        core.typeInto(1, 'Scratch', { text: 'a'.repeat(max - 2) }, '😀x', 'paste').text,
        `${'a'.repeat(max - 2)}😀`,
    );
});

// What an input method commits is cleaned as a paste is, into every box;
// what a key brings is not a paste's.
test("an input method's text without line breaks and control characters, as a paste's", () => {
    const committed = '３\t９\u0007００×\u0000２０\n＝';
    for (const box of ['Expression', 'Answer', 'Scratch']) {
        const composed = core.typeInto(1, box, { text: '' }, committed, 'composition').text;
        const pasted = core.typeInto(1, box, { text: '' }, committed, 'paste').text;
        assert.equal(composed, pasted, box);
        assert.ok(
            [...composed].every((c) => c.codePointAt(0) >= 0x20),
            box,
        );
    }
    assert.equal(
        core.typeInto(1, 'Expression', { text: '' }, committed, 'composition').text,
        '3900×20＝',
    );
});

test('texts cross exactly, lone halves of surrogate pairs included', () => {
    const texts = ['\ud800', 'a\udc00b', '😀', '\udbff\udfff', '\u0000x', '小4\ud83d'];
    withSheet(1, core.Testing.seededSource(1), (sheet) => {
        for (const text of texts) {
            sheet.setInput('Scratch', {
                text,
                cursor: text.length,
                selectionStart: text.length,
                selectionLength: 0,
            });
            assert.equal(core.Testing.input(sheet, 'Scratch').text, text);
            assert.equal(sheet.view().inputs.Scratch.text, text);
        }
        sheet.setInput('Answer', {
            text: 'abc',
            cursor: 99,
            selectionStart: -5,
            selectionLength: 99,
        });
        assert.deepEqual(core.Testing.input(sheet, 'Answer'), {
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
    ['a set outside the list', () => testingCore.sheetLayout(4), RangeError],
    [
        'a sheet of a set outside the list',
        () => new core.Sheet(0, core.Testing.seededSource(1)),
        RangeError,
    ],
    ['an empty script', () => testingCore.scriptedSource([]), RangeError],
    ['a real of 1', () => testingCore.scriptedSource([0.5, 1]), RangeError],
    ['a negative real', () => testingCore.scriptedSource([-0.1]), RangeError],
    ['a negative seed', () => core.Testing.seededSource(-1), RangeError],
    ['a replayed real of 1', () => core.makeRandomSource([0.5, 1]), RangeError],
    ['a negative replayed real', () => core.makeRandomSource([-0.25]), RangeError],
    ['a replayed real that is no number', () => core.makeRandomSource(['0.5']), RangeError],
    ['a replayed NaN', () => core.makeRandomSource([Number.NaN]), RangeError],
    ['reals that are no array', () => core.makeRandomSource(0.5), TypeError],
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
        () => print.composeWorksheet({ sets: [1, 1], problems: 5, seed: 1 }),
        RangeError,
    ],
    [
        'a worksheet of no set',
        () => print.composeWorksheet({ sets: [], problems: 5, seed: 1 }),
        RangeError,
    ],
    [
        'a worksheet of an unlisted set',
        () => print.composeWorksheet({ sets: [4], problems: 5, seed: 1 }),
        RangeError,
    ],
    [
        'a worksheet of no problems',
        () => print.composeWorksheet({ sets: [1], problems: 0, seed: 1 }),
        RangeError,
    ],
    [
        'a worksheet of 41 problems',
        () => print.composeWorksheet({ sets: [1], problems: 41, seed: 1 }),
        RangeError,
    ],
    [
        'a seed past the largest',
        () => print.composeWorksheet({ sets: [1], problems: 5, seed: 2147483648 }),
        RangeError,
    ],
];
for (const [what, call, type] of refusals)
    test(`refused: ${what}`, () => assert.throws(call, type));

test('problem types outside 0 to 10 and boxes of no name are refused by a sheet, which goes on', () => {
    withSheet(1, core.Testing.seededSource(5), (sheet) => {
        sheet.load();
        assert.throws(() => core.Testing.poseType(sheet, 11), RangeError);
        assert.throws(() => core.Testing.poseType(sheet, -1), RangeError);
        assert.throws(() => sheet.boxFocused('Text2'), RangeError);
        core.Testing.poseType(sheet, 10);
        assert.equal(sheet.view().controls.ProblemType.text, '10');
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
            problems.add(`${view.controls.ProblemType.text} ${view.controls.ModelExpression.text}`);
        }
        assert.ok(problems.size > 10, `${problems.size} different problems in 30 poses`);
    });
});

// The reals a load takes, recorded from a seeded source on the tests' module.
function recordedLoad(number, seed) {
    const source = testingCore.Testing.recordingSource(seed);
    const sheet = new testingCore.Sheet(number, source);
    sheet.load();
    const reals = source.recorded();
    const view = sheet.view();
    sheet.delete();
    source.delete();
    return { reals, view };
}

for (const number of [1, 2, 3])
    test(`set ${number}: a sheet on makeRandomSource(the reals of a load) loads that problem, then draws the page's randomness`, () => {
        for (const seed of [1, 2, 77]) {
            const { reals, view } = recordedLoad(number, seed);
            assert.ok(reals.length > 0);
            // The load takes exactly the reals given: the next real is the
            // one after them.
            const marked = core.makeRandomSource([...reals, 0.625]);
            withSheet(number, marked, (sheet) => {
                sheet.load();
                assert.deepEqual(sheet.view(), view);
                assert.equal(marked.nextReal(), 0.625);
            });
            // Two sheets on the same reals: the same first problem, then
            // Poses of the page's own randomness, which differ.
            const poses = [0, 1].map(() => {
                const source = core.makeRandomSource(reals);
                const drawn = withSheet(number, source, (sheet) => {
                    sheet.load();
                    assert.deepEqual(sheet.view(), view);
                    return Array.from({ length: 8 }, () => {
                        sheet.pose();
                        const shown = sheet.view().controls;
                        return `${shown.ProblemType.text} ${shown.ModelExpression.text}`;
                    });
                });
                return drawn;
            });
            assert.notDeepEqual(poses[0], poses[1]);
        }
    });

test("a replaying source: its reals in order, a reseed between them nothing, then the page's", () => {
    const replaying = core.makeRandomSource([0.5, 0, 0.999]);
    const yielded = [];
    for (let k = 0; k < 3; ++k) {
        yielded.push(replaying.nextReal());
        replaying.reseed();
    }
    assert.deepEqual(yielded, [0.5, 0, 0.999]);
    const after = Array.from({ length: 50 }, () => replaying.nextReal());
    assert.ok(after.every((r) => r >= 0 && r < 1));
    assert.ok(new Set(after).size === 50);
    const other = core.makeRandomSource([0.5, 0, 0.999]);
    for (let k = 0; k < 3; ++k) other.nextReal();
    assert.notDeepEqual(
        Array.from({ length: 50 }, () => other.nextReal()),
        after,
    );
    const empty = core.makeRandomSource([]);
    assert.ok(empty.nextReal() < 1);
    for (const source of [replaying, other, empty]) source.delete();
});

test('seeded and scripted sources: the same seed, the same reals; a script in order, then again', () => {
    const a = core.Testing.seededSource(99);
    const b = core.Testing.seededSource(99);
    const c = core.Testing.seededSource(100);
    const first = Array.from({ length: 5 }, () => a.nextReal());
    assert.deepEqual(
        Array.from({ length: 5 }, () => b.nextReal()),
        first,
    );
    assert.notDeepEqual(
        Array.from({ length: 5 }, () => c.nextReal()),
        first,
    );
    // A recording source yields the seeded source's reals, and keeps them.
    const recording = core.Testing.recordingSource(99);
    assert.deepEqual(recording.recorded(), []);
    assert.deepEqual(
        Array.from({ length: 5 }, () => recording.nextReal()),
        first,
    );
    assert.deepEqual(recording.recorded(), first);
    recording.delete();
    const scripted = testingCore.scriptedSource([0.25, 0.5, 0.75]);
    scripted.reseed();
    assert.deepEqual(
        Array.from({ length: 5 }, () => scripted.nextReal()),
        [0.25, 0.5, 0.75, 0.25, 0.5],
    );
    for (const source of [a, b, c, scripted]) source.delete();
});

test('worksheets: the same request, the same sheet; a new seed when none is given', () => {
    const request = { sets: [3, 1], problems: 12, seed: 2024 };
    const sheet = print.composeWorksheet(request);
    assert.deepEqual(print.composeWorksheet({ sets: [1, 3], problems: 12, seed: 2024 }), sheet);
    assert.equal(sheet.title, '小4文章問題①③');
    // The print's title, which a PDF saved from it is offered under.
    assert.equal(sheet.printTitle, '小4文章問題①③ 2024');
    assert.equal(
        print.composeWorksheet({ sets: [2], problems: 1, seed: 0, answers: false }).printTitle,
        '小4文章問題② 0',
    );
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
    // A new number has five digits at most, to read out and write down.
    const fresh = print.composeWorksheet({ sets: [2], problems: 3 });
    assert.ok(Number.isInteger(fresh.seed) && fresh.seed >= 0 && fresh.seed <= 99999);
    const seed = print.newWorksheetSeed();
    assert.ok(Number.isInteger(seed) && seed >= 0 && seed <= 99999);
});

test("a class set: each pupil's sheet as alone, its pupil's number on 番's line, then one key", () => {
    const request = { sets: [1, 3], problems: 10, seed: 99990, pupils: 5, paper: 'b5', perPage: 6 };
    const printout = print.composeWorksheet(request);
    assert.deepEqual(
        [printout.paper.size, printout.paper.width, printout.paper.height, printout.paper.margin],
        ['b5', 182, 257, 13],
    );
    assert.equal(printout.sheets.length, 5);
    const kinds = printout.pages.map((page) => page.kind);
    assert.deepEqual(kinds, [...Array(10).fill('problems'), 'key']);
    for (const [k, sheet] of printout.sheets.entries()) {
        const alone = print.composeWorksheet({ ...request, pupils: 1, seed: 99990 + k });
        assert.equal(sheet.seed, 99990 + k);
        assert.equal(sheet.pupil, k + 1);
        assert.deepEqual(sheet.problems, alone.problems);
        // Its two pages: as alone, with k + 1 after 番's word.
        const own = printout.pages.filter((page) => page.kind === 'problems' && page.sheet === k);
        assert.equal(own.length, 2);
        for (const [p, page] of own.entries()) {
            const texts = page.items
                .filter((item) => item.kind === 'text')
                .map((item) => item.text);
            const aloneTexts = alone.pages[p].items
                .filter((item) => item.kind === 'text')
                .map((item) => item.text);
            aloneTexts.splice(aloneTexts.indexOf('番'), 0, String(k + 1));
            assert.deepEqual(texts, aloneTexts);
            assert.equal(page.footer, `番号 ${99990 + k}`);
        }
    }
    const [key] = printout.pages.filter((page) => page.kind === 'key');
    assert.equal(key.footer, '番号 99990〜99994');
    const keyTexts = key.items.filter((item) => item.kind === 'text').map((item) => item.text);
    assert.deepEqual(keyTexts, [
        '小4文章問題①③　こたえ',
        '番号 99990〜99994',
        'こたえ 1/1',
        ...printout.sheets.flatMap((sheet) => [
            `${sheet.pupil}番　番号 ${sheet.seed}`,
            ...sheet.problems.flatMap((problem) => [
                `(${problem.number})`,
                problem.modelExpression,
                problem.modelAnswer,
            ]),
        ]),
    ]);
    const characters = new Set(testingCore.coreCharacters());
    for (const page of printout.pages) {
        for (const item of page.items) {
            const right =
                item.kind === 'rule' ? Math.max(item.x1, item.x2) : item.left + item.width;
            assert.ok(right <= 156 + 1e-9, JSON.stringify(item));
            if (item.kind === 'text') {
                for (const c of item.text) assert.ok(characters.has(c), JSON.stringify(c));
            }
        }
    }
});

test("a worksheet's paper: each page drawn in millimetres, its texts the words and model texts", () => {
    const sheet = print.composeWorksheet({ sets: [2], problems: 7, seed: 77 });
    assert.deepEqual(sheet.paper, {
        size: 'a4',
        width: 210,
        height: 297,
        margin: 15,
        contentWidth: 180,
        contentHeight: 267,
        lineSpacing: 1.2,
    });
    const characters = new Set(testingCore.coreCharacters());
    const texts = sheet.pages.map((page) =>
        page.items.filter((item) => item.kind === 'text').map((item) => item.text),
    );
    const problemTexts = (problem) => [
        `(${problem.number})`,
        problem.prompt,
        ...(problem.listedSlots.length > 0 ? [problem.listedSlots.join('　　')] : []),
        '式',
        '答え',
        'けいさん',
    ];
    const head = ['小4文章問題②', '組', '番', 'なまえ', '月', '日'];
    assert.deepEqual(texts, [
        [
            ...head,
            '点数',
            '／ 7',
            '番号 77',
            '1/3',
            ...sheet.problems.slice(0, 3).flatMap(problemTexts),
        ],
        [...head, '番号 77', '2/3', ...sheet.problems.slice(3, 6).flatMap(problemTexts)],
        [...head, '番号 77', '3/3', ...problemTexts(sheet.problems[6])],
        [
            '小4文章問題②　こたえ',
            '番号 77',
            'こたえ 1/1',
            ...sheet.problems.flatMap((problem) => [
                `(${problem.number})`,
                `式　${problem.modelExpression}`,
                `答え　${problem.modelAnswer}`,
            ]),
        ],
    ]);
    for (const page of sheet.pages) {
        for (const item of page.items) {
            if (item.kind === 'rule') {
                for (const [x, y] of [
                    [item.x1, item.y1],
                    [item.x2, item.y2],
                ])
                    assert.ok(x >= 0 && x <= 180 && y >= 0 && y <= 267, JSON.stringify(item));
                assert.ok(
                    (item.colour === '#000000' && item.width === 0.3) ||
                        (item.colour === '#bbbbbb' && item.width === 0.15),
                    JSON.stringify(item),
                );
            } else if (item.kind === 'box') {
                assert.ok(
                    item.left >= 0 &&
                        item.left + item.width <= 180 &&
                        item.top >= 0 &&
                        item.top + item.height <= 267,
                    JSON.stringify(item),
                );
                assert.equal(item.colour, '#000000');
            } else {
                assert.equal(item.kind, 'text');
                assert.ok(
                    item.left >= 0 &&
                        item.left + item.width <= 180 &&
                        item.top >= 0 &&
                        item.top < 267,
                    JSON.stringify(item),
                );
                assert.ok(['left', 'right'].includes(item.anchor));
                assert.equal(typeof item.points, 'number');
                assert.equal(typeof item.bold, 'boolean');
                // A wrapping run with the runs a line never breaks inside.
                assert.equal(
                    item.wraps ? item.runs.join('') : item.runs,
                    item.wraps ? item.text : undefined,
                );
                for (const c of item.text)
                    assert.ok(
                        characters.has(c),
                        `${JSON.stringify(c)} of ${JSON.stringify(item.text)}`,
                    );
            }
        }
    }
    // The prompt wraps; the listed values flow after it.
    const runs = sheet.pages[0].items.filter((item) => item.kind === 'text');
    const [number, prompt] = runs.slice(runs.findIndex((item) => item.text === '(1)'));
    assert.equal(prompt.text, sheet.problems[0].prompt);
    assert.equal(prompt.top, number.top);
    assert.ok(number.bold && !number.wraps);
    assert.ok(prompt.wraps && !prompt.flowsAfter);
    // The date's lines, before 月 and 日, are 8 mm long.
    const items = sheet.pages[0].items;
    for (const word of ['月', '日']) {
        const at = items.findIndex((item) => item.kind === 'text' && item.text === word);
        const line = items[at - 1];
        assert.equal(line.kind, 'rule');
        assert.equal(line.x2 - line.x1, 8);
        assert.ok(line.x2 < items[at].left);
    }
});

// Every non-empty choice of the listed sets, in the list's order.
function setChoices(numbers) {
    return Array.from({ length: 2 ** numbers.length - 1 }, (_, k) =>
        numbers.filter((_number, at) => (k + 1) & (1 << at)),
    );
}

// Every text of a worksheet that its paper prints: its print's title, the
// pages' words as drawn, their headings, numbers and footers (a class
// set's key's too), the score box, the paper's words and each problem's
// and answer's lines.
function paperTexts(sheet) {
    return [
        sheet.printTitle,
        sheet.footer,
        sheet.score,
        ...Object.values(sheet.words).flat(),
        ...sheet.sheets.map((each) => each.footer),
        ...sheet.pages.flatMap((page) => [
            page.heading,
            page.pageNumber,
            page.footer,
            ...page.items.filter((item) => item.kind === 'text').map((item) => item.text),
        ]),
        ...sheet.problems.flatMap((problem) => [
            problem.numberText,
            problem.answerExpression,
            problem.answerAnswer,
        ]),
    ];
}

test("the core's characters: sorted, once each, every caption, prompt, key, mark and worksheet text among them", () => {
    const characters = [...testingCore.coreCharacters()];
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
    for (const number of [1, 2, 3]) {
        withSheet(number, core.Testing.seededSource(number * 17), (sheet) => {
            sheet.load();
            for (let type = 0; type <= 10; ++type) {
                core.Testing.poseType(sheet, type);
                sheet.grade();
                for (const shownControl of Object.values(sheet.view().controls))
                    shown.push(shownControl.text ?? '');
            }
        });
        for (const problem of print.composeWorksheet({ sets: [number], problems: 40, seed: number })
            .problems)
            shown.push(
                problem.prompt,
                ...problem.listedSlots,
                problem.modelExpression,
                problem.modelAnswer,
            );
    }
    shown.push(print.composeWorksheet({ sets: [2, 3], problems: 1, seed: 1 }).title);
    // Every text a worksheet's paper prints, of every choice of sets under
    // numbers the core's own list was not made from.
    for (const choice of setChoices(sets.map((set) => set.number))) {
        for (const seed of [7, 31337, 2000000001]) {
            shown.push(...paperTexts(print.composeWorksheet({ sets: choice, problems: 40, seed })));
        }
    }
    // A class set's, with its key, for every count of problems.
    for (let problems = 1; problems <= 40; ++problems) {
        shown.push(
            ...paperTexts(print.composeWorksheet({ sets: [3], problems, seed: 4242, pupils: 3 })),
        );
    }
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
        `${testingCore.coreCharacters()}\n`,
        'the build wrote the same characters',
    );
});

// What each of the page's modules may weigh compressed: the first visit
// (bench/web_first_visit.mjs, at most 300 KB) holds both, and the first
// sheet waits for the sheet module alone.
const budgets = [
    ['bunsho-core', 70 * 1024],
    ['bunsho-print', 74 * 1024],
];
for (const [name, budget] of budgets)
    test(`${name} is small enough for the page's first visit: at most ${budget / 1024} KB with gzip`, () => {
        const files = ['mjs', 'wasm'].map((f) => readFileSync(`${webDir}/core/${name}.${f}`));
        const gzip = files.reduce((sum, bytes) => sum + gzipSync(bytes, { level: 9 }).length, 0);
        const brotli = files.reduce((sum, bytes) => sum + brotliCompressSync(bytes).length, 0);
        console.log(`${name} compressed: ${gzip} bytes with gzip, ${brotli} with brotli`);
        assert.ok(gzip <= budget, `${gzip} bytes with gzip`);
    });

// The entries of a table of compatibility forms (drill/CompatibilityForms.h)
// as the module's memory holds them: code point, start, length.
function holdsEntries(bytes, codePoints) {
    const words = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    for (let at = 0; at + 8 * codePoints.length <= bytes.length; ++at) {
        if (codePoints.every((c, k) => words.getUint32(at + 8 * k, true) === c)) return true;
    }
    return false;
}

test("the sheet module holds the keypads' compatibility forms, and not every form's", () => {
    // ①② are "1" and "2", keys' forms; the ligatures ﬀ ﬁ ﬂ no key's.
    const keypads = [0x2460, 0x2461, 0x2462];
    const ligatures = [0xfb00, 0xfb01, 0xfb02];
    const sheetModule = readFileSync(`${webDir}/core/bunsho-core.wasm`);
    const testingWasm = readFileSync(testingModule.replace(/\.mjs$/, '.wasm'));
    assert.ok(holdsEntries(sheetModule, keypads));
    assert.ok(!holdsEntries(sheetModule, ligatures));
    assert.ok(holdsEntries(testingWasm, ligatures));
    assert.ok(!holdsEntries(readFileSync(`${webDir}/core/bunsho-print.wasm`), keypads));
});

test("every code point typed into the sheet module's boxes is written as with every form", () => {
    // Each code point once, a halve of a pair between two letters.
    const texts = [];
    let text = '';
    for (let c = 0; c <= 0x10ffff; ++c) {
        text +=
            c >= 0xd800 && c <= 0xdfff ? `x${String.fromCharCode(c)}x` : String.fromCodePoint(c);
        if (text.length >= 16000) {
            texts.push(text);
            text = '';
        }
    }
    texts.push(text);
    for (const set of sets)
        for (const typed of texts)
            for (const how of ['key', 'paste']) {
                const box = { text: '' };
                assert.deepEqual(
                    core.typeInto(set.number, 'Scratch', box, typed, how),
                    testingCore.typeInto(set.number, 'Scratch', box, typed, how),
                );
            }
});
