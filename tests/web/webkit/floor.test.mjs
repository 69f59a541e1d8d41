// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The oldest browsers the edition serves (Safari 16, iPadOS 16), in WebKit
// and in Chromium, each with a feature newer than that floor taken away as
// an older engine lacks it:
// - a policy without 'wasm-unsafe-eval' (served so, header and <meta>):
//   the engine refuses to compile the core, as Safari 15 refuses it under
//   the page's policy, and the page says to update the iPad or use another
//   device; a core that fails otherwise (a file cut short) still says
//   読み込めませんでした;
// - the page's style (style.css, ui.css joined into it) with every
//   color-mix() made invalid, as Safari 16.0 and 16.1
//   read it: each button and key still has its face and its border, and a
//   round still works.
// And in both, a first visit asks the server for the core's WebAssembly
// once. Input is the mouse's, through each engine's own input (Chromium's
// DevTools protocol, WebKit's automation).

import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { copyEdition, pupil, startBrowser } from '../browser/harness.mjs';
import {
    mouse,
    openDrill as openInWebKit,
    role,
    serveEdition,
    startWebKit,
    startXvfb,
    waitFor,
} from './webkit.mjs';

const wasm = '/core/bunsho-core.wasm';

// Each engine as the tests use it: open an address and wait for the first
// window (or a failure), click, hold, run a function in the page.
const engines = {
    async webkit() {
        const xvfb = await startXvfb();
        const webkit = await startWebKit({ display: xvfb.display });
        const { driver } = webkit;
        return {
            async open(url, { failing = false } = {}) {
                if (failing) {
                    await driver.get(url);
                    await waitFor(driver, () => document.querySelector('.failure'), [], {
                        what: 'the failure',
                    });
                } else {
                    await openInWebKit(driver, url);
                }
            },
            click: (selector) => mouse.click(driver, selector),
            hold: (selector) => mouse.hold(driver, selector),
            run: (fn, ...args) => driver.executeScript(`return (${fn})(...arguments)`, ...args),
            async close() {
                await webkit.close();
                await xvfb.stop();
            },
        };
    },
    async chromium() {
        const browser = await startBrowser({ touch: false });
        const { page } = await browser.newPage();
        await page.setViewport({ width: 1024, height: 768 });
        return {
            async open(url, { failing = false } = {}) {
                await page.goto(url);
                if (failing) {
                    await page.waitForSelector('.failure', { timeout: 30000 });
                } else {
                    await page.waitForSelector('.window:not([inert])', { timeout: 30000 });
                    await page.evaluate(() => document.fonts.ready.then(() => undefined));
                }
            },
            click: (selector) => pupil.click(page, selector),
            async hold(selector) {
                await page.waitForSelector(selector, { visible: true });
                const box = await (await page.$(selector)).boundingBox();
                await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
                await page.mouse.down();
                return { up: () => page.mouse.up() };
            },
            run: (fn, ...args) => page.evaluate(fn, ...args),
            close: () => browser.close(),
        };
    },
};

