// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// No line of a prompt begins with a small kana or "ー", in the engine
// BUNSHO_BROWSER names (Chromium by default, or Firefox): every prompt of
// every set as its sheet lays it out (each sheet shows all of its set's
// prompts, in their phrases, at the sheet's width), and the prompts of a
// worksheet of every set on paper (print media, its pages as the print
// lays them out; in Chromium only). Each line's first character is found where the browser
// drew it: each character's box (Range.getClientRects) below the line
// before.

import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { contentsWindow, openDrill, openSet, pupil, role, useDrill } from './drill.mjs';
import { listedSets } from './harness.mjs';

const engine = process.env.BUNSHO_BROWSER || 'chromium';
const scratch = mkdtempSync(join(tmpdir(), 'bunsho-linebreak-'));
// A print asked for by the page ends at once: Chromium's own print dialog
// is not there headless, and Firefox prints silently to a file.
const drill = useDrill({
    browser:
        engine === 'firefox'
            ? {
                  engine,
                  prefs: {
                      'print.always_print_silent': true,
                      print_printer: 'Mozilla Save to PDF',
                      'print.printer_Mozilla_Save_to_PDF.print_to_file': true,
                      'print.printer_Mozilla_Save_to_PDF.print_to_filename': join(
                          scratch,
                          'print.pdf',
                      ),
                  },
              }
            : { args: ['--disable-print-preview'] },
});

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

// The paper's layout is there to measure only in print media, which
// puppeteer emulates through Chromium's own protocol alone: Firefox's
// prompts on paper are not measured here (its sheets' are).
test(`${engine}: no line of a worksheet's prompt begins with a small kana or ー`, {
    skip: engine === 'firefox' && 'print media is not emulated over WebDriver BiDi',
}, async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        await pupil.click(page, role('QuitButton'));
        await page.waitForSelector(contentsWindow, { visible: true });
        await pupil.chord(page, 'Control', 'KeyP');
        await page.waitForSelector('#WorksheetDialog', { visible: true });
        for (const box of await page.$$('#WorksheetDialog fieldset input[type="checkbox"]')) {
            if (!(await box.evaluate((input) => input.checked))) {
                await box.click();
            }
        }
        await pupil.click(page, '#problems');
        await pupil.chord(page, 'Control', 'KeyA');
        await page.keyboard.type('40');
        await pupil.click(page, '#print');
        await page.waitForSelector('#paper .paper-page');
        await page.emulateMediaType('print');
        await page.evaluate(() => document.fonts.ready.then(() => undefined));
        const prompts = await promptLines(page, '#paper .phrased');
        assert.ok(prompts.length >= 40, `${prompts.length} prompts on paper`);
        assert.ok(prompts.filter((lines) => lines.length > 1).length >= 20);
        assert.deepEqual(badStarts(prompts), []);
    } finally {
        await page.close();
    }
});
