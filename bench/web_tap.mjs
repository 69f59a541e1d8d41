// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node bench/web_tap.mjs [FOLDER] [ROUNDS]
//
// A tap on 出題 to the next painted frame, against a tap on クリア in an
// empty box (the keypad's lightest work: the state asked, nothing
// changed), side by side in one page of Debian's Chromium (headless),
// taking turns. Taps go through Chromium's input pipeline; each is timed
// from the event's own time stamp to the frame after its handlers, as the
// page sees it (a rendering frame callback, then a task once it has
// painted). The ratio of the medians is the figure (goal: 1.2 at most),
// with each side's spread.

import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
    centre,
    readyWindow,
    requireEdition,
    startBrowser,
    startServer,
} from '../tests/web/browser/harness.mjs';

const tree = resolve(fileURLToPath(new URL('..', import.meta.url)));
const folder = requireEdition(resolve(process.argv[2] ?? join(tree, 'build', 'web')));
const rounds = Number(process.argv[3] ?? 60);

// Watches every click, before the page's own handlers: the time from the
// event to the frame that follows it.
function watchTaps() {
    window.__tapTimes = [];
    document.addEventListener(
        'click',
        (event) => {
            const stamp = event.timeStamp;
            requestAnimationFrame(() => {
                const channel = new MessageChannel();
                channel.port1.onmessage = () => window.__tapTimes.push(performance.now() - stamp);
                channel.port2.postMessage(null);
            });
        },
        true,
    );
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const server = await startServer(folder);
const browser = await startBrowser();
const pose = [];
const clear = [];
try {
    const { page } = await browser.newPage();
    await page.evaluateOnNewDocument(watchTaps);
    await page.goto(server.url);
    await page.waitForSelector(readyWindow, { visible: true });
    const poseAt = await centre(page, '[data-role="PoseButton"]');
    const scratchAt = await centre(page, '[data-role="Scratch"]');
    const clearAt = await centre(page, '[data-role="Key"][data-key-action="Clear"]');
    // クリア empties the box the focus tracker names: the empty scratch box.
    await page.touchscreen.tap(scratchAt.x, scratchAt.y);
    const tapped = async (at, into) => {
        const before = await page.evaluate(() => window.__tapTimes.length);
        await page.touchscreen.tap(at.x, at.y);
        await page.waitForFunction((count) => window.__tapTimes.length > count, {}, before);
        into.push(await page.evaluate(() => window.__tapTimes.at(-1)));
        // Apart, as a pupil's taps are: no tap lands in the last one's frame.
        await new Promise((done) => setTimeout(done, 50));
    };
    for (let round = 0; round < rounds; ++round) {
        await tapped(poseAt, pose);
        await tapped(clearAt, clear);
    }
    const scratch = await page.$eval('[data-role="Scratch"]', (box) => box.value);
    if (scratch !== '') {
        throw new Error('クリア left the scratch box holding text');
    }
} finally {
    await browser.close();
    await server.stop();
}

const spread = (values) => `${Math.min(...values).toFixed(2)} to ${Math.max(...values).toFixed(2)}`;
console.log(`A tap to the next painted frame, ${rounds} taps each, taking turns`);
console.log(`出題: median ${median(pose).toFixed(2)} ms (${spread(pose)})`);
console.log(`クリア in an empty box: median ${median(clear).toFixed(2)} ms (${spread(clear)})`);
console.log(`ratio: ${(median(pose) / median(clear)).toFixed(2)} (goal: 1.2 at most)`);
