#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web edition: the portable core as a WebAssembly module
# (emcmake, into build-wasm/), copied with the characters its texts can
# show into build/web/core/; build/web/ is the folder of static files to
# deploy. The page's own files come from web/ where it exists, and
# tools/web/assemble.mjs, where it exists, finishes the folder. A second
# run rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's emscripten: its JavaScript optimizer finds Debian's acorn
# through NODE_PATH, and its own cache is read-only, so the libraries it
# builds once go into a cache inside the build tree.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE=$PWD/build-wasm/emscripten-cache
export EM_FROZEN_CACHE=
export EMCC_CORES=${EMCC_CORES:-2}
mkdir -p "$EM_CACHE"

# -O2: a Pose within twice the native one's time (bench_web_pose), some
# 100 KB of compressed code; -Os would save a tenth of that at half the speed.
emcmake cmake -S . -B build-wasm -DBUNSHO_WEB=ON -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
cmake --build build-wasm --parallel 2 --target bunsho-core bunsho-core-testing

out=build/web
mkdir -p "$out/core"
for file in bunsho-core.mjs bunsho-core.wasm; do
    cmp -s "build-wasm/src/web/$file" "$out/core/$file" || cp "build-wasm/src/web/$file" "$out/core/$file"
done

# From the module itself, each rewritten when the module is newer:
# - characters.txt, every character the core's texts can show: one line,
#   sorted by code point, in UTF-8;
# - layouts.js, the windows' layout tables and the list of sets, which the
#   page draws its first sheet from while the module is still compiling.
characters=$out/core/characters.txt
layouts=$out/core/layouts.js
if [[ ! -f $characters || $characters -ot $out/core/bunsho-core.wasm
      || ! -f $layouts || $layouts -ot $out/core/bunsho-core.wasm ]]; then
    node --input-type=module -e '
        import { readFileSync, renameSync, writeFileSync } from "node:fs";
        import { pathToFileURL } from "node:url";
        const [dir, charactersFile, layoutsFile] = process.argv.slice(1);
        const { default: createCore } = await import(pathToFileURL(`${dir}/bunsho-core.mjs`));
        const core = await createCore({ wasmBinary: readFileSync(`${dir}/bunsho-core.wasm`) });
        const problemSets = core.problemSets();
        const tables = {
            problemSets,
            contents: core.contentsLayout(),
            sheets: Object.fromEntries(problemSets.map((set) => [set.number, core.sheetLayout(set.number)])),
        };
        const written = (file, text) => {
            writeFileSync(`${file}.new`, text);
            renameSync(`${file}.new`, file);
        };
        written(charactersFile, core.coreCharacters() + "\n");
        // JSON text in a string: read faster than the same object written out.
        written(layoutsFile, "// Written by scripts/build-web.sh from the core (bunsho-core.wasm): its\n"
            + "// layout tables and sets, exactly as sheetLayout(), contentsLayout() and\n"
            + "// problemSets() give them.\n"
            + `export default JSON.parse(${JSON.stringify(JSON.stringify(tables))});\n`);
    ' "$out/core" "$characters" "$layouts"
fi

if [[ -d web ]]; then
    cp -a web/. "$out/"
fi
if [[ -f tools/web/assemble.mjs ]]; then
    node tools/web/assemble.mjs "$out"
fi
