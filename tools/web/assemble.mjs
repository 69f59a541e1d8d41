// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node tools/web/assemble.mjs FOLDER [PAGE]
//
// Makes the web edition in FOLDER (build/web) ready to deploy, from local
// files alone. Given PAGE (the page's sources: the tree's web/ copied
// there, with the core's module and tables in PAGE/core), it first writes
// the page's files into FOLDER as tools/web/bundle.mjs makes them (the
// first path joined into one minified app.js, every other script and the
// stylesheets minified) and, once the rest is written, takes out of FOLDER
// every file that is not the edition's. Without PAGE, FOLDER's own files
// are the edition's as they are. Then:
// - fonts/: WOFF2 subsets of Noto Sans CJK JP Regular and Bold (Debian's
//   fonts-noto-cjk) holding exactly the characters of core/characters.txt,
//   the non-ASCII text of the page's own files and ASCII, with the fonts'
//   licence beside them;
// - icons/: the program's icon at 192 and 512 pixels, and a maskable one;
// - home/: the program's own home page (src/browser/home), its style in a
//   file of its own, as the page's policy allows no inline style;
// - config.js (in PAGE, before app.js is joined): the home page's address,
//   BUNSHO_HOME_PAGE where it is set (an absolute address, or one relative
//   to the edition's own);
// - sw.js: the list of every file with its content hash, so that a changed
//   file makes a new worker and the pupil gets the new edition, and the
//   worker keeps no file that differs from the list.
// Running it again on an assembled folder brings it up to date.

