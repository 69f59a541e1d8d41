// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node bench/web_first_visit.mjs [FOLDER] [ROUNDS]
//
// The bytes a pupil's first visit of the web edition (FOLDER, build/web by
// default) transfers: Debian's Chromium, headless, in a fresh profile,
// opens the page from tools/web/serve.mjs's server and stays until the
// offline worker holds its copy of every file. Each response is listed as
// the server sent it (status, encoding, body bytes against the file's own
// size), then the bodies and every byte on the wire (headers too) in all,
// as a ratio to the goal of 300 KB (300,000 bytes). Each round is a new
// profile; ROUNDS (3 by default) shows that the count does not vary.

import { statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
    requireEdition,
    startBrowser,
    waitForDrill,
    watchWorkers,
} from '../tests/web/browser/harness.mjs';
import { createEditionServer } from '../tools/web/serve.mjs';

const tree = resolve(fileURLToPath(new URL('..', import.meta.url)));
const folder = requireEdition(resolve(process.argv[2] ?? join(tree, 'build', 'web')));
const rounds = Number(process.argv[3] ?? 3);
const goal = 300_000;

async function firstVisit() {
    const responses = [];
    const sockets = new Set();
    const server = createEditionServer(folder, { report: (response) => responses.push(response) });
    server.on('connection', (socket) => sockets.add(socket));
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await startBrowser();
    try {
        const { page, session } = await browser.newPage();
        const workers = await watchWorkers(session);
        await page.goto(url);
        await waitForDrill(page);
        await workers.activated();
    } finally {
        await browser.close();
        await new Promise((done) => server.close(done));
    }
    const wire = [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
    return { responses, wire };
}

function fileSize(path) {
    const name = path.split('?')[0].replace(/\/$/, '/index.html').slice(1);
    try {
        return statSync(join(folder, decodeURIComponent(name))).size;
    } catch {
        return 0;
    }
}

const results = [];
for (let round = 0; round < rounds; ++round) {
    results.push(await firstVisit());
}

const [first] = results;
console.log(`First visit of ${folder}`);
console.log('status  encoding  bytes sent  file size  path');
for (const response of [...first.responses].sort((a, b) => b.bytes - a.bytes)) {
    console.log(
        `${String(response.status).padEnd(6)}  ${response.encoding.padEnd(8)}  ` +
            `${String(response.bytes).padStart(10)}  ${String(fileSize(response.path)).padStart(9)}  ${response.path}`,
    );
}
const bodies = first.responses.reduce((sum, response) => sum + response.bytes, 0);
const format = (ratio) => ratio.toFixed(3);
console.log(`${first.responses.length} responses`);
console.log(`bodies: ${bodies} bytes, ${format(bodies / goal)} of the goal of ${goal} bytes`);
console.log(
    `on the wire, headers too: ${first.wire} bytes, ${format(first.wire / goal)} of the goal`,
);
const counts = results.map(({ responses }) =>
    responses.reduce((sum, response) => sum + response.bytes, 0),
);
console.log(
    `bodies in each of ${rounds} rounds: ${counts.join(', ')}` +
        (new Set(counts).size === 1 ? ' (the same)' : ' (they differ)'),
);
