// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet printed to PDF in either engine, as the tests of paper ask
// for it: the teacher's request filled into the page's プリント, and the
// print each engine makes of it. Chromium's is Page.printToPDF; Firefox's
// is the page's own window.print(), which its print settings send without
// asking to its PDF printer, into the test's file. And what the tests of
// paper read of a PDF's text, in every engine.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, statSync, writeFileSync } from 'node:fs';
import { contentsWindow, pupil, role } from './drill.mjs';

const mouse = pupil.click;

// The papers Firefox's PDF printer is set to, as its print settings name them.
const firefoxPapers = {
    a4: { id: 'iso_a4', width: '210', height: '297', unit: 1 },
    b5: { id: 'jis_b5', width: '182', height: '257', unit: 1 },
    letter: { id: 'na_letter', width: '8.5', height: '11', unit: 0 },
};

// Firefox's print settings of a user's Firefox whose PDF printer is the
// one it prints to without asking (the test's own file), on the paper
// named, whatever size the page asks for (as a printer's paper is), or
// with none named (paper 'asked') as Firefox has it,
// backgrounds printed, headers and footers as Firefox has them.
export function firefoxPrinting(output, paper) {
    const printer = 'print.printer_Mozilla_Save_to_PDF.';
    const sheet = firefoxPapers[paper];
    return {
        'print.always_print_silent': true,
        // Each print as the settings here have it, not as the last one left it.
        'print.save_print_settings': false,
        print_printer: 'Mozilla Save to PDF',
        [`${printer}print_to_file`]: true,
        [`${printer}print_to_filename`]: output,
        [`${printer}print_bgcolor`]: true,
        [`${printer}print_bgimages`]: true,
        [`${printer}print_headerleft`]: '&T',
        [`${printer}print_headerright`]: '&U',
        [`${printer}print_footerleft`]: '&PT',
        [`${printer}print_footerright`]: '&D',
        ...(sheet
            ? {
                  'print.save_as_pdf.use_page_rule_size_as_paper_size.enabled': false,
                  [`${printer}print_paper_id`]: sheet.id,
                  [`${printer}print_paper_width`]: sheet.width,
                  [`${printer}print_paper_height`]: sheet.height,
                  [`${printer}print_paper_size_unit`]: sheet.unit,
              }
            : {}),
    };
}

// Each engine's print to PDF of the page once its pages are laid out: the
// PDF's path. Chromium's is asked for; Firefox's is the page's own print.
export const printers = {
    chromium: {
        browser: () => ({ args: ['--disable-print-preview'] }),
        async print(page, output, { printedOn }) {
            const letter = printedOn === 'letter';
            const session = await page.createCDPSession();
            // Its header and footer where the page leaves them room: none
            // on the paper the page asks for. On other paper Chromium
            // centres the sheet, and draws them in the room left around
            // it, off the sheet.
            const { data } = await session.send('Page.printToPDF', {
                displayHeaderFooter: !letter,
                printBackground: true,
                ...(letter
                    ? { preferCSSPageSize: false, paperWidth: 8.5, paperHeight: 11 }
                    : { preferCSSPageSize: true }),
            });
            await session.detach();
            writeFileSync(output, Buffer.from(data, 'base64'));
        },
    },
    firefox: {
        browser: (output, paper) => ({
            engine: 'firefox',
            prefs: firefoxPrinting(output, paper),
        }),
        // The page's own print, silently to the PDF printer; with bidi, then
        // WebDriver BiDi's browsingContext.print (puppeteer's page.pdf()),
        // on the paper the page asks for.
        async print(page, output, { bidi }) {
            await pdfWritten(output);
            if (bidi) {
                const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
                writeFileSync(output, pdf);
            }
        },
    },
};

// Firefox's print to a file ended: a whole PDF that pdfinfo reads.
export async function pdfWritten(output) {
    const until = Date.now() + 30000;
    let size = -1;
    while (Date.now() < until) {
        if (existsSync(output)) {
            const now = statSync(output).size;
            if (now > 0 && now === size && pdfInfo(output, false)) {
                return;
            }
            size = now;
        }
        await new Promise((resolve) => setTimeout(resolve, 250));
    }
    throw new Error(`Firefox wrote no PDF at ${output}`);
}

export function pdfInfo(path, required = true) {
    const result = spawnSync('pdfinfo', ['-enc', 'UTF-8', path], { encoding: 'utf8' });
    if (required) {
        assert.equal(result.status, 0, result.stderr);
    }
    return result.status === 0 ? result.stdout : null;
}

