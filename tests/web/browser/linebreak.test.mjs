// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// No line of a prompt begins with a small kana or "ー", in the engine
// BUNSHO_BROWSER names (Chromium by default, or Firefox): every prompt of
// every set as its sheet lays it out (each sheet shows all of its set's
// prompts, in their phrases, at the sheet's width), each line's first
// character found where the browser drew it (each character's box,
// Range.getClientRects, below the line before); and a worksheet of every
// set as the engine prints it (printing.mjs), its lines read back from the
// PDF with poppler.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { openDrill, openSet, pupil, useDrill } from './drill.mjs';
import { listedSets } from './harness.mjs';
import { printers, printWorksheet } from './printing.mjs';

const engine = process.env.BUNSHO_BROWSER || 'chromium';
const scratch = mkdtempSync(join(tmpdir(), 'bunsho-linebreak-'));
const printed = join(scratch, 'worksheet.pdf');
const printer = printers[engine];
const drill = useDrill({ browser: printer.browser(printed, 'a4') });

after(() => rmSync(scratch, { recursive: true, force: true }));

// What no line may begin with.
const noStart = /^[ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰ-ㇿー]/u;

// Each prompt that selector finds in the page, in its lines: the text of
// each line as the browser broke it.
function promptLines(page, selector) {
    return page.$$eval(selector, (prompts) =>
        prompts.map((prompt) => {
            const lines = [];
            let lineTop = null;
            const range = document.createRange();
            const walker = document.createTreeWalker(prompt, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                for (const [at, character] of [...node.data].entries()) {
                    const offset = [...node.data].slice(0, at).join('').length;
                    range.setStart(node, offset);
                    range.setEnd(node, offset + character.length);
                    const [box] = range.getClientRects();
                    if (!box || box.width === 0) {
                        continue;
                    }
                    if (lineTop === null || box.top > lineTop + box.height / 2) {
                        lines.push('');
                        lineTop = box.top;
                    }
                    lines[lines.length - 1] += character;
                }
            }
            return lines;
        }),
    );
}

function badStarts(prompts) {
    return prompts.flatMap((lines) =>
        lines.slice(1).some((line) => noStart.test(line)) ? [lines.join(' | ')] : [],
    );
}

test(`${engine}: no line of a sheet's prompt begins with a small kana or ー`, async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        let broken = 0;
        for (const set of await listedSets()) {
            await openSet(page, set, pupil.click);
            const prompts = await promptLines(page, `.window[data-set="${set}"] .phrased`);
            assert.equal(prompts.length, 10, `the prompts of sheet ${set}`);
            broken += prompts.filter((lines) => lines.length > 1).length;
            assert.deepEqual(badStarts(prompts), [], `sheet ${set}`);
        }
        // The check has lines to look at: some prompts take two or more.
        assert.ok(broken > 0, 'no prompt is broken into lines');
    } finally {
        await page.close();
    }
});

// The lines of a PDF's text as poppler finds them on its pages (pdftotext
// -bbox-layout: each line's words, a line a run of words along one
// baseline).
function pdfLines(path) {
    const result = spawnSync('pdftotext', ['-bbox-layout', '-enc', 'UTF-8', path, '-'], {
        encoding: 'utf8',
    });
    assert.equal(result.status, 0, result.stderr);
    const fromEntities = (text) =>
        text.replace(
            /&(amp|lt|gt|quot|apos);/gu,
            (_, name) => ({ amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" })[name],
        );
    return [...result.stdout.matchAll(/<line[^>]*>([\s\S]*?)<\/line>/gu)].map(([, line]) =>
        [...line.matchAll(/<word[^>]*>([\s\S]*?)<\/word>/gu)]
            .map(([, word]) => fromEntities(word))
            .join(''),
    );
}

// The worksheet's prompts as the engine printed them (every set, the
// most problems a worksheet has), read back from its PDF.
test(`${engine}: no line of a printed worksheet begins with a small kana or ー`, async () => {
    const { page } = await drill.browser.newPage();
    try {
        rmSync(printed, { force: true });
        await openDrill(page, drill.server.url);
        const sets = await listedSets();
        await printWorksheet(page, { sets, problems: 40, seed: 2027, paper: 'a4' });
        await printer.print(page, printed, { printedOn: 'a4' });
    } finally {
        await page.close();
    }
    const lines = pdfLines(printed);
    // Its prompts' lines are there: the first of every problem, "(n)…".
    assert.equal(lines.filter((line) => /^\(\d+\)/u.test(line)).length >= 40, true);
    assert.deepEqual(
        lines.filter((line) => noStart.test(line)),
        [],
    );
});
