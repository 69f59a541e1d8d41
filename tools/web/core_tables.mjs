// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node tools/web/core_tables.mjs MODULE_FOLDER CORE_FOLDER
//
// Puts the core's WebAssembly module (bunsho-core.mjs and bunsho-core.wasm
// from MODULE_FOLDER, the emscripten build) into the edition's CORE_FOLDER
// (build/web/core), and writes beside it, from the module itself:
// - characters.txt, every character the core's texts can show: one line,
//   sorted by code point, in UTF-8;
// - layouts.js, the windows' layout tables and the list of sets, which the
//   page draws its first sheet from while the module is still compiling.
// A file whose bytes would not change is not written again, and one that
// changes is replaced whole.

import { existsSync, mkdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const moduleFiles = ['bunsho-core.mjs', 'bunsho-core.wasm'];

function written(file, bytes) {
    if (existsSync(file) && readFileSync(file).equals(Buffer.from(bytes))) {
        return;
    }
    // Whole or not at all: a server or a test never reads half a file.
    writeFileSync(`${file}.new`, bytes);
    renameSync(`${file}.new`, file);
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

    const { default: createCore } = await import(
        pathToFileURL(join(coreFolder, 'bunsho-core.mjs')).href
    );
    const core = await createCore({
        wasmBinary: readFileSync(join(coreFolder, 'bunsho-core.wasm')),
    });
    const problemSets = core.problemSets();
    const tables = {
        problemSets,
        contents: core.contentsLayout(),
        sheets: Object.fromEntries(
            problemSets.map((set) => [set.number, core.sheetLayout(set.number)]),
        ),
    };
    written(join(coreFolder, 'characters.txt'), `${core.coreCharacters()}\n`);
    // JSON text in a string: read faster than the same object written out.
    written(
        join(coreFolder, 'layouts.js'),
        '// Written by tools/web/core_tables.mjs from the core (bunsho-core.wasm):\n' +
            '// its layout tables and sets, exactly as sheetLayout(), contentsLayout()\n' +
            '// and problemSets() give them.\n' +
            `export default JSON.parse(${JSON.stringify(JSON.stringify(tables))});\n`,
    );
}

await main();
