// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tools/web/assemble.mjs on a copy of the built edition: run again it
// changes nothing; it runs with no network at all (in a network namespace
// of its own, where unshare can make one), also from the page's sources
// (BUNSHO_WEB_PAGE_DIR), joining and minifying the scripts with esbuild,
// into a folder that holds files of an older edition, which go; a changed
// file changes the worker's list and its edition; a new character of the
// page reaches the face; and a folder without the core's characters is
// refused.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { editionFiles, pngChunks, pngRows } from '../../../tools/web/assemble.mjs';
import { assemble, copyEdition, pageDir, tree, webDir } from './harness.mjs';

const assembler = join(tree, 'tools', 'web', 'assemble.mjs');

function snapshot(folder) {
    const files = [
        'sw.js',
        'fonts/NotoSansCJKjp-Regular-subset.woff2',
        'fonts/NotoSansCJKjp-Bold-subset.woff2',
        'fonts/OFL.txt',
        'icons/icon-192.png',
        'icons/icon-512.png',
        'icons/icon-maskable-512.png',
    ];
    return Object.fromEntries(
        files.map((file) => [
            file,
            createHash('sha256')
                .update(readFileSync(join(folder, file)))
                .digest('hex'),
        ]),
    );
}

function workerList(folder) {
    const source = readFileSync(join(folder, 'sw.js'), 'utf8');
    const edition = /const EDITION = '([0-9a-f]{16})';/.exec(source)[1];
    const files = JSON.parse(
        /const FILES = (\[[\s\S]*?\]);/.exec(source)[1].replace(/,\s*\]$/, ']'),
    );
    return { edition, files: Object.fromEntries(files) };
}

function integrity(folder, file) {
    return `sha256-${createHash('sha256')
        .update(readFileSync(join(folder, file)))
        .digest('base64')}`;
}

// The fonts written again from nothing, with no network: the first of
// these that this machine allows.
const isolations = [
    ['unshare', '--net'],
    ['unshare', '--map-root-user', '--net'],
];

test('assembled again, nothing changes', () => {
    const edition = copyEdition();
    try {
        const before = snapshot(edition.dir);
        assemble(edition.dir);
        assert.deepEqual(snapshot(edition.dir), before);
    } finally {
        edition.cleanup();
    }
});

test('it assembles with no network', (t) => {
    const edition = copyEdition();
    try {
        const before = snapshot(edition.dir);
        rmSync(join(edition.dir, 'fonts'), { recursive: true });
        rmSync(join(edition.dir, 'icons'), { recursive: true });
        const isolation = isolations.find(
            (command) => spawnSync(command[0], [...command.slice(1), 'true']).status === 0,
        );
        if (!isolation) {
            t.diagnostic(
                'no network namespace can be made here: assembled with the network there is',
            );
        }
        const command = [...(isolation ?? []), process.execPath, assembler, edition.dir];
        const result = spawnSync(command[0], command.slice(1), { encoding: 'utf8' });
        assert.equal(result.status, 0, result.stderr);
        assert.deepEqual(snapshot(edition.dir), before);
    } finally {
        edition.cleanup();
    }
});

// Files an older edition had that this one does not: the first path's
// modules on their own, a style sheet now joined, a file gone from web/.
const stale = ['ui/drill.js', 'ui/panel.js', 'config.js', 'core/layouts.js', 'ui/ui.css', 'old.js'];

test("from the page's sources with no network, into an older edition's folder, which keeps none of its files", (t) => {
    const edition = copyEdition();
    const scratch = mkdtempSync(join(tmpdir(), 'bunsho-page-'));
    try {
        const page = join(scratch, 'page');
        cpSync(pageDir, page, { recursive: true });
        for (const file of stale) {
            mkdirSync(join(edition.dir, file, '..'), { recursive: true });
            writeFileSync(join(edition.dir, file), '// an older edition\n');
        }
        rmSync(join(edition.dir, 'app.js'));
        writeFileSync(join(edition.dir, 'style.css'), '/* an older edition */\n');
        const isolation = isolations.find(
            (command) => spawnSync(command[0], [...command.slice(1), 'true']).status === 0,
        );
        if (!isolation) {
            t.diagnostic(
                'no network namespace can be made here: assembled with the network there is',
            );
        }
        const command = [...(isolation ?? []), process.execPath, assembler, edition.dir, page];
        const result = spawnSync(command[0], command.slice(1), { encoding: 'utf8' });
        assert.equal(result.status, 0, result.stderr);
        // The same edition as the build's, file for file, and nothing else.
        assert.deepEqual(editionFiles(edition.dir), editionFiles(webDir));
        for (const file of editionFiles(webDir)) {
            assert.ok(
                readFileSync(join(edition.dir, file)).equals(readFileSync(join(webDir, file))),
                file,
            );
        }
        const listed = Object.keys(workerList(edition.dir).files);
        for (const file of stale) {
            assert.ok(!listed.includes(file), `${file} is in the worker's list`);
        }
    } finally {
        edition.cleanup();
        rmSync(scratch, { recursive: true, force: true });
    }
});

