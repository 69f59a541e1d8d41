// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node tools/web/core_tables.mjs MODULE_FOLDER CORE_FOLDER
//
// Puts the core's WebAssembly module (bunsho-core.mjs and bunsho-core.wasm
// from MODULE_FOLDER, the emscripten build) into the edition's CORE_FOLDER
// (build/web/core), and writes beside it, from the module itself (and the
// build's own module, bunsho-core-tables, beside it in MODULE_FOLDER):
// - characters.txt, every character the core's texts can show: one line,
//   sorted by code point, in UTF-8;
// - first-problems.js, real first problems of each set (firstProblemsModule);
// - layouts.js, the windows' layout tables (and, from the build's module,
//   their arrangement for a phone held upright) and the list of sets, which the page draws its
//   first sheet from while the module is still compiling,
//   and (its export phrases) the phrases of every prompt's caption, where
//   the page lets a prompt's line end, on screen and on paper.
// A file whose bytes would not change is not written again, and one that
// changes is replaced whole.

import { existsSync, mkdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { loadDefaultJapaneseParser } from 'budoux';

const moduleFiles = ['bunsho-core.mjs', 'bunsho-core.wasm'];

function written(file, bytes) {
    if (existsSync(file) && readFileSync(file).equals(Buffer.from(bytes))) {
        return;
    }
    // Whole or not at all: a server or a test never reads half a file.
    writeFileSync(`${file}.new`, bytes);
    renameSync(`${file}.new`, file);
}

// What a line never begins with, as line-break: strict has it: small
// kana, the long vowel mark, iteration marks, closing brackets and
// punctuation; and what a line never ends with, opening brackets.
const neverStartsLine =
    /[ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰ-ㇿーゝゞヽヾ々、。，．,.)）」』】〕〉》！？!?・：；:;]/u;