export function pdfText(path) {
    const result = spawnSync('pdftotext', ['-raw', '-enc', 'UTF-8', path, '-'], {
        encoding: 'utf8',
    });
    assert.equal(result.status, 0, result.stderr);
    return result.stdout;
}

// Replaces what a number box holds, as a teacher does: select it all and type.
// The desktop program's PDF of a worksheet (sets, problems, seed, answers,
// and where given pupils, paper and perPage), written to output by its
// command line; the run's result, which the caller checks.
export function printOnDesktop(program, sheet, output) {
    const args = [
        '--print',
        sheet.sets.join(','),
        '--problems',
        String(sheet.problems),
        '--seed',
        String(sheet.seed),
    ];
    for (const [option, value] of [
        ['--class', sheet.pupils],
        ['--paper', sheet.paper],
        ['--per-page', sheet.perPage],
    ]) {
        if (value !== undefined) {
            args.push(option, String(value));
        }
    }
    args.push('--output', output);
    if (!sheet.answers) {
        args.push('--no-answers');
    }
    return spawnSync(program, args, { encoding: 'utf8' });
}

// text typed into the dialog's field of selector in place of what it held,
// as a teacher selects it all and types.
export async function typeInto(page, selector, text) {
    await mouse(page, selector);
    await pupil.chord(page, 'Control', 'KeyA');
    await page.keyboard.type(text);
}

// The worksheet a teacher asks for (sets, problems, seed, and optionally
// pupils, paper and perPage) filled into the open dialog of プリント by
// mouse and keyboard: each listed set's box checked as the sheet asks.
export async function fillWorksheetDialog(page, sheet) {
    const boxes = await page.$$eval('#WorksheetDialog fieldset input[type="checkbox"]', (found) =>
        found.map((box) => ({
            id: box.id,
            set: Number(box.value),
            checked: box.checked,
        })),
    );
    for (const box of boxes) {
        if (box.checked !== sheet.sets.includes(box.set)) {
            await mouse(page, `#${box.id}`);
        }
    }
    await typeInto(page, '#problems', String(sheet.problems));
    await mouse(page, `#perPage${sheet.perPage ?? 3}`);
    await mouse(page, sheet.paper === 'b5' ? '#paperB5' : '#paperA4');
    await typeInto(page, '#pupils', String(sheet.pupils ?? 1));
    await typeInto(page, '#seed', String(sheet.seed));
}

// The worksheet a teacher asks for (as fillWorksheetDialog takes it)
// asked for from 目次 by Ctrl+P and printed, its pages laid out in the
// page once this returns.
export async function printWorksheet(page, sheet) {
    await mouse(page, role('QuitButton'));
    await page.waitForSelector(contentsWindow, { visible: true });
    await pupil.chord(page, 'Control', 'KeyP');
    await page.waitForSelector('#WorksheetDialog', { visible: true });
    await fillWorksheetDialog(page, sheet);
    await mouse(page, '#print');
    await page.waitForSelector('#paper .paper-page');
    await page.evaluate(() => document.fonts.ready.then(() => undefined));
}

// The problems (number, prompt and listed values) and the answers (number,
// expression, answer) of a worksheet's text, blanks and line breaks left
// out, in the order they stand.
export function worksheetContents(text) {
    const flat = text.replace(/\s+/gu, '');
    // The answers begin with the first answer: "(1)式…".
    const first = flat.search(/\(1\)式/u);
    const answersAt = first >= 0 ? first : flat.length;
    const problems = [...flat.slice(0, answersAt).matchAll(/\((\d+)\)(.+?)式/gu)].map(
        ([, number, prompt]) => ({ number: Number(number), prompt }),
    );
    const answers = [
        ...flat
            .slice(answersAt)
            .matchAll(/\((\d+)\)式(.+?)答え(.+?)(?=\(\d+\)|番号|小4文章問題|$)/gu),
    ].map(([, number, expression, answer]) => ({ number: Number(number), expression, answer }));
    return { problems, answers };
}

// Each page's characters, blanks left out, sorted: the same words on the
// same page (title, 組, 番, なまえ, the date, 点数, 式, 答え, けいさん, the
// page's number and the footer's 番号, with its problems or answers)
// whatever the order the two papers set them in.
export function pageCharacters(text) {
    return text
        .split('\f')
        .filter((page) => page.trim())
        .map((page) => [...page.replace(/\s+/gu, '')].sort().join(''));
}
