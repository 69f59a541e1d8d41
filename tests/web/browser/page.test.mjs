// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page starts in real Chromium under the served policy: it shows its
// loading screen, then its first sheet (which takes input before the core
// has come: first.test.mjs), with no report of a broken policy, no error in its log and no
// request to another origin, its own or its worker's. A probe page that
// breaks both rules shows that the checks see what they look for.

import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { useDrill } from './drill.mjs';
import { policyViolations, pupil, requestsOfPage, startBrowser, waitForDrill } from './harness.mjs';

// A page beside the edition's that runs an inline script, which the policy
// forbids, and leads by a link to another origin.
const probe = `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>probe</title>
<script>document.title = 'inline';</script></head>
<body><p><a id="away" href="http://localhost:9/away">away</a></p></body></html>
`;

const cases = [
    {
        name: "the edition's page",
        path: '',
        async session(page) {
            assert.equal(await waitForDrill(page), '文章問題1');
            await pupil.tap(page, '[data-role="PoseButton"]');
            await pupil.click(page, '[data-role="PoseButton"]');
            await pupil.press(page, 'Tab');
            await pupil.press(page, 'Enter');
        },
        violations: false,
        foreign: false,
    },
    {
        name: 'a probe that breaks the policy and leaves the origin',
        path: 'probe.html',
        async session(page) {
            await pupil.click(page, '#away');
            await page.waitForNavigation({ timeout: 10000 }).catch(() => {});
        },
        violations: true,
        foreign: true,
    },
];

const drill = useDrill({
    edition: (dir) => writeFileSync(join(dir, 'probe.html'), probe),
    browser: false,
});

test('the page keeps its policy and its origin', async (t) => {
    for (const item of cases) {
        await t.test(item.name, async () => {
            const browser = await startBrowser();
            let netRequests;
            try {
                const { page } = await browser.newPage();
                const response = await page.goto(drill.server.url + item.path);
                assert.equal(response.status(), 200);
                await item.session(page);
                // The worker's copying of the files ends soon after the start.
                await new Promise((done) => setTimeout(done, 500));
            } finally {
                netRequests = await browser.close();
            }
            const violations = policyViolations(browser);
            const ofPage = requestsOfPage(netRequests, drill.server.origin);
            const foreign = [
                ...ofPage.filter((request) => request.origin !== drill.server.origin),
                ...browser.requests.filter(
                    (request) =>
                        request.origin !== drill.server.origin &&
                        !/^(data|blob):/.test(request.url),
                ),
            ];
            // The page's requests are in the net log, the worker's copying too.
            assert.ok(ofPage.some((request) => request.url === drill.server.url + item.path));
            if (item.violations) {
                assert.ok(violations.length > 0, "the probe's inline script was not reported");
            } else {
                assert.deepEqual(violations, []);
                assert.deepEqual(
                    browser.entries.filter((entry) => entry.level === 'error'),
                    [],
                );
            }
            if (item.foreign) {
                assert.ok(
                    foreign.some((request) => request.url === 'http://localhost:9/away'),
                    "the probe's request to another origin was not recorded",
                );
            } else {
                assert.deepEqual(foreign, []);
                assert.ok(ofPage.some((request) => request.url === `${drill.server.url}sw.js`));
            }
        });
    }
});

test('a core that does not load is told, not left loading', async () => {
    const browser = await startBrowser();
    try {
        const { page } = await browser.newPage();
        await page.setRequestInterception(true);
        page.on('request', (request) => {
            if (request.url().endsWith('/core/bunsho-core.mjs')) {
                request.respond({ status: 404, contentType: 'text/plain', body: 'gone' });
            } else {
                request.continue();
            }
        });
        await page.goto(drill.server.url);
        const failure = await page.waitForSelector('[role="alert"]', { visible: true });
        assert.equal(
            await failure.evaluate((element) => element.textContent),
            '読み込めませんでした。「もういちど」を おしてください。',
        );
        await page.waitForSelector('#loading', { hidden: true });
        assert.equal(await page.$('[data-role="PoseButton"]'), null);
    } finally {
        await browser.close();
    }
});
