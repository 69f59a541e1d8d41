// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web app manifest as Chromium reads it (Page.getAppManifest): valid,
// with the name, start, display, colours and icons the edition promises,
// each icon a PNG of its size; and the page installable
// (Page.getInstallabilityErrors). A page without the manifest is not, which
// shows that the check can tell.

import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { useDrill } from './drill.mjs';
import { waitForDrill, watchWorkers } from './harness.mjs';

const drill = useDrill({
    edition(dir) {
        // The page without its manifest.
        writeFileSync(
            join(dir, 'bare.html'),
            readFileSync(join(dir, 'index.html'), 'utf8').replace(
                /<link rel="manifest"[^>]*>\n/,
                '',
            ),
        );
    },
});

// The width and height of a PNG, from its header.
function pngSize(path) {
    const bytes = readFileSync(path);
    assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

const pages = [
    { name: 'the edition', path: '', installable: true },
    { name: 'the page without its manifest', path: 'bare.html', installable: false },
];

test('the manifest', async (t) => {
    for (const item of pages) {
        await t.test(item.name, async () => {
            const { page, session } = await drill.browser.newPage();
            const workers = await watchWorkers(session);
            await page.goto(drill.server.url + item.path);
            await waitForDrill(page);
            await workers.activated();
            const manifest = await session.send('Page.getAppManifest', {});
            const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
            await page.close();
            if (!item.installable) {
                assert.equal(manifest.url, '');
                assert.ok(installabilityErrors.length > 0);
                return;
            }
            assert.equal(manifest.url, `${drill.server.url}manifest.webmanifest`);
            assert.deepEqual(manifest.errors, []);
            assert.deepEqual(installabilityErrors, []);
            const data = JSON.parse(manifest.data);
            assert.equal(data.name, '小4文章問題');
            assert.ok(data.short_name.length > 0 && data.short_name.length <= 12);
            assert.equal(new URL(data.start_url, manifest.url).href, drill.server.url);
            assert.equal(data.display, 'standalone');
            assert.match(data.theme_color, /^#[0-9a-f]{6}$/);
            assert.match(data.background_color, /^#[0-9a-f]{6}$/);
            const icons = data.icons.map(({ src, sizes, type, purpose }) => ({
                sizes,
                type,
                purpose,
                actual: pngSize(join(drill.edition.dir, src)),
            }));
            assert.deepEqual(icons, [
                { sizes: '192x192', type: 'image/png', purpose: 'any', actual: '192x192' },
                { sizes: '512x512', type: 'image/png', purpose: 'any', actual: '512x512' },
                { sizes: '512x512', type: 'image/png', purpose: 'maskable', actual: '512x512' },
            ]);
        });
    }
});