import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { mkdtempSync, rmdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { deflateSync, inflateSync } from 'node:zlib';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { editionFiles } from './files.mjs';

export { editionFiles };

const tree = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const fontFolder = process.env.BUNSHO_NOTO_CJK_DIR ?? '/usr/share/fonts/opentype/noto';
const fontCopyright =
    process.env.BUNSHO_NOTO_CJK_COPYRIGHT ?? '/usr/share/doc/fonts-noto-cjk/copyright';
const family = 'Noto Sans CJK JP';
// The drill draws its prompts bold (src/layout/SheetRows.h), the rest regular.
export const faces = [
    { collection: 'NotoSansCJK-Regular.ttc', file: 'NotoSansCJKjp-Regular-subset.woff2' },
    { collection: 'NotoSansCJK-Bold.ttc', file: 'NotoSansCJKjp-Bold-subset.woff2' },
];
export const licenceFile = 'OFL.txt';
const iconSvg = join(tree, 'data', 'jp.bunshomondai.BunshoMondai.svg');
// The maskable icon's background, and the share of it that the icon takes:
// a launcher may cut it to a circle of 80 % of its width, and the corners
// of the icon's content stay inside that circle.
const maskableBackground = '#c0ffff';
const maskableShare = 0.62;

// What stops the assembly: told once, after the scratch folders are gone.
class AssemblyError extends Error {}

function fail(message) {
    throw new AssemblyError(message);
}

function run(program, args, options = {}) {
    const result = spawnSync(program, args, { encoding: 'utf8', ...options });
    if (result.error) {
        fail(`${program}: ${result.error.message}`);
    }
    if (result.status !== 0) {
        fail(`${program} ${args.join(' ')} failed:\n${result.stderr}`);
    }
    return result.stdout;
}

// Debian's fontTools belongs to Debian's Python, whatever python3 comes
// first on the PATH.
function python() {
    if (process.env.BUNSHO_PYTHON) {
        return process.env.BUNSHO_PYTHON;
    }
    return existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
}

// The page's own files whose text it may show: its HTML, scripts and
// manifest, in every folder but the core's (a module of code) and the home
// page's (a page of its own, in the device's face).
export function pageTextFiles(folder) {
    return editionFiles(folder).filter(
        (file) =>
            /\.(html|js|mjs|webmanifest)$/.test(file) &&
            file !== 'sw.js' &&
            !file.startsWith('core/') &&
            !file.startsWith('home/'),
    );
}

// The characters the page may show: the core's, those of the page's own
// files and printable ASCII.
export function pageCharacters(folder) {
    const characters = new Set();
    const charactersFile = join(folder, 'core', 'characters.txt');
    if (!existsSync(charactersFile)) {
        fail(`${charactersFile} is missing: the core is not built`);
    }
    for (const character of readFileSync(charactersFile, 'utf8')) {
        if (character.codePointAt(0) >= 0x20) {
            characters.add(character);
        }
    }
    for (const file of pageTextFiles(folder)) {
        for (const character of readFileSync(join(folder, file), 'utf8')) {
            if (character.codePointAt(0) > 0x7e) {
                characters.add(character);
            }
        }
    }
    for (let code = 0x20; code <= 0x7e; ++code) {
        characters.add(String.fromCodePoint(code));
    }
    return [...characters].sort((a, b) => a.codePointAt(0) - b.codePointAt(0));
}

// The SIL Open Font License as Debian's copyright file of the fonts gives
// it, after the face's own copyright notice.
function licenceText(notices) {
    const copyright = readFileSync(fontCopyright, 'utf8');
    const start = copyright.search(/^License: SIL-1\.1\s*\n(?= )/m);
    if (start < 0) {
        fail(`${fontCopyright}: no text of the SIL Open Font License`);
    }
    const lines = [];
    for (const line of copyright.slice(start).split('\n').slice(1)) {
        if (!line.startsWith(' ')) {
            break;
        }
        lines.push(line === ' .' ? '' : line.slice(1));
    }
    return [
        'The fonts of this folder are subsets of Noto Sans CJK JP (Regular and Bold),',
        "as Debian's package fonts-noto-cjk ships them.",
        '',
        ...notices,
        '',
        'This Font Software is licensed under the SIL Open Font License, Version 1.1.',
        '',
        ...lines,
        '',
    ].join('\n');
}

function assembleFonts(folder) {
    const fonts = join(folder, 'fonts');
    mkdirSync(fonts, { recursive: true });
    const scratch = mkdtempSync(join(tmpdir(), 'bunsho-assemble-'));
    const notices = new Set();
    try {
        const textFile = join(scratch, 'characters.txt');
        writeFileSync(textFile, pageCharacters(folder).join(''));
        for (const face of faces) {
            const report = JSON.parse(
                run(python(), [
                    join(tree, 'tools', 'web', 'subset_font.py'),
                    join(fontFolder, face.collection),
                    family,
                    textFile,
                    join(fonts, face.file),
                ]),
            );
            if (report.missing.length) {
                const missing = report.missing.map((code) => String.fromCodePoint(code)).join('');
                console.error(`assemble: ${face.file} has no glyph for ${missing}`);
            }
            notices.add(report.notice);
            const state = report.written ? 'written' : 'up to date';
            console.log(
                `${face.file}: ${report.codepoints.length} characters (face ${report.number}, ${state})`,
            );
        }
    } finally {
        rmSync(scratch, { recursive: true, force: true });
    }
    writeFileSync(join(fonts, licenceFile), licenceText([...notices]));
}

function svgDimensions(svg) {
    const viewBox = /viewBox="([^"]+)"/.exec(svg);
    if (!viewBox) {
        fail(`${iconSvg}: no viewBox`);
    }
    return viewBox[1]
        .trim()
        .split(/[\s,]+/)
        .map(Number);
}

// The icon inside a square of the background, at the launcher's safe share.
function maskableSvg() {
    const svg = readFileSync(iconSvg, 'utf8').replace(/<\?xml[^>]*\?>\s*/, '');
    const [x, y, width, height] = svgDimensions(svg);
    const size = Math.max(width, height) / maskableShare;
    const inner = svg.replace(
        /<svg\b([^>]*)>/,
        (_whole, attributes) =>
            `<svg${attributes
                .replace(/\s(width|height|x|y)="[^"]*"/g, '')
                .replace(/\sviewBox="[^"]*"/, '')} viewBox="${x} ${y} ${width} ${height}"` +
            ` x="${(size - width) / 2}" y="${(size - height) / 2}" width="${width}" height="${height}">`,
    );
    return (
        `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}">` +
        `<rect width="${size}" height="${size}" fill="${maskableBackground}"/>${inner}</svg>\n`
    );
}

