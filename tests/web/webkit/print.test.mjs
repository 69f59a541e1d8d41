// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// プリント in WebKit: 目次's button プリント(P)… clicked, the dialog filled in
// by mouse and keys as a teacher fills it, and the page's own print
// laid out for paper and printed by WebKit's print operation to a PDF file,
// on A4 as a teacher picks it in the print dialog. WebKitWebDriver has no
// print command, WebKit ignores window.print() under automation, and
// MiniBrowser's dialog cannot be pressed from a test: the browser here is a
// small one of the test's own (print_browser.py, on WebKitGTK through
// python3-gi), which WebKit's automation drives as it drives the
// MiniBrowser and which prints its page as its print menu would. The PDF is
// read back with pdftotext and compared with the desktop program's PDF of
// the same sets, count and 番号, problem by problem and answer by answer.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, test } from 'node:test';
import { pdfText, printOnDesktop, worksheetContents } from '../browser/printing.mjs';
import {
    keyboard,
    mouse,
    openDrill,
    role,
    showContents,
    shown,
    useWebKit,
    waitFor,
} from './webkit.mjs';

const program = process.env.BUNSHO_PROGRAM;
const folder = mkdtempSync(join(tmpdir(), 'bunsho-webkit-print-'));
process.env.BUNSHO_PRINT_FOLDER = folder;
process.env.BUNSHO_PRINT_PAPER = 'iso_a4';
const here = dirname(fileURLToPath(import.meta.url));

const webkit = useWebKit({
    browser: { binary: join(here, 'print_browser.py'), browserName: 'bunsho-print-browser' },
});
after(() => rmSync(folder, { recursive: true, force: true }));

// A PDF's count of pages and the size of its first, as pdfinfo reads them.
function pdfPages(path) {
    const result = spawnSync('pdfinfo', [path], { encoding: 'utf8' });
    assert.equal(result.status, 0, result.stderr);
    return {
        count: Number(/^Pages:\s+(\d+)/m.exec(result.stdout)[1]),
        size: /^Page size:\s+([\d.]+ x [\d.]+) pts/m.exec(result.stdout)[1],
    };
}

// What a teacher does to a number box: select it all and type.
async function typeInto(driver, selector, text) {
    await mouse.click(driver, selector);
    await keyboard.chord(driver, 'a');
    await keyboard.type(driver, text);
}

// The names of the files the browser has finished printing.
function printedFiles() {
    const list = join(folder, 'printed');
    return existsSync(list) ? readFileSync(list, 'utf8').split('\n').filter(Boolean) : [];
}

const sheets = [
    { sets: [1], problems: 10, seed: 12345, answers: true },
    { sets: [2, 3], problems: 5, seed: 1, answers: false },
];

for (const sheet of sheets) {
    const name = `sets ${sheet.sets.join(',')}, ${sheet.problems} problems, 番号 ${sheet.seed}`;
    test(`${name}: WebKit prints the desktop's problems and answers`, async () => {
        assert.ok(program, 'BUNSHO_PROGRAM names the desktop program');
        const { driver, server } = webkit;
        const desktop = join(folder, `desktop-${sheet.seed}.pdf`);
        const printed = printOnDesktop(program, sheet, desktop);
        assert.equal(printed.status, 0, printed.stderr);

        await openDrill(driver, server.url);
        await showContents(driver);
        await mouse.click(driver, role('PrintButton'));
        await shown(driver, '#WorksheetDialog');
        const boxes = await driver.executeScript(
            `return [...document.querySelectorAll('#WorksheetDialog fieldset input[type="checkbox"]')]
                 .map((box) => ({ id: box.id, set: Number(box.value), checked: box.checked }));`,
        );
        for (const box of boxes) {
            if (box.checked !== sheet.sets.includes(box.set)) {
                await mouse.click(driver, `#${box.id}`);
            }
        }
        await typeInto(driver, '#problems', String(sheet.problems));
        await typeInto(driver, '#seed', String(sheet.seed));
        const answersChecked = await driver.executeScript(
            "return document.getElementById('answers').checked",
        );
        if (answersChecked !== sheet.answers) {
            await mouse.click(driver, '#answers');
        }
        await mouse.click(driver, '#print');
        // The page's worksheet, laid out for paper; then its print, as the
        // browser's menu prints it (the page's own window.print() does
        // nothing under automation).
        await waitFor(
            driver,
            () => document.querySelectorAll('#paper .paper-page').length > 0,
            [],
            {
                what: 'the worksheet',
            },
        );
        await driver.executeAsyncScript('document.fonts.ready.then(() => arguments[0]())');
        const before = printedFiles().length;
        writeFileSync(join(folder, 'request'), '');
        const deadline = Date.now() + 60000;
        while (printedFiles().length === before) {
            if (existsSync(join(folder, 'failed'))) {
                assert.fail(readFileSync(join(folder, 'failed'), 'utf8'));
            }
            assert.ok(Date.now() < deadline, 'WebKit printed nothing');
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        const web = join(folder, printedFiles().at(-1));

        const fromDesktop = worksheetContents(pdfText(desktop));
        const fromWeb = worksheetContents(pdfText(web));
        assert.equal(fromDesktop.problems.length, sheet.problems);
        assert.equal(fromDesktop.answers.length, sheet.answers ? sheet.problems : 0);
        assert.deepEqual(fromWeb.problems, fromDesktop.problems);
        assert.deepEqual(fromWeb.answers, fromDesktop.answers);
        assert.match(pdfText(web), new RegExp(`番号\\s*${sheet.seed}(?!\\d)`));
        // As many pages, each of A4 (595 × 842 points).
        assert.deepEqual(pdfPages(web), pdfPages(desktop));
        assert.equal(pdfPages(web).size, '595 x 842');
    });
}
