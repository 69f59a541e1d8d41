// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The edition's face: each WOFF2 subset, read back with fontTools, holds
// every character of core/characters.txt, those of the page's own files
// and ASCII, and no other, and every character that a worksheet's paper
// can print (its words and each problem's and answer's, as the core
// composes them); its licence lies beside it; and Chromium draws the
// page's text with it (CSS.getPlatformFontsForNode names the subset, a web
// font, not a face of the system), except for a character that the drill
// never shows, which falls back.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { useDrill } from './drill.mjs';
import { loadCore, requireEdition, waitForDrill } from './harness.mjs';

const python =
    process.env.BUNSHO_PYTHON || (existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3');
const collections = '/usr/share/fonts/opentype/noto';

function readFont(path, number) {
    const args = [fileURLToPath(new URL('read_font.py', import.meta.url)), path];
    if (number !== undefined) {
        args.push(String(number));
    }
    const result = spawnSync(python, args, { encoding: 'utf8' });
    assert.equal(result.status, 0, result.stderr);
    return JSON.parse(result.stdout);
}

function codepoints(text) {
    return new Set([...text].map((character) => character.codePointAt(0)));
}

// The page's own files of text, in every folder but the core's module and
// the home page (a page of its own, in the device's face).
function pageFiles(folder, below = '') {
    const files = [];
    for (const entry of readdirSync(join(folder, below), { withFileTypes: true })) {
        const path = below ? `${below}/${entry.name}` : entry.name;
        if (entry.isDirectory() && path !== 'core' && path !== 'home') {
            files.push(...pageFiles(folder, path));
        } else if (
            entry.isFile() &&
            /\.(html|js|mjs|webmanifest)$/.test(path) &&
            path !== 'sw.js'
        ) {
            files.push(path);
        }
    }
    return files;
}

// What the page may show, gathered here on its own: the core's characters,
// the non-ASCII text of the page's files, and printable ASCII.
function expectedCharacters(folder) {
    const wanted = new Set(
        [...codepoints(readFileSync(join(folder, 'core', 'characters.txt'), 'utf8'))].filter(
            (code) => code >= 0x20,
        ),
    );
    for (const file of pageFiles(folder)) {
        for (const code of codepoints(readFileSync(join(folder, file), 'utf8'))) {
            if (code > 0x7e) {
                wanted.add(code);
            }
        }
    }
    for (let code = 0x20; code <= 0x7e; ++code) {
        wanted.add(code);
    }
    return wanted;
}

const faces = [
    {
        file: 'NotoSansCJKjp-Regular-subset.woff2',
        collection: 'NotoSansCJK-Regular.ttc',
        postScriptName: 'NotoSansCJKjp-Regular',
    },
    {
        file: 'NotoSansCJKjp-Bold-subset.woff2',
        collection: 'NotoSansCJK-Bold.ttc',
        postScriptName: 'NotoSansCJKjp-Bold',
    },
];

test('each subset holds exactly the characters the page shows', async (t) => {
    const folder = requireEdition();
    const characters = codepoints(readFileSync(join(folder, 'core', 'characters.txt'), 'utf8'));
    const expected = expectedCharacters(folder);
    for (const face of faces) {
        await t.test(face.file, () => {
            const subset = readFont(join(folder, 'fonts', face.file));
            // The Japanese face of the collection: face 0 of Debian's files.
            const original = readFont(join(collections, face.collection), 0);
            assert.equal(original.family, 'Noto Sans CJK JP');
            assert.equal(subset.flavor, 'woff2');
            assert.equal(subset.family, 'Noto Sans CJK JP');
            assert.equal(subset.postScriptName, face.postScriptName);
            const held = new Set(subset.codepoints);
            const missing = [...characters].filter((code) => code >= 0x20 && !held.has(code));
            assert.deepEqual(
                missing.map((code) => String.fromCodePoint(code)),
                [],
            );
            const covered = new Set(original.codepoints);
            const wanted = [...expected].filter((code) => covered.has(code)).sort((a, b) => a - b);
            assert.deepEqual(subset.codepoints, wanted);
            for (const table of ['VORG', 'vhea', 'vmtx', 'DSIG', 'fpgm', 'prep', 'cvt ', 'hdmx']) {
                assert.ok(!subset.tables.includes(table), `the subset keeps ${table}`);
            }
        });
    }
    await t.test('the licence beside them', () => {
        const licence = readFileSync(join(folder, 'fonts', 'OFL.txt'), 'utf8');
        assert.match(licence, /SIL OPEN FONT LICENSE Version 1\.1/);
        assert.match(licence, /Adobe/);
        assert.match(licence, /PERMISSION & CONDITIONS/);
    });
});

// Every text a worksheet's paper prints: its print's title, the pages'
// words as drawn, their headings, numbers and footers (a class set's key's
// too), the score box, the paper's words and each problem's and answer's
// lines.
function paperTexts(sheet) {
    return [
        sheet.printTitle,
        sheet.footer,
        sheet.score,
        ...Object.values(sheet.words).flat(),
        ...sheet.sheets.map((each) => each.footer),
        ...sheet.pages.flatMap((page) => [
            page.heading,
            page.pageNumber,
            page.footer,
            ...page.items.filter((item) => item.kind === 'text').map((item) => item.text),
        ]),
        ...sheet.problems.flatMap((problem) => [
            problem.prompt,
            ...problem.listedSlots,
            problem.numberText,
            problem.answerExpression,
            problem.answerAnswer,
        ]),
    ];
}

test("each subset holds every character a worksheet's paper prints", async (t) => {
    const folder = requireEdition();
    const core = await loadCore(folder);
    const numbers = core.problemSets().map((set) => set.number);
    // Every choice of sets, at the most problems, with answers, under
    // numbers of every digit (and others than the core's list was made
    // from), and class sets with their key for every count of problems on
    // every paper: what the paper can print.
    const printed = new Map();
    const print = (request) => {
        for (const text of paperTexts(core.composeWorksheet({ answers: true, ...request }))) {
            for (const character of text) {
                if (character.codePointAt(0) > 0x20 && !printed.has(character)) {
                    printed.set(character, text);
                }
            }
        }
    };
    for (let choice = 1; choice < 2 ** numbers.length; ++choice) {
        const sets = numbers.filter((_number, at) => choice & (1 << at));
        for (const seed of [0, 13579, 24680, 1234567890, 2147483647]) {
            print({ sets, problems: 40, seed });
        }
    }
    for (let problems = 1; problems <= 40; ++problems) {
        for (const paper of ['a4', 'b5']) {
            print({ sets: [numbers.at(-1)], problems, seed: 5000, pupils: 2, paper });
        }
    }
    // The score box's "／", the wide space between a word and its text, a
    // class's numbers' "〜" and a problem's points.
    for (const character of ['／', '　', '〜', '点', '数', '番', '号']) {
        assert.ok(printed.has(character), character);
    }
    for (const face of faces) {
        await t.test(face.file, () => {
            const held = new Set(readFont(join(folder, 'fonts', face.file)).codepoints);
            const missing = [...printed]
                .filter(([character]) => !held.has(character.codePointAt(0)))
                .map(([character, text]) => `${character} (of ${JSON.stringify(text)})`);
            assert.deepEqual(missing, []);
        });
    }
});

let session;

// A page of the edition's style with every character of the drill, in the
// regular face and the bold one, and one that the drill never shows.
function probePage(characters) {
    const escaped = characters.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    return `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>probe</title>
<link rel="stylesheet" href="style.css"></head>
<body><p id="regular" class="failure">${escaped}</p>
<h1 id="bold">${escaped}</h1>
<p id="foreign" class="failure">\u9F8D</p></body></html>
`;
}

const drill = useDrill({
    edition(dir) {
        const characters = [...readFileSync(join(dir, 'core', 'characters.txt'), 'utf8')]
            .filter((character) => character.codePointAt(0) > 0x20)
            .join('');
        writeFileSync(join(dir, 'font-probe.html'), probePage(characters));
    },
});

async function fontsOf(selector) {
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    const { root } = await session.send('DOM.getDocument', { depth: -1 });
    const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    assert.ok(nodeId, `no ${selector}`);
    const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
    return fonts;
}

const renders = [
    {
        name: "a sheet's caption, bold",
        path: '',
        selector: '[data-role="ExpressionCaption"] .label-text',
        face: 'NotoSansCJKjp-Bold',
        custom: true,
    },
    {
        name: "a sheet's button, regular",
        path: '',
        selector: '[data-role="PoseButton"]',
        face: 'NotoSansCJKjp-Regular',
        custom: true,
    },
    {
        name: "the drill's characters, regular",
        path: 'font-probe.html',
        selector: '#regular',
        face: 'NotoSansCJKjp-Regular',
        custom: true,
    },
    {
        name: "the drill's characters, bold",
        path: 'font-probe.html',
        selector: '#bold',
        face: 'NotoSansCJKjp-Bold',
        custom: true,
    },
    {
        name: 'a character that the drill never shows',
        path: 'font-probe.html',
        selector: '#foreign',
        custom: false,
    },
];

test("the page's text is drawn in the subset", async (t) => {
    for (const render of renders) {
        await t.test(render.name, async () => {
            const opened = await drill.browser.newPage();
            session = opened.session;
            await opened.page.goto(drill.server.url + render.path);
            if (render.path === '') {
                await waitForDrill(opened.page);
            }
            await opened.page.evaluate(() => document.fonts.ready.then(() => undefined));
            const fonts = await fontsOf(render.selector);
            assert.ok(fonts.length > 0);
            if (render.custom) {
                assert.deepEqual(
                    fonts.map(({ familyName, postScriptName, isCustomFont }) => ({
                        familyName,
                        postScriptName,
                        isCustomFont,
                    })),
                    [
                        {
                            familyName: 'Noto Sans CJK JP',
                            postScriptName: render.face,
                            isCustomFont: true,
                        },
                    ],
                );
            } else {
                assert.ok(
                    fonts.every((font) => !font.isCustomFont),
                    JSON.stringify(fonts),
                );
            }
            await opened.page.close();
        });
    }
});