const neverEndsLine = /[（(「『【〔〈《]/u;
// A unit's sign (㎝, ㎏, ㎡…) stays with what it follows, as a full-width
// digit stays with what follows it ("１人").
const unitSign = /[\u3371-\u33df]/u;
const fullWidthDigit = /[０-９]/u;

// A prompt's caption in phrases (BudouX's Japanese model: ケーキ屋さんで |
// （ア） | 円の | …), joined again where a line may not end between two of
// them: inside one of the core's runs (a number with what follows it, a
// unit in full-width letters, captionRuns) or where the characters either
// side forbid it. The phrases, joined, are the caption.
function phrasesOf(parser, caption, runs) {
    const runEnds = new Set();
    let end = 0;
    for (const run of runs) {
        end += run.length;
        runEnds.add(end);
    }
    const phrases = [];
    let start = 0;
    let at = 0;
    for (const phrase of parser.parse(caption)) {
        at += phrase.length;
        if (at >= caption.length) {
            break;
        }
        const before = caption[at - 1];
        const after = caption[at];
        if (
            runEnds.has(at) &&
            !neverStartsLine.test(after) &&
            !neverEndsLine.test(before) &&
            !unitSign.test(after) &&
            !fullWidthDigit.test(before)
        ) {
            phrases.push(caption.slice(start, at));
            start = at;
        }
    }
    phrases.push(caption.slice(start));
    return phrases;
}

// A module of the core, name.mjs and name.wasm, from folder.
async function loadModule(folder, name) {
    const { default: createCore } = await import(pathToFileURL(join(folder, `${name}.mjs`)).href);
    return createCore({ wasmBinary: readFileSync(join(folder, `${name}.wasm`)) });
}

// How many first problems the table holds for a set: for the set the
// drill opens on, 32 for each day of the week (web/ui/first.js takes one of
// the day's at random, so that a pupil who opens the drill once a lesson
// never meets the same first problem twice in a week, and one who opens it
// twice in a day does by a chance of 1 in 32); for the others, which a
// pupil opens before the core has come only by going to 目次 at once, 8.
const daysOfTheWeek = 7;
const firstProblemCount = (set, sets) => daysOfTheWeek * (set === sets[0].number ? 32 : 8);

// What of a sheet's view after its load its window as the page builds it
// from the layout table does not show already (every caption written,
// what shows only with a problem hidden, what is enabled only with one
// disabled): the view's entries for those roles, as the view gives them,
// but for the text of what is hidden, which nothing shows before the core
// has come, and which the core's first view then writes.
function differsFromWindow(layout, view) {
    const controls = {};
    const built = new Map();
    for (const control of layout.controls) {
        if (!built.has(control.role)) {
            built.set(control.role, control);
        }
    }
    for (const [role, shown] of Object.entries(view.controls)) {
        const control = built.get(role);
        const text = shown.visible ? shown.text : undefined;
        const same =
            control &&
            (text === undefined || text === control.caption) &&
            shown.visible === (control.visibleWhen === 'always') &&
            shown.enabled === (control.enabledWhen === 'always');
        if (!same) {
            controls[role] = { visible: shown.visible, enabled: shown.enabled };
            if (text !== undefined) {
                controls[role].text = text;
            }
        }
    }
    return controls;
}

// core/first-problems.js: for each set, firstProblemCount real first
// problems, each unlike the others (the problem at index k belongs to day
// k % 7 of the week), drawn by the build's module from seeds
// 0, 1, 2, ... as a sheet's load draws them. Each set's table is
// { kinds, problems, inputs }: a kind is what every first problem of one
// problem type shows (the controls as differsFromWindow gives them, those
// of its first problem), a problem is [reals (what the load took, in
// order), type, [role, text], ...] (the texts in which it differs from its
// kind's), and inputs are the boxes as the load leaves them (the same for
// every problem). web/ui/first.js reads them.
function firstProblemsModule(tablesCore, tables) {
    const sets = {};
    for (const { number } of tables.problemSets) {
        const layout = tables.sheets[number];
        const seen = new Set();
        const kinds = {};
        const problems = [];
        let inputs = null;
        const count = firstProblemCount(number, tables.problemSets);
        for (let seed = 0; problems.length < count; ++seed) {
            if (seed > count * 100) {
                throw new Error(`set ${number} has fewer than ${count} first problems`);
            }
            const { reals, view } = tablesCore.firstProblemOfSeed(number, seed);
            const controls = differsFromWindow(layout, view);
            const shows = JSON.stringify(controls);
            if (seen.has(shows)) {
                continue;
            }
            seen.add(shows);
            const boxes = JSON.stringify(view.inputs);
            if (inputs !== null && boxes !== inputs) {
                throw new Error(`set ${number}: a load left the boxes unlike another's`);
            }
            inputs = boxes;
            const type = view.controls.ProblemType.text;
            kinds[type] ??= controls;
            const kind = kinds[type];
            const problem = [reals, type];
            const roles = new Set([...Object.keys(kind), ...Object.keys(controls)]);
            for (const role of roles) {
                const mine = controls[role];
                const theirs = kind[role];
                if (
                    !mine ||
                    !theirs ||
                    mine.visible !== theirs.visible ||
                    mine.enabled !== theirs.enabled ||
                    (mine.text === undefined) !== (theirs.text === undefined)
                ) {
                    throw new Error(`set ${number}, type ${type}: ${role} shows unlike its kind`);
                }
                if (mine.text !== theirs.text) {
                    problem.push([role, mine.text]);
                }
            }
            problems.push(problem);
        }
        sets[number] = { kinds, problems, inputs: JSON.parse(inputs) };
    }
    return (
        '// Written by tools/web/core_tables.mjs from the core (bunsho-core-tables.wasm,\n' +
        "// firstProblemOfSeed()): each set's real first problems, the reals a sheet's\n" +
        '// load took and what the sheet then showed, which the page draws its first\n' +
        '// sheet from before its core has come (web/ui/first.js reads them).\n' +
        `export default JSON.parse(${JSON.stringify(JSON.stringify(sets))});\n`
    );
}

async function main() {
    const [moduleArgument, coreArgument] = process.argv.slice(2);
    if (!moduleArgument || !coreArgument) {
        console.error('usage: node tools/web/core_tables.mjs MODULE_FOLDER CORE_FOLDER');
        process.exitCode = 2;
        return;
    }
    const moduleFolder = resolve(moduleArgument);
    const coreFolder = resolve(coreArgument);
    mkdirSync(coreFolder, { recursive: true });
    for (const file of moduleFiles) {
        const source = join(moduleFolder, file);
        if (!existsSync(source)) {
            console.error(`core_tables: ${source} is missing: the core's module is not built`);
            process.exitCode = 1;
            return;
        }
        written(join(coreFolder, file), readFileSync(source));
    }
    if (!existsSync(join(moduleFolder, 'bunsho-core-tables.wasm'))) {
        console.error(
            `core_tables: the build's module bunsho-core-tables is missing in ${moduleFolder}`,
        );
        process.exitCode = 1;
        return;
    }

    const core = await loadModule(coreFolder, 'bunsho-core');
    // The windows' arrangement for a phone, which the page reads from
    // layouts.js alone, comes from the build's own module: the page's
    // leaves it out.
    const tablesCore = await loadModule(moduleFolder, 'bunsho-core-tables');
    const problemSets = core.problemSets();
    const tables = {
        problemSets,
        contents: core.contentsLayout(),
        sheets: Object.fromEntries(
            problemSets.map((set) => [set.number, core.sheetLayout(set.number)]),
        ),
        // The same windows arranged for a phone held upright.
        narrow: {
            contents: tablesCore.narrowContentsLayout(),
            sheets: Object.fromEntries(
                problemSets.map((set) => [set.number, tablesCore.narrowSheetLayout(set.number)]),
            ),
        },
    };
    // Every prompt's caption in its phrases: { caption: [phrase, …] }.
    const parser = loadDefaultJapaneseParser();
    const phrases = {};
    for (const layout of Object.values(tables.sheets)) {
        for (const control of layout.controls.filter((c) => c.captionRuns.length > 0)) {
            phrases[control.caption] = phrasesOf(parser, control.caption, control.captionRuns);
        }
    }
    written(join(coreFolder, 'characters.txt'), `${core.coreCharacters()}\n`);
    written(join(coreFolder, 'first-problems.js'), firstProblemsModule(tablesCore, tables));
    // JSON text in a string: read faster than the same object written out.
    written(
        join(coreFolder, 'layouts.js'),
        '// Written by tools/web/core_tables.mjs from the core (bunsho-core.wasm):\n' +
            '// its layout tables and sets, exactly as sheetLayout(), contentsLayout(),\n' +
            '// problemSets() and (bunsho-core-tables.wasm) narrowSheetLayout() and\n' +
            "// narrowContentsLayout() give them; and its prompts' phrases, where a\n" +
            "// prompt's line may end (BudouX's Japanese model, within the core's runs).\n" +
            `export default JSON.parse(${JSON.stringify(JSON.stringify(tables))});\n` +
            `export const phrases = JSON.parse(${JSON.stringify(JSON.stringify(phrases))});\n`,
    );
}

await main();
