// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Debian's Firefox ESR headless, through the pinned puppeteer-core over
// WebDriver BiDi (nothing downloaded: the system's firefox-esr), in the
// shape of harness.mjs's Chromium: pages from newPage(), each request a page
// makes recorded (network.beforeRequestSent), and the page's log with its
// reports of broken rules. Firefox reports a broken content security policy
// as an error of the page's log ("Content-Security-Policy: …", through
// BiDi's log.entryAdded), not as an entry of a source of its own: those
// entries are marked source 'security' here, as Chromium marks its own.

import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { recordedPage } from './pages.mjs';

// Firefox from BUNSHO_FIREFOX, or the first firefox-esr (or firefox) on the
// PATH.
export function findFirefox() {
    if (process.env.BUNSHO_FIREFOX) {
        return process.env.BUNSHO_FIREFOX;
    }
    for (const folder of (process.env.PATH ?? '').split(delimiter)) {
        for (const name of ['firefox-esr', 'firefox']) {
            const candidate = join(folder, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // Not in this folder.
            }
        }
    }
    throw new Error('no firefox-esr on the PATH (apt-get install firefox-esr), nor BUNSHO_FIREFOX');
}

const policyReport = /Content-Security-Policy/;

// puppeteer: the module harness.mjs loaded; touch: a tablet's viewport
// (1024 × 768, touch events on), as the Chromium tests have it; prefs:
// more of Firefox's settings; env: more of its environment.
export async function startFirefox(puppeteer, { touch = true, prefs = {}, env = {} } = {}) {
    const scratch = mkdtempSync(join(tmpdir(), 'bunsho-firefox-'));
    const profile = join(scratch, 'profile');
    let browser;
    try {
        browser = await puppeteer.launch({
            browser: 'firefox',
            executablePath: findFirefox(),
            headless: true,
            userDataDir: profile,
            env: { ...process.env, ...env },
            protocolTimeout: 60000,
            extraPrefsFirefox: {
                // No telemetry, no updates, no remote settings: the
                // browser's own traffic is not the page's.
                'datareporting.policy.dataSubmissionEnabled': false,
                'app.update.enabled': false,
                'services.settings.server': 'http://127.0.0.1:9/',
                ...prefs,
            },
        });
    } catch (error) {
        rmSync(scratch, { recursive: true, force: true });
        throw error;
    }
    const requests = [];
    const entries = [];
    let closed = false;

    async function newPage(context = browser.defaultBrowserContext()) {
        const page = await recordedPage(context, { touch, requests });
        page.on('console', (message) =>
            entries.push({
                source: policyReport.test(message.text()) ? 'security' : 'console-api',
                level: message.type(),
                text: message.text(),
            }),
        );
        page.on('pageerror', (error) =>
            entries.push({
                source: policyReport.test(error.message) ? 'security' : 'exception',
                level: 'error',
                text: error.message,
            }),
        );
        return { page };
    }

    async function close() {
        if (closed) {
            return [];
        }
        closed = true;
        try {
            await browser.close();
        } finally {
            rmSync(scratch, { recursive: true, force: true });
        }
        // No net log: the requests are those recorded of the pages.
        return requests;
    }

    return { engine: 'firefox', browser, newPage, close, requests, entries, profile };
}
