// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node tools/web/core_tables.mjs MODULE_FOLDER CORE_FOLDER
//
// Puts the core's WebAssembly modules (the sheet's, bunsho-core.mjs and
// bunsho-core.wasm, and プリント's, bunsho-print.mjs and bunsho-print.wasm,
// from MODULE_FOLDER, the emscripten build) into the edition's CORE_FOLDER
// (build/web/core), and writes beside them, from the build's own module
// (bunsho-core-tables, beside them in MODULE_FOLDER, which has every
// binding of the page's modules and the layouts'):
// - characters.txt, every character the core's texts can show: one line,
//   sorted by code point, in UTF-8;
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

const moduleFiles = [
    'bunsho-core.mjs',
    'bunsho-core.wasm',
    'bunsho-print.mjs',
    'bunsho-print.wasm',
];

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

    // The windows' layouts and their arrangement for a phone, which the
    // page reads from layouts.js alone, come from the build's own module:
    // the page's leave them out.
    const core = await loadModule(moduleFolder, 'bunsho-core-tables');
    const tablesCore = core;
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
