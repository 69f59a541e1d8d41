// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly side of the comparison: runs the table of cases through
// the module's API, as a page calls it, and writes the full observable
// state after each step as a JSON line, exactly as native_runner writes it.
//
//   node node_runner.mjs cases.json MODULE   (MODULE: the tests' module,
//                                             bunsho-core-testing.mjs, its
//                                             .wasm beside it)

import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { canonical, flatten } from './cases.mjs';

// A module of the core (the page's, or the tests' own) from its .mjs file.
export async function loadCore(module) {
    const { default: createCore } = await import(pathToFileURL(module));
    return createCore({ wasmBinary: readFileSync(module.replace(/\.mjs$/, '.wasm')) });
}

function edit(a) {
    const text = a.text ?? '';
    const cursor = a.cursor ?? text.length;
    return {
        text,
        cursor,
        selectionStart: a.selectionStart ?? cursor,
        selectionLength: a.selectionLength ?? 0,
    };
}

export function runSteps(core, steps, write) {
    let source = null;
    let sheet = null;
    let set = 0;
    // The model texts as the page last had them written: a view carries a
    // text only when it must be written.
    const model = { expression: '', answer: '' };
    const remember = (view) => {
        model.expression = view.controls.ModelExpression.text ?? model.expression;
        model.answer = view.controls.ModelAnswer.text ?? model.answer;
        return view;
    };
    const release = () => {
        sheet?.delete();
        source?.delete();
        sheet = source = null;
    };
    for (const s of steps) {
        const a = s.args;
        let result;
        switch (s.op) {
            case 'sheet':
                release();
                source = a.source.reals
                    ? core.scriptedSource(a.source.reals)
                    : core.Testing.seededSource(a.source.seed ?? 0);
                sheet = new core.Sheet(a.set, source);
                set = a.set;
                result = remember(sheet.view());
                break;
            case 'typeInto':
                result = core.typeInto(a.set, a.box, edit(a.state), a.inserted, a.how);
                break;
            case 'worksheet':
                result = core.composeWorksheet({
                    sets: a.sets,
                    problems: a.problems,
                    seed: a.seed,
                });
                break;
            case 'sets':
                result = core.problemSets();
                break;
            case 'contents':
                result = core.contentsLayout();
                break;
            case 'worksheetForm':
                result = core.worksheetForm();
                break;
            case 'layout':
                result = core.sheetLayout(a.set);
                break;
            case 'narrowContents':
                result = core.narrowContentsLayout();
                break;
            case 'narrowLayout':
                result = core.narrowSheetLayout(a.set);
                break;
            case 'characters':
                result = core.coreCharacters();
                break;
            default: {
                if (!sheet) throw new Error(`${s.case}: ${s.op} before a sheet`);
                switch (s.op) {
                    case 'load':
                        sheet.load();
                        break;
                    case 'pose':
                        sheet.pose();
                        break;
                    case 'poseType':
                        core.Testing.poseType(sheet, a.type);
                        break;
                    case 'grade':
                        sheet.grade();
                        break;
                    case 'showModel':
                        sheet.showModel();
                        break;
                    case 'hideModel':
                        sheet.hideModel();
                        break;
                    case 'focus':
                        sheet.boxFocused(a.box);
                        break;
                    case 'key':
                        sheet.pressKey(a.text);
                        break;
                    case 'press':
                        if (!core.Testing.pressKeyNamed(sheet, a.key))
                            throw new Error(`${s.case}: no key ${a.key}`);
                        break;
                    case 'clearKey':
                        sheet.clearKey();
                        break;
                    case 'setInput':
                        sheet.setInput(a.box, edit(a));
                        break;
                    case 'type': {
                        const typed = core.typeInto(
                            set,
                            a.box,
                            core.Testing.input(sheet, a.box),
                            a.text,
                            a.how,
                        );
                        sheet.setInput(a.box, typed);
                        break;
                    }
                    case 'enterModel': {
                        sheet.setInput('Expression', edit({ text: model.expression }));
                        sheet.setInput('Answer', edit({ text: model.answer }));
                        break;
                    }
                    case 'view':
                        // Only the view, once more, as a page that shows the sheet again.
                        break;
                    default:
                        throw new Error(`${s.case}: no operation ${s.op}`);
                }
                result ??= remember(sheet.view());
            }
        }
        write(canonical({ case: s.case, step: s.step, op: s.op, result }));
    }
    release();
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [casesFile, module] = process.argv.slice(2);
    const core = await loadCore(module);
    const steps = flatten(JSON.parse(readFileSync(casesFile, 'utf8')));
    const lines = [];
    runSteps(core, steps, (line) => lines.push(line));
    process.stdout.write(`${lines.join('\n')}\n`);
}
