// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page recovers by itself from a server that sent it broken files: the
// edition served by tools/web/serve.mjs behind a faulty proxy of this
// test's own on the loopback, which cuts a file short, garbles it, empties
// it, sends it with a wrong type or status, never answers it, or stops
// after the page. Each time the page says so in its own words with
// 「もういちど」, which recovers once the fault is gone, and so does a plain
// reload (no broken copy kept by the browser's cache); a module that fails
// after the first sheet (目次's, プリント's) is told over the window, which
// stays usable. A storage too small for the offline copy is told once, the
// drill runs, and an offline start then shows the drill's own words.

import assert from 'node:assert/strict';
import { once } from 'node:events';
import { createServer, request as forward } from 'node:http';
import { after, before, test } from 'node:test';
import { contentsWindow, keypad, read, role, sheetWindow } from './drill.mjs';
import { entityTag } from '../../../tools/web/serve.mjs';
import { pupil, readyWindow, startBrowser, startServer, waitForDrill } from './harness.mjs';

const failed = '読み込めませんでした。「もういちど」を おしてください。';
const stalled = 'なかなか 読み込めません。「もういちど」を おしてください。';
const noOfflineCopy = 'いまは つかえますが、つうしんが ないと ひらけません。';
const offline =
    'つうしんが できていないので、ひらけません。つながったら「もういちど」を おしてください。';

// What the page shows of a failure: its words and its 「もういちど」, the
// script's or, where no script runs, index.html's own.
const words = '.trouble .failure, .stalled p';
const retryButton = '.trouble .retry, .stalled .retry';

// tools/web/serve.mjs's answers passed on, but for the fault set (fault,
// or null): a path whose answer is changed (as serve.mjs would send those
// bytes and that type, with their ETag; with keepTag, the ETag of the file
// as it should be, as a server whose validators do not see the type), held,
// or after which the proxy stops listening (until mend()).
async function startProxy(upstream) {
    const sockets = new Set();
    const held = new Set();
    const proxy = { fault: null };
    const server = createServer((request, response) => {
        const path = request.url.split('?')[0];
        const fault = proxy.fault;
        const page = path === '/' || path === '/index.html';
        if (fault?.stopAfterPage) {
            if (!page) {
                request.socket.destroy();
                return;
            }
            response.on('finish', () => proxy.stop());
        }
        const hit = fault?.path === path ? fault : null;
        if (hit?.hang) {
            held.add(request.socket);
            return;
        }
        if (hit?.status) {
            response.writeHead(hit.status, { 'Content-Type': 'text/plain; charset=utf-8' });
            response.end(`${hit.status}\n`);
            return;
        }
        const headers = { ...request.headers };
        if (hit && !hit.keepTag) {
            // The whole file, to change it.
            headers['accept-encoding'] = 'identity';
            delete headers['if-none-match'];
            delete headers['if-modified-since'];
        }
        const outgoing = forward(
            {
                host: '127.0.0.1',
                port: upstream.port,
                path: request.url,
                method: request.method,
                headers,
            },
            async (answer) => {
                if (!hit) {
                    response.writeHead(answer.statusCode, answer.headers);
                    answer.pipe(response);
                    return;
                }
                const chunks = [];
                for await (const chunk of answer) {
                    chunks.push(chunk);
                }
                const original = Buffer.concat(chunks);
                const bytes = hit.body ? hit.body(original) : original;
                const changed = { ...answer.headers, 'content-length': bytes.length };
                if (hit.type) {
                    changed['content-type'] = hit.type;
                }
                if (!hit.keepTag) {
                    delete changed['content-encoding'];
                    changed.etag = entityTag(bytes, changed['content-type']);
                }
                response.writeHead(answer.statusCode, changed);
                response.end(bytes);
            },
        );
        outgoing.on('error', () => response.destroy());
        request.pipe(outgoing);
    });
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    server.listen(0, '127.0.0.1');
    await once(server, 'listening');
    const { port } = server.address();
    const dropAll = () => {
        for (const socket of sockets) {
            socket.destroy();
        }
    };
    Object.assign(proxy, {
        url: `http://127.0.0.1:${port}/`,
        origin: `http://127.0.0.1:${port}`,
        listening: true,
        stop() {
            if (proxy.listening) {
                proxy.listening = false;
                server.close();
                dropAll();
            }
        },
        // The fault gone, and the server answering again at the same address
        // (what it held stays unanswered: new requests are answered).
        async mend() {
            proxy.fault = null;
            if (!proxy.listening) {
                server.listen(port, '127.0.0.1');
                await once(server, 'listening');
                proxy.listening = true;
            }
        },
        async close() {
            proxy.stop();
            for (const socket of held) {
                socket.destroy();
            }
        },
    });
    return proxy;
}

