// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly side of bench_web_pose: for each line "set poses seed"
// on standard input, times that many Poses of the set's sheet in the
// module, from a seeded source as the native side draws them, and answers
// with the seconds they took, one line each.
//
//   node web_pose.mjs WEB_DIR

import { readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { pathToFileURL } from 'node:url';

const webDir = process.argv[2];
const { default: createCore } = await import(pathToFileURL(`${webDir}/core/bunsho-core.mjs`));
const core = await createCore({ wasmBinary: readFileSync(`${webDir}/core/bunsho-core.wasm`) });

for await (const line of createInterface({ input: process.stdin })) {
    const [set, poses, seed] = line.trim().split(/\s+/).map(Number);
    const source = core.makeSeededSource(seed);
    const sheet = new core.Sheet(set, source);
    sheet.load();
    const start = performance.now();
    for (let k = 0; k < poses; ++k)
        sheet.pose();
    const seconds = (performance.now() - start) / 1000;
    // What the last Pose wrote, so that the native side can see the same
    // problems were posed.
    const answer = sheet.view().model.answer;
    sheet.delete();
    source.delete();
    process.stdout.write(`${seconds} ${encodeURIComponent(answer)}\n`);
}