// CRC-32 of PNG's chunks (ISO 3309), by its table.
const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) {
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    }
    return c >>> 0;
});

function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) {
        c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    }
    return (c ^ 0xffffffff) >>> 0;
}

// A PNG's chunks in order: { type, data }.
export function pngChunks(png) {
    const chunks = [];
    for (let at = 8; at < png.length; ) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        chunks.push({ type, data: png.subarray(at + 8, at + 8 + length) });
        at += 12 + length;
    }
    return chunks;
}

// The image data of a PNG, as its filtered rows.
export function pngRows(png) {
    const data = pngChunks(png)
        .filter((chunk) => chunk.type === 'IDAT')
        .map((chunk) => chunk.data);
    return inflateSync(Buffer.concat(data));
}

// The same PNG, its image data deflated as tightly as zlib does (the
// first visit fetches the icons): the same rows, the same chunks.
function repackPng(png) {
    const chunk = (type, data) => {
        const head = Buffer.alloc(8);
        head.writeUInt32BE(data.length, 0);
        head.write(type, 4, 'latin1');
        const tail = Buffer.alloc(4);
        tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
        return Buffer.concat([head, data, tail]);
    };
    const packed = deflateSync(pngRows(png), { level: 9, memLevel: 9 });
    const parts = [png.subarray(0, 8)];
    let written = false;
    for (const { type, data } of pngChunks(png)) {
        if (type !== 'IDAT') {
            parts.push(chunk(type, data));
        } else if (!written) {
            parts.push(chunk('IDAT', packed));
            written = true;
        }
    }
    return Buffer.concat(parts);
}

function assembleIcons(folder) {
    const icons = join(folder, 'icons');
    mkdirSync(icons, { recursive: true });
    const scratch = mkdtempSync(join(tmpdir(), 'bunsho-icons-'));
    try {
        const maskable = join(scratch, 'maskable.svg');
        writeFileSync(maskable, maskableSvg());
        const renders = [
            { source: iconSvg, size: 192, file: 'icon-192.png' },
            { source: iconSvg, size: 512, file: 'icon-512.png' },
            { source: maskable, size: 512, file: 'icon-maskable-512.png' },
        ];
        for (const { source, size, file } of renders) {
            run('rsvg-convert', [
                '-w',
                `${size}`,
                '-h',
                `${size}`,
                '-o',
                join(icons, file),
                source,
            ]);
            const path = join(icons, file);
            writeFileSync(path, repackPng(readFileSync(path)));
        }
    } finally {
        rmSync(scratch, { recursive: true, force: true });
    }
}

// The home page the desktop's browser shows, for the web: its inline
// style moved into home/home.css.
function assembleHomePage(folder) {
    const source = readFileSync(join(tree, 'src', 'browser', 'home', 'index.html'), 'utf8');
    const style = /<style>([\s\S]*?)<\/style>/.exec(source);
    if (!style) {
        fail('src/browser/home/index.html: no style to move');
    }
    const home = join(folder, 'home');
    mkdirSync(home, { recursive: true });
    const css = style[1].replace(/^\n/, '').replace(/^ {2}/gm, '');
    const page = source.replace(style[0], '<link rel="stylesheet" href="home.css">');
    writeIfChanged(join(home, 'home.css'), css);
    writeIfChanged(join(home, 'index.html'), page);
}

// The address ホームページへようこそ opens: the program's home page, or
// the one the build is given.
function assembleConfig(folder) {
    const address = process.env.BUNSHO_HOME_PAGE || 'home/index.html';
    const config = join(folder, 'config.js');
    if (!existsSync(config)) {
        fail(`${config} is missing: web/ is not copied there`);
    }
    const source = readFileSync(config, 'utf8');
    const line = /^export const homePage = .*;$/m;
    if (!line.test(source)) {
        fail(`${config}: no homePage to set`);
    }
    writeIfChanged(
        config,
        source.replace(line, `export const homePage = ${JSON.stringify(address)};`),
    );
}

function writeIfChanged(path, text) {
    if (!existsSync(path) || readFileSync(path, 'utf8') !== text) {
        writeFileSync(path, text);
    }
}