const changes = [
    {
        name: 'a changed script',
        file: 'app.js',
        change: (text) => `${text}// another edition\n`,
        face: false,
    },
    {
        name: 'a changed style',
        file: 'style.css',
        change: (text) => `${text}/* another edition */\n`,
        face: false,
    },
    {
        name: 'a new character on the page',
        file: 'index.html',
        change: (text) => text.replace('読み込み中…', '読み込み中…鶴'),
        face: true,
    },
];

test("a changed file changes the worker's list", async (t) => {
    for (const item of changes) {
        await t.test(item.name, () => {
            const edition = copyEdition();
            try {
                if (item.face) {
                    const characters = readFileSync(
                        join(edition.dir, 'core', 'characters.txt'),
                        'utf8',
                    );
                    assert.ok(!characters.includes('鶴'), "the new character is one of the core's");
                }
                const before = workerList(edition.dir);
                const regular = readFileSync(
                    join(edition.dir, 'fonts', 'NotoSansCJKjp-Regular-subset.woff2'),
                );
                const path = join(edition.dir, item.file);
                writeFileSync(path, item.change(readFileSync(path, 'utf8')));
                assemble(edition.dir);
                const after = workerList(edition.dir);
                assert.notEqual(after.edition, before.edition);
                assert.notEqual(after.files[item.file], before.files[item.file]);
                assert.equal(after.files[item.file], integrity(edition.dir, item.file));
                for (const file of Object.keys(after.files)) {
                    assert.equal(after.files[file], integrity(edition.dir, file), file);
                }
                const regularAfter = readFileSync(
                    join(edition.dir, 'fonts', 'NotoSansCJKjp-Regular-subset.woff2'),
                );
                assert.equal(!regularAfter.equals(regular), item.face);
            } finally {
                edition.cleanup();
            }
        });
    }
});

test("a folder without the core's characters is refused", () => {
    const edition = copyEdition();
    try {
        rmSync(join(edition.dir, 'core', 'characters.txt'));
        const result = spawnSync(process.execPath, [assembler, edition.dir], { encoding: 'utf8' });
        assert.notEqual(result.status, 0);
        assert.match(result.stderr, /characters\.txt is missing/);
    } finally {
        edition.cleanup();
    }
});

// The icons as rsvg-convert draws them, their image data packed tighter:
// the same rows of pixels, smaller.
test('each icon has the rows rsvg-convert draws, packed at least as tight', () => {
    const scratch = mkdtempSync(join(tmpdir(), 'bunsho-icon-'));
    try {
        for (const [file, size] of [
            ['icon-192.png', 192],
            ['icon-512.png', 512],
        ]) {
            const shipped = readFileSync(join(webDir, 'icons', file));
            const drawn = join(scratch, file);
            const svg = join(tree, 'data', 'jp.bunshomondai.BunshoMondai.svg');
            const result = spawnSync('rsvg-convert', [
                '-w',
                `${size}`,
                '-h',
                `${size}`,
                '-o',
                drawn,
                svg,
            ]);
            assert.equal(result.status, 0, String(result.stderr));
            const plain = readFileSync(drawn);
            assert.deepEqual(pngRows(shipped), pngRows(plain), file);
            assert.deepEqual(
                pngChunks(shipped)
                    .map((chunk) => chunk.type)
                    .filter((type) => type !== 'IDAT'),
                pngChunks(plain)
                    .map((chunk) => chunk.type)
                    .filter((type) => type !== 'IDAT'),
            );
            assert.ok(
                shipped.length <= plain.length,
                `${file}: ${shipped.length} > ${plain.length}`,
            );
        }
    } finally {
        rmSync(scratch, { recursive: true, force: true });
    }
});
