// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every engine's page of the tests is given by puppeteer, Chromium's
// (harness.mjs) and Firefox's (firefox.mjs) alike: with touch, a tablet's
// screen, and a record of every request the page makes.

// A new page of context, a tablet's with touch (touch input, the size of a
// 10-inch screen), whose every request is pushed onto requests as { url,
// origin (null for an address without one), from: 'page', ...more(request) }.
export async function recordedPage(context, { touch, requests, more = () => ({}) }) {
    const page = await context.newPage();
    if (touch) {
        await page.setViewport({
            width: 1024,
            height: 768,
            deviceScaleFactor: 1,
            hasTouch: true,
            isMobile: false,
        });
    }
    page.on('request', (request) => {
        const url = request.url();
        let origin = null;
        try {
            origin = new URL(url).origin;
        } catch {
            // Not an address with an origin.
        }
        requests.push({ url, origin, from: 'page', ...more(request) });
    });
    return page;
}