// The worker's list: every file but the worker itself, with its SHA-256 as
// subresource integrity, which the worker's fetch checks.
export function precacheList(folder) {
    return editionFiles(folder)
        .filter((file) => file !== 'sw.js')
        .map((file) => [
            file,
            `sha256-${createHash('sha256')
                .update(readFileSync(join(folder, file)))
                .digest('base64')}`,
        ]);
}

function assembleWorker(folder) {
    const worker = join(folder, 'sw.js');
    if (!existsSync(worker)) {
        fail(`${worker} is missing: web/ is not copied there`);
    }
    const source = readFileSync(worker, 'utf8');
    const regionPattern = /\/\/ precache:begin[^\n]*\n[\s\S]*?\/\/ precache:end/;
    if (!regionPattern.test(source)) {
        fail(`${worker}: no precache region`);
    }
    // The edition: the files and the worker's own code, so that a new
    // worker never shares its cache with the one it replaces.
    const list = precacheList(folder);
    const edition = createHash('sha256')
        .update(JSON.stringify(list))
        .update(source.replace(regionPattern, ''))
        .digest('hex')
        .slice(0, 16);
    const region =
        '// precache:begin (written by tools/web/assemble.mjs)\n' +
        `const EDITION = '${edition}';\n` +
        `const FILES = [\n${list.map((entry) => `    ${JSON.stringify(entry)},\n`).join('')}];\n` +
        '// precache:end';
    writeFileSync(worker, source.replace(regionPattern, region));
    console.log(`sw.js: ${list.length} files, edition ${edition}`);
}

// The folders that the assembly writes whole, besides the page's files.
const writtenFolders = ['fonts', 'icons', 'home'];

// Every file of folder that is neither one of the page's, as just written,
// nor in a folder the assembly writes: a module now joined into app.js, a
// file taken out of web/. The worker's list then never names it.
function removeStale(folder, pageFiles) {
    const keep = new Set(pageFiles);
    for (const file of editionFiles(folder)) {
        if (!keep.has(file) && !writtenFolders.includes(file.split('/')[0])) {
            console.log(`not the edition's: ${file}`);
            rmSync(join(folder, file));
        }
    }
    const emptyFolders = (dir) => {
        for (const entry of readdirSync(dir, { withFileTypes: true })) {
            if (entry.isDirectory() && !entry.name.startsWith('.')) {
                const path = join(dir, entry.name);
                emptyFolders(path);
                if (readdirSync(path).length === 0) {
                    rmdirSync(path);
                }
            }
        }
    };
    emptyFolders(folder);
}

function isFolder(path) {
    return existsSync(path) && statSync(path).isDirectory();
}

async function main() {
    const [folderArgument, pageArgument] = process.argv.slice(2);
    if (!folderArgument) {
        fail('usage: node tools/web/assemble.mjs FOLDER [PAGE]');
    }
    const folder = resolve(folderArgument);
    let page = null;
    if (pageArgument) {
        page = resolve(pageArgument);
        if (!isFolder(page)) {
            fail(`${page} is not a folder`);
        }
        mkdirSync(folder, { recursive: true });
    }
    if (!isFolder(folder)) {
        fail(`${folder} is not a folder`);
    }
    let pageFiles = null;
    if (page) {
        assembleConfig(page);
        // esbuild, the npm package the lock file pins (npm ci).
        const bundler = await import('./bundle.mjs').catch((error) => {
            fail(`the page's bundler did not load (npm ci installs esbuild): ${error.message}`);
        });
        const made = await bundler.assemblePage(page, folder);
        pageFiles = made.written;
        console.log(
            `${made.firstPath.length} modules joined into app.js; ${pageFiles.length} page files`,
        );
    }
    assembleHomePage(folder);
    assembleFonts(folder);
    assembleIcons(folder);
    if (pageFiles) {
        removeStale(folder, pageFiles);
    }
    assembleWorker(folder);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    try {
        await main();
    } catch (error) {
        if (!(error instanceof AssemblyError)) {
            throw error;
        }
        console.error(`assemble: ${error.message}`);
        process.exitCode = 1;
    }
}
