// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet on paper in the engine BUNSHO_BROWSER names (Chromium by
// default, or Firefox), printed to PDF as each engine's own print does it,
// with what a user's print adds switched on: the browser's header and
// footer (the page's title and address, its page numbers and the date) and
// the page's backgrounds. Chromium prints through Page.printToPDF
// (displayHeaderFooter, printBackground); Firefox through the page's own
// window.print(), which its print settings send silently to its PDF
// printer, headers, footers and backgrounds as a user's settings have them.
// Read back with poppler's tools: the desktop's pages (bunsho-mondai
// --print of the same request), one sheet a page and the same words on
// each, nothing of the browser's drawn over them, the paper white; on A4,
// on B5, and on Letter where the browser insists on Letter whatever the
// page asks for.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openDrill, useDrill } from './drill.mjs';
import { startBrowser } from './harness.mjs';
import {
    pageCharacters,
    pdfInfo,
    pdfText,
    printers,
    printOnDesktop,
    printWorksheet,
} from './printing.mjs';

const engine = process.env.BUNSHO_BROWSER || 'chromium';
const program = process.env.BUNSHO_PROGRAM;
const scratch = mkdtempSync(join(tmpdir(), 'bunsho-paper-'));

// Millimetres of the papers, as pdfinfo's points round to them.
const papers = {
    a4: { width: 210, height: 297 },
    b5: { width: 182, height: 257 },
    letter: { width: 216, height: 279 },
};

const printer = printers[engine];

// A browser for each paper the browser prints on.
const browsers = {};
const drill = useDrill({ browser: false });

before(() => {
    assert.ok(program, 'BUNSHO_PROGRAM names the desktop program');
    assert.ok(printer, `no printing known for ${engine}`);
});

after(async () => {
    for (const browser of Object.values(browsers)) {
        await browser.close();
    }
    rmSync(scratch, { recursive: true, force: true });
});

async function browserFor(paper) {
    const output = join(scratch, `${engine}-${paper}.pdf`);
    browsers[paper] ??= await startBrowser(printer.browser(output, paper));
    return { browser: browsers[paper], output };
}

// The pages' number and the first page's size in millimetres.
function pages(path) {
    const info = pdfInfo(path);
    const [, width, height] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(info);
    const mm = (points) => Math.round((Number(points) * 25.4) / 72);
    return {
        count: Number(/^Pages:\s+(\d+)/m.exec(info)[1]),
        size: { width: mm(width), height: mm(height) },
    };
}

// The darkest grey of every page's four corners (squares of 4 mm, where
// neither the sheet's margins nor a browser's header has ink), 255 for
// white: the pages drawn in grey at 25 dots an inch, about one a
// millimetre (pdftoppm).
function cornerGreys(path) {
    const prefix = join(scratch, 'corners');
    const result = spawnSync('pdftoppm', ['-r', '25', '-gray', path, prefix]);
    assert.equal(result.status, 0, String(result.stderr));
    const greys = [];
    for (let number = 1; ; ++number) {
        const candidates = [1, 2, 3].map(
            (digits) => `${prefix}-${String(number).padStart(digits, '0')}.pgm`,
        );
        const file = candidates.find((candidate) => existsSync(candidate));
        if (!file) {
            break;
        }
        const bytes = readFileSync(file);
        rmSync(file);
        // A binary PGM: "P5 width height 255" then a byte a dot.
        const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(
            bytes.subarray(0, 40).toString('latin1'),
        );
        const [, width, height] = header.map(Number);
        const data = bytes.subarray(header[0].length);
        const side = 4;
        let darkest = 255;
        for (const [left, top] of [
            [0, 0],
            [width - side, 0],
            [0, height - side],
            [width - side, height - side],
        ]) {
            for (let y = top; y < top + side; ++y) {
                for (let x = left; x < left + side; ++x) {
                    darkest = Math.min(darkest, data[y * width + x]);
                }
            }
        }
        greys.push(darkest);
    }
    return greys;
}

// What a teacher asks for, and on what paper the browser prints it.
const sheets = [
    { sets: [1], problems: 10, seed: 12345, pupils: 1, paper: 'a4', perPage: 3 },
    // Firefox: through WebDriver BiDi's print as well as its own.
    { sets: [1, 3], problems: 7, seed: 4242, pupils: 1, paper: 'a4', perPage: 3, bidi: true },
    { sets: [1, 2], problems: 6, seed: 90000, pupils: 3, paper: 'b5', perPage: 4 },
    { sets: [3], problems: 12, seed: 31, pupils: 1, paper: 'a4', perPage: 6, printedOn: 'letter' },
    {
        sets: [2, 3],
        problems: 5,
        seed: 777,
        pupils: 1,
        paper: 'b5',
        perPage: 3,
        printedOn: 'letter',
    },
];

for (const sheet of sheets) {
    const printedOn = sheet.printedOn ?? sheet.paper;
    const name =
        `sets ${sheet.sets.join(',')}, ${sheet.problems} problems, 番号 ${sheet.seed}, ` +
        `${sheet.pupils} pupils, ${sheet.paper}, ${sheet.perPage} a page, printed on ${printedOn}`;
    test(`${engine}: ${name}: the desktop's pages, one sheet a page, white, nothing over them`, async () => {
        const desktop = join(scratch, `desktop-${sheet.seed}.pdf`);
        const printed = printOnDesktop(program, { ...sheet, answers: true }, desktop);
        assert.equal(printed.status, 0, printed.stderr);

        // Firefox's own print on the paper of the case; its BiDi print with
        // the paper the page asks for.
        const firefoxPaper = sheet.bidi ? 'asked' : printedOn;
        const { browser, output } = await browserFor(engine === 'firefox' ? firefoxPaper : 'any');
        rmSync(output, { force: true });
        const { page } = await browser.newPage();
        try {
            await openDrill(page, drill.server.url);
            await printWorksheet(page, sheet);
            await printer.print(page, output, { printedOn, bidi: sheet.bidi });
        } finally {
            await page.close();
        }

        const web = pages(output);
        const fromDesktop = pages(desktop);
        assert.deepEqual(fromDesktop.size, papers[sheet.paper]);
        assert.deepEqual(web.size, papers[printedOn]);
        // One sheet a page: as many pages as the desktop's, each with its words.
        assert.equal(web.count, fromDesktop.count);
        const text = pdfText(output);
        assert.deepEqual(pageCharacters(text), pageCharacters(pdfText(desktop)));
        // No header nor footer of the browser's: not its address, not its
        // page numbers, nor the page's title.
        assert.doesNotMatch(text, /127\.0\.0\.1|http:|目次|文章問題1(?!\d)/u);
        // White paper: no page's grey, even with backgrounds printed.
        const greys = cornerGreys(output);
        assert.equal(greys.length, web.count);
        assert.ok(
            greys.every((grey) => grey >= 250),
            `the corners of the pages are grey: ${greys.join(' ')}`,
        );
    });
}