// The variants of the edition, each served from a copy changed as the
// feature's absence needs.
const noWasmEval = (text) => text.replace(/ 'wasm-unsafe-eval'/g, '');
const variants = {
    plain: {},
    'no wasm-unsafe-eval': {
        change(folder) {
            const page = join(folder, 'index.html');
            const text = readFileSync(page, 'utf8');
            assert.match(text, /'wasm-unsafe-eval'/);
            writeFileSync(page, noWasmEval(text));
        },
        policy: noWasmEval,
    },
    // The policy's reports reach the test in each engine: a policy that
    // refuses the page's faces is told of.
    'faces refused': {
        policy: (text) => text.replace("font-src 'self'", "font-src 'none'"),
    },
    'a core cut short': {
        change(folder) {
            const core = join(folder, 'core', 'bunsho-core.wasm');
            writeFileSync(core, readFileSync(core).subarray(0, 4096));
        },
    },
    'no color-mix()': {
        change(folder) {
            const sheet = join(folder, 'style.css');
            const text = readFileSync(sheet, 'utf8');
            assert.match(text, /color-mix\(/);
            writeFileSync(sheet, text.replaceAll('color-mix(', 'color-unmixable('));
        },
    },
};

const served = {};
before(async () => {
    for (const [name, variant] of Object.entries(variants)) {
        const copy = variant.change ? copyEdition() : null;
        variant.change?.(copy.dir);
        served[name] = {
            copy,
            server: await serveEdition({ folder: copy?.dir, policy: variant.policy }),
        };
    }
});
after(async () => {
    for (const { copy, server } of Object.values(served)) {
        await server.stop();
        copy?.cleanup();
    }
});

async function waitUntil(condition, what, timeout = 10000) {
    const deadline = Date.now() + timeout;
    while (!condition()) {
        assert.ok(Date.now() < deadline, `waited in vain for ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// The words of the page's failure, once it shows.
const failureText = () => document.querySelector('.failure')?.textContent ?? null;

for (const [engineName, startEngine] of Object.entries(engines)) {
    test(`${engineName}: the floor's features taken away, one at a time`, async (t) => {
        const engine = await startEngine();
        try {
            await t.test('a first visit asks for the core once', async () => {
                const { server } = served.plain;
                const from = server.requests.length;
                await engine.open(server.url);
                await engine.run(() =>
                    navigator.serviceWorker.ready.then((registration) =>
                        Boolean(registration.active),
                    ),
                );
                assert.equal(await engine.run(failureText), null);
                assert.deepEqual(server.reports, []);
                const paths = server.requests.slice(from).map(({ path }) => path);
                const workerAt = paths.indexOf('/sw.js');
                assert.ok(workerAt > 0, paths.join(' '));
                assert.equal(paths.slice(0, workerAt).filter((path) => path === wasm).length, 1);
                if (engineName === 'chromium') {
                    // Chromium's worker takes the page's fresh copy: the
                    // whole visit asks for the core once.
                    await new Promise((resolve) => setTimeout(resolve, 500));
                    const visit = server.requests.slice(from).map(({ path }) => path);
                    assert.equal(visit.filter((path) => path === wasm).length, 1, visit.join(' '));
                }
            });

            await t.test(
                "no 'wasm-unsafe-eval': the page says to update, or use another device",
                async () => {
                    const { server } = served['no wasm-unsafe-eval'];
                    await engine.open(server.url, { failing: true });
                    const text = await engine.run(failureText);
                    assert.match(text, /iPadOS 16 以上/);
                    assert.match(text, /ソフトウェアアップデート/);
                    assert.match(text, /ほかの たんまつ/);
                    assert.doesNotMatch(text, /読み込めませんでした/);
                    // Chromium reports the refusal; WebKit reports none for
                    // WebAssembly (its refusal is the instance's CompileError).
                    if (engineName === 'chromium') {
                        assert.ok(
                            server.reports.some((report) =>
                                /script-src/.test(JSON.stringify(report['csp-report'] ?? report)),
                            ),
                            JSON.stringify(server.reports),
                        );
                    }
                },
            );

            await t.test("the policy's reports are heard: faces refused", async () => {
                const { server } = served['faces refused'];
                const before = server.reports.length;
                await engine.open(server.url);
                await waitUntil(() => server.reports.length > before, 'a report');
                assert.ok(
                    server.reports
                        .slice(before)
                        .some((report) => /font-src/.test(JSON.stringify(report))),
                    JSON.stringify(server.reports),
                );
            });

            await t.test('a core cut short: 読み込めませんでした', async () => {
                const { server } = served['a core cut short'];
                await engine.open(server.url, { failing: true });
                assert.equal(
                    await engine.run(failureText),
                    '読み込めませんでした。「もういちど」を おしてください。',
                );
                assert.deepEqual(server.reports, []);
            });

            await t.test('no color-mix(): faces and borders drawn, and a round works', async () => {
                const { server } = served['no color-mix()'];
                await engine.open(server.url);
                const drawn = await engine.run(() =>
                    [...document.querySelectorAll('.window .button')]
                        .filter((button) => button.checkVisibility())
                        .map((button) => {
                            const style = getComputedStyle(button);
                            return {
                                id: button.id || button.dataset.role,
                                face: style.backgroundColor,
                                shade: style.backgroundImage,
                                border: `${style.borderTopWidth} ${style.borderTopStyle} ${style.borderTopColor}`,
                            };
                        }),
                );
                assert.ok(drawn.length > 20, `only ${drawn.length} buttons`);
                const clear = /^(transparent|rgba\(0, 0, 0, 0\))$/;
                for (const button of drawn) {
                    assert.doesNotMatch(button.face, clear, JSON.stringify(button));
                    assert.match(button.shade, /gradient/, JSON.stringify(button));
                    assert.match(
                        button.border,
                        /^1px solid rgba\(0, 0, 0, 0\.34\)$/,
                        JSON.stringify(button),
                    );
                }
                // A round: 出題, the model read while 答え合わせ is held,
                // written with the keypad's keys, ○○.
                await engine.click(role('PoseButton'));
                const held = await engine.hold(role('ShowModelButton'));
                const [expression, answer] = await engine.run(() =>
                    ['ModelExpression', 'ModelAnswer'].map((name) => {
                        const element = document.querySelector(`[data-role="${name}"]`);
                        return element.value ?? element.textContent;
                    }),
                );
                await held.up();
                assert.match(expression, /＝/);
                const keys = await engine.run(() =>
                    [...document.querySelectorAll('[data-role="Key"][data-key-action="Insert"]')]
                        .map((element) => ({ id: element.id, writes: element.dataset.keyText }))
                        .sort((a, b) => b.writes.length - a.writes.length),
                );
                for (const [box, text] of [
                    ['Expression', expression],
                    ['Answer', answer],
                ]) {
                    await engine.click(role(box));
                    for (let at = 0; at < text.length; ) {
                        const key = keys.find((candidate) => text.startsWith(candidate.writes, at));
                        assert.ok(key, `no key writes ${text.slice(at)}`);
                        await engine.click(`#${key.id}`);
                        at += key.writes.length;
                    }
                }
                await engine.click(role('GradeButton'));
                const marks = await engine.run(() =>
                    ['ExpressionMark', 'AnswerMark'].map((name) => {
                        const mark = document.querySelector(`[data-role="${name}"]`);
                        return (mark.querySelector('.label-text') ?? mark).textContent;
                    }),
                );
                assert.deepEqual(marks, ['○', '○']);
                assert.deepEqual(server.reports, []);
            });
        } finally {
            await engine.close();
        }
    });
}
