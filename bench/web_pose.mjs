// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly side of bench_web_pose, in Debian's Chromium (headless),
// where the page runs the core: the edition is served as it is deployed
// and its module loaded into a page of its origin. For each line
// "set poses seed" on standard input it times that many Poses of the set's
// sheet, from a seeded source as the native side draws them, and answers
// with the seconds they took and what the last Pose wrote, one line each.
//
//   node web_pose.mjs WEB_DIR

import { createInterface } from 'node:readline';
import { requireEdition, startBrowser, startServer } from '../tests/web/browser/harness.mjs';

const folder = requireEdition(process.argv[2]);
const server = await startServer(folder);
const browser = await startBrowser({ touch: false });
try {
    const { page } = await browser.newPage();
    // A page of the edition's origin that starts nothing of its own.
    await page.goto(`${server.url}manifest.webmanifest`);
    await page.evaluate(async () => {
        const { default: createCore } = await import('./core/bunsho-core.mjs');
        window.benchCore = await createCore();
    });
    for await (const line of createInterface({ input: process.stdin })) {
        const [set, poses, seed] = line.trim().split(/\s+/).map(Number);
        const { seconds, answer } = await page.evaluate(
            (set, poses, seed) => {
                const core = window.benchCore;
                const source = core.Testing.seededSource(seed);
                const sheet = new core.Sheet(set, source);
                sheet.load();
                const start = performance.now();
                for (let k = 0; k < poses; ++k) {
                    sheet.pose();
                }
                const seconds = (performance.now() - start) / 1000;
                // What the last Pose wrote, so that the native side can see the
                // same problems were posed.
                const answer = sheet.view().controls.ModelAnswer.text;
                sheet.delete();
                source.delete();
                return { seconds, answer };
            },
            set,
            poses,
            seed,
        );
        process.stdout.write(`${seconds} ${encodeURIComponent(answer)}\n`);
    }
} finally {
    await browser.close();
    await server.stop();
}