// The ways a first visit's files come broken; wait: whether the words take
// the 15 seconds a start may take; loading: whether 読み込み中… still shows
// beside them (where the server stopped, not even the page's style came);
// sequential: the two visits one after the other (the server stops after
// each); byRetryAlone: a plain reload still finds the broken copy.
const wasm = '/core/bunsho-core.wasm';
const garbage = (bytes) => Buffer.from(bytes.map((_, at) => (at * 7 + 13) & 0xff));
const firstVisits = [
    { name: 'the core cut short', path: wasm, body: (bytes) => bytes.subarray(0, 4096) },
    { name: 'the core garbled', path: wasm, body: garbage },
    { name: 'the core empty', path: wasm, body: () => Buffer.alloc(0) },
    {
        name: "the core's module served as text/plain",
        path: '/core/bunsho-core.mjs',
        type: 'text/plain; charset=utf-8',
    },
    {
        name: "the core's module served as text/plain by a server whose ETag does not change with it",
        path: '/core/bunsho-core.mjs',
        type: 'text/plain; charset=utf-8',
        keepTag: true,
        // The browser keeps the type it had where the mended server answers
        // 304: a plain reload is not enough, 「もういちど」 asks past the cache.
        byRetryAlone: true,
    },
    {
        name: "the page's script served as text/plain",
        path: '/app.js',
        type: 'text/plain; charset=utf-8',
        words: stalled,
        wait: true,
    },
    {
        name: 'the server stopped after the page',
        stopAfterPage: true,
        words: stalled,
        loading: true,
        sequential: true,
    },
    { name: 'the core never answered', path: wasm, hang: true, words: stalled, wait: true },
];

let upstream;
before(async () => {
    upstream = await startServer();
});
after(async () => {
    await upstream?.stop();
});

// A round that only a ready sheet gives: 出題, a wrong expression and
// answer written with the keypad, 採点 and its marks.
async function aRound(page) {
    await pupil.tap(page, role('PoseButton'));
    await pupil.tap(page, role('Expression'));
    await keypad(page, '1＋1', pupil.tap);
    await pupil.tap(page, role('Answer'));
    await keypad(page, '0', pupil.tap);
    await pupil.tap(page, role('GradeButton'));
    assert.deepEqual(
        [await read(page, 'ExpressionMark'), await read(page, 'AnswerMark')],
        ['×', '×'],
    );
}

// The failure's words once they show, and whether 読み込み中… shows too.
async function failureShown(page, { timeout = 10000 } = {}) {
    const element = await page.waitForSelector(words, { visible: true, timeout });
    const text = await element.evaluate((node) => node.textContent);
    const loading = await page
        .$eval('#loading', (node) => node.checkVisibility({ visibilityProperty: true }))
        .catch(() => false);
    await page.waitForSelector(retryButton, { visible: true });
    return { text, loading };
}

test('a first visit given broken files tells it, and recovers', async (t) => {
    const browser = await startBrowser();
    const proxy = await startProxy(upstream);
    try {
        for (const fault of firstVisits) {
            await t.test(fault.name, async () => {
                // Two first visits, each in a fresh profile: one recovers by
                // 「もういちど」, the other by a plain reload.
                const visits = [];
                for (let visit = 0; visit < 2; ++visit) {
                    const context = await browser.browser.createBrowserContext();
                    visits.push({ context, ...(await browser.newPage(context)) });
                }
                try {
                    proxy.fault = fault;
                    const timeout = fault.wait ? 25000 : 10000;
                    const expected = { text: fault.words ?? failed, loading: !!fault.loading };
                    const open = async ({ page }) => {
                        await page.goto(proxy.url).catch(() => {});
                        return failureShown(page, { timeout });
                    };
                    let shown;
                    if (fault.sequential) {
                        shown = [await open(visits[0])];
                        await proxy.mend();
                        proxy.fault = fault;
                        shown.push(await open(visits[1]));
                    } else {
                        shown = await Promise.all(visits.map(open));
                    }
                    assert.deepEqual(shown, [expected, expected]);
                    const [byRetry, byReload] = visits.map(({ page }) => page);

                    if (!fault.wait) {
                        // Tried again while the fault lasts: told again.
                        if (fault.sequential) {
                            await proxy.mend();
                            proxy.fault = fault;
                        }
                        // The files come again as broken as before, and the
                        // page, reloaded, says so again.
                        await Promise.all([
                            byRetry.waitForNavigation(),
                            pupil.tap(byRetry, retryButton),
                        ]);
                        assert.deepEqual(await failureShown(byRetry), expected);
                        assert.equal(await byRetry.$(readyWindow), null);
                    }

                    await proxy.mend();
                    await pupil.tap(byRetry, retryButton);
                    assert.equal(await waitForDrill(byRetry), '文章問題1');
                    await aRound(byRetry);

                    await byReload.reload();
                    if (fault.byRetryAlone) {
                        // The browser's copy is taken again as it was.
                        assert.deepEqual(await failureShown(byReload), expected);
                        await pupil.tap(byReload, retryButton);
                    }
                    assert.equal(await waitForDrill(byReload), '文章問題1');
                    await aRound(byReload);
                } finally {
                    await proxy.mend();
                    for (const { context } of visits) {
                        await context.close();
                    }
                }
            });
        }
    } finally {
        await proxy.close();
        await browser.close();
    }
});

// Modules that the first sheet does not need, failing when a pupil asks for
// their window: press opens it from the first sheet, shown waits for it.
const laterModules = [
    { name: "目次's module answering 404", path: '/ui/contents.js', status: 404, asks: 'contents' },
    { name: "目次's module answering 500", path: '/ui/contents.js', status: 500, asks: 'contents' },
    { name: "プリント's module answering 500", path: '/ui/print.js', status: 500, asks: 'print' },
];

const asks = {
    // 終了 on the sheet; the sheet stays, and takes a round.
    contents: {
        async press(page) {
            await pupil.tap(page, role('QuitButton'));
        },
        shown: (page) => page.waitForSelector(contentsWindow, { visible: true }),
        async usable(page) {
            assert.ok(await page.$(sheetWindow(1)));
            await aRound(page);
        },
    },
    // プリント(P)… on 目次; 目次 stays, and opens a sheet and comes back.
    print: {
        async press(page) {
            if (!(await page.$(contentsWindow))) {
                await pupil.tap(page, role('QuitButton'));
                await page.waitForSelector(contentsWindow, { visible: true });
            }
            await pupil.tap(page, role('PrintButton'));
        },
        shown: (page) => page.waitForSelector('dialog.worksheet-dialog[open]', { visible: true }),
        async usable(page) {
            assert.ok(await page.$(contentsWindow));
            await pupil.tap(page, `${role('SetButton')}[data-set="2"]`);
            await page.waitForSelector(sheetWindow(2), { visible: true });
            await pupil.tap(page, role('QuitButton'));
            await page.waitForSelector(contentsWindow, { visible: true });
        },
    },
};

test('a module that fails after the first sheet is told over the window', async (t) => {
    const browser = await startBrowser();
    const proxy = await startProxy(upstream);
    try {
        for (const fault of laterModules) {
            await t.test(fault.name, async () => {
                const ask = asks[fault.asks];
                const visits = [];
                for (let visit = 0; visit < 2; ++visit) {
                    const context = await browser.browser.createBrowserContext();
                    const opened = await browser.newPage(context);
                    const errors = [];
                    opened.page.on('pageerror', (error) => errors.push(error.message));
                    visits.push({ context, errors, ...opened });
                }
                try {
                    proxy.fault = fault;
                    await Promise.all(
                        visits.map(async ({ page }) => {
                            await page.goto(proxy.url);
                            assert.equal(await waitForDrill(page), '文章問題1');
                            await ask.press(page);
                            const shown = await failureShown(page);
                            assert.deepEqual(shown, { text: failed, loading: false });
                            // Over the window, which is still there.
                            assert.ok(await page.$('.stage > .trouble.over .failure'));
                        }),
                    );
                    const [byRetry, byReload] = visits.map(({ page }) => page);
                    await ask.usable(byRetry);

                    // Tried again while the fault lasts: told again.
                    await ask.press(byRetry);
                    await failureShown(byRetry);
                    await pupil.tap(byRetry, retryButton);
                    await byRetry.waitForSelector(`${retryButton}:not(:disabled)`, {
                        visible: true,
                    });
                    assert.equal((await failureShown(byRetry)).text, failed);

                    await proxy.mend();
                    await pupil.tap(byRetry, retryButton);
                    await ask.shown(byRetry);
                    assert.equal(await byRetry.$('.trouble'), null);

                    await byReload.reload();
                    await waitForDrill(byReload);
                    await ask.press(byReload);
                    await ask.shown(byReload);

                    for (const { errors } of visits) {
                        assert.deepEqual(errors, []);
                    }
                } finally {
                    await proxy.mend();
                    for (const { context } of visits) {
                        await context.close();
                    }
                }
            });
        }
    } finally {
        await proxy.close();
        await browser.close();
    }
});

test('a storage too small for the offline copy is told once, and the drill runs', async () => {
    const browser = await startBrowser();
    const proxy = await startProxy(upstream);
    try {
        const { page, session } = await browser.newPage();
        await session.send('Storage.overrideQuotaForOrigin', {
            origin: proxy.origin,
            quotaSize: 64 * 1024,
        });
        await page.goto(proxy.url);
        assert.equal(await waitForDrill(page), '文章問題1');
        const note = await page.waitForSelector('.offline-note', { visible: true, timeout: 20000 });
        assert.equal(await note.evaluate((element) => element.textContent), noOfflineCopy);
        assert.equal(await note.evaluate((element) => element.getAttribute('role')), 'status');
        await aRound(page);
        assert.equal((await page.$$('.offline-note')).length, 1);
        assert.equal(await page.$(words), null);

        // The next start without a network: the worker is there, with no
        // copy, and shows the drill's own words, not the browser's error.
        proxy.stop();
        const response = await page.reload();
        assert.ok(response.fromServiceWorker());
        const alert = await page.waitForSelector('[role="alert"]', { visible: true });
        assert.equal(await alert.evaluate((element) => element.textContent), offline);

        // Back online, its もういちど starts the drill.
        await proxy.mend();
        await pupil.tap(page, 'a[href=""]');
        assert.equal(await waitForDrill(page), '文章問題1');
        await aRound(page);
    } finally {
        await proxy.close();
        await browser.close();
    }
});
