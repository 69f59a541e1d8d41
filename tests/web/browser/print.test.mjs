// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// プリント from the web edition: asked for from 目次's button プリント(P)…
// (tapped, clicked, or Alt+P), its context menu (a right click, a long
// press) or Ctrl+P, filled in as a teacher fills it, printed by Chromium
// to PDF (Page.printToPDF, as its print dialog saves one) and read back
// with pdftotext. The same sets, number of problems and 番号 give the same
// problems and answers as the desktop program's own PDF (bunsho-mondai
// --print), problem by problem and answer by answer, on as many pages,
// each page with the same words. The texts are read in the order they are
// drawn (pdftotext -raw), not by where they stand. While it prints, the
// document bears the print's title (the worksheet's title and number),
// which the PDF carries as its Title, and 目次's after. Every face of the
// PDF is the edition's own: Chromium runs with the system's Noto Sans CJK
// hidden (fontconfig), so that a character the edition's face lacked would
// come out in another face of the system, under that face's name. The
// dialog is the one the core describes, as the desktop's is.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
    centre,
    contentsWindow,
    openDrill,
    pupil,
    role,
    showContents,
    useDrill,
} from './drill.mjs';
import { listedSets } from './harness.mjs';
import {
    fillWorksheetDialog,
    pageCharacters,
    pdfInfo,
    pdfText,
    printOnDesktop,
    typeInto,
    worksheetContents,
} from './printing.mjs';

const program = process.env.BUNSHO_PROGRAM;
let scratch;

// The system's faces but Noto Sans CJK, which the edition's face is made
// from: a face of the PDF under its names is then the edition's.
const fontScratch = mkdtempSync(join(tmpdir(), 'bunsho-print-fonts-'));
const fontConfiguration = join(fontScratch, 'fonts.conf');
mkdirSync(join(fontScratch, 'cache'));
writeFileSync(
    fontConfiguration,
    `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*/NotoSansCJK-*</glob></rejectfont></selectfont>
  <cachedir>${join(fontScratch, 'cache')}</cachedir>
</fontconfig>
`,
);
const editionFaces = ['NotoSansCJKjp-Regular', 'NotoSansCJKjp-Bold'];

// Chromium's own print dialog is not there headless: a print asked for by
// the page then ends at once, as a print to a printer would.
const drill = useDrill({
    core: true,
    browser: { args: ['--disable-print-preview'], env: { FONTCONFIG_FILE: fontConfiguration } },
});

before(() => {
    assert.ok(program, 'BUNSHO_PROGRAM names the desktop program');
    scratch = mkdtempSync(join(tmpdir(), 'bunsho-print-'));
});

after(() => {
    if (scratch) {
        rmSync(scratch, { recursive: true, force: true });
    }
    rmSync(fontScratch, { recursive: true, force: true });
});

function pageCount(path) {
    return Number(/^Pages:\s+(\d+)/m.exec(pdfInfo(path))[1]);
}

function pdfTitle(path) {
    return /^Title:[ \t]*(.*)$/m.exec(pdfInfo(path))?.[1] ?? null;
}

// The faces a PDF sets its text in, as pdffonts lists its fonts: each
// one's name without its subset's tag, whether it is embedded, and its
// type. Chromium writes a face of CFF outlines as fonts of Type 3, which
// pdffonts names "[none]": their name is their descriptor's FontName, read
// from the font's object (Chromium writes its fonts' dictionaries plain).
function pdfFaces(path) {
    const result = spawnSync('pdffonts', [path], { encoding: 'utf8' });
    assert.equal(result.status, 0, result.stderr);
    const bytes = readFileSync(path, 'latin1');
    const object = (number) => {
        const start = bytes.search(new RegExp(`(?:^|\\s)${number} 0 obj\\b`));
        assert.ok(start >= 0, `no object ${number} in ${path}`);
        return bytes.slice(start, bytes.indexOf('endobj', start));
    };
    return result.stdout
        .split('\n')
        .slice(2)
        .filter((line) => line.trim())
        .map((line) => {
            const columns = line.trim().split(/\s+/);
            // name, type (of one or two words), encoding, emb, sub, uni, object, generation
            let name = columns[0];
            if (name === '[none]') {
                const font = object(Number(columns.at(-2)));
                const descriptor = /\/FontDescriptor (\d+) 0 R/.exec(font)?.[1];
                name = descriptor
                    ? (/\/FontName \/([^\s/<>[\]()]+)/.exec(object(Number(descriptor)))?.[1] ??
                      name)
                    : name;
            }
            return {
                name: name.replace(/^[A-Z]{6}\+/, ''),
                type: columns.slice(1, -6).join(' '),
                embedded: columns.at(-5) === 'yes',
            };
        });
}

// Every face of the PDF is one of the edition's, embedded.
function assertEditionFaces(path) {
    const faces = pdfFaces(path);
    assert.ok(faces.length > 0, `no fonts in ${path}`);
    for (const face of faces) {
        assert.ok(
            editionFaces.includes(face.name),
            `${path}: a face not the edition's: ${JSON.stringify(face)}`,
        );
        assert.ok(face.embedded, JSON.stringify(face));
    }
}

// The first page's size in millimetres, as pdfinfo reads it.
function pageSize(path) {
    const result = spawnSync('pdfinfo', [path], { encoding: 'utf8' });
    assert.equal(result.status, 0, result.stderr);
    const [, width, height] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(result.stdout);
    const mm = (points) => Math.round((Number(points) * 25.4) / 72);
    return { width: mm(width), height: mm(height) };
}

const mouse = pupil.click;

// What the teacher does to ask for a worksheet, each way in.
const ways = {
    'a right click': async (page) => {
        const { x, y } = await centre(page, contentsWindow);
        await page.mouse.click(x, y + 5, { button: 'right' });
        await mouse(page, '.context-menu-item');
    },
    'a long press': async (page) => {
        const { x, y } = await centre(page, contentsWindow);
        await page.touchscreen.touchStart(x, y + 5);
        await page.waitForSelector('.context-menu-item', { visible: true, timeout: 5000 });
        await page.touchscreen.touchEnd();
        const item = await centre(page, '.context-menu-item');
        await page.touchscreen.tap(item.x, item.y);
    },
    'Ctrl+P': (page) => pupil.chord(page, 'Control', 'KeyP'),
    // The button that 目次's table places, as a finger and a mouse press it.
    'the button, tapped': (page) => pupil.tap(page, role('PrintButton')),
    'the button, clicked': (page) => pupil.click(page, role('PrintButton')),
    // Its key, with the browser's modifier for access keys.
    'Alt+P': (page) => altWith(page, 'p'),
};

// Alt held with a letter's key, as the platform's keyboard delivers it to
// Chromium: the key down, then its character, which carries the letter,
// by which the browser finds an access key (puppeteer's own keyboard
// sends no character while Alt is held).
async function altWith(page, letter) {
    const session = await page.createCDPSession();
    const key = {
        modifiers: 1, // Alt
        key: letter,
        code: `Key${letter.toUpperCase()}`,
        windowsVirtualKeyCode: letter.toUpperCase().charCodeAt(0),
    };
    await page.keyboard.down('Alt');
    await session.send('Input.dispatchKeyEvent', {
        type: 'rawKeyDown',
        ...key,
        unmodifiedText: letter,
    });
    await session.send('Input.dispatchKeyEvent', {
        type: 'char',
        ...key,
        text: letter,
        unmodifiedText: letter,
    });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
    await page.keyboard.up('Alt');
    await session.detach();
}

// What the page's dialog shows of each field of the core's description,
// found by the objectNames the description gives, in the description's
// shape; the number that opens as a new one read as it stands.
function shownDialog(form) {
    const dialog = document.getElementById(form.objectName);
    const byId = (id) => dialog.querySelector(`#${id}`);
    const words = (element) => element?.textContent ?? null;
    const named = (part) =>
        part ? { objectName: byId(part.objectName)?.id, text: words(byId(part.objectName)) } : null;
    return {
        objectName: dialog.id,
        title: words(document.getElementById(dialog.getAttribute('aria-labelledby'))),
        fields: form.fields.map((field) => {
            if (field.kind === 'choices') {
                const boxes = field.choices.map((choice) => byId(choice.objectName));
                return {
                    label: words(boxes[0].closest('fieldset').querySelector('legend')),
                    choices: boxes.map((box) => ({
                        objectName: box.id,
                        text: words(box.closest('label')),
                        value: Number(box.value),
                        checked: box.checked,
                    })),
                };
            }
            const control = byId(field.objectName);
            if (field.kind === 'oneOf') {
                const buttons = field.options.map((option) => byId(option.objectName));
                return {
                    label: words(document.getElementById(control.getAttribute('aria-labelledby'))),
                    role: control.getAttribute('role'),
                    options: buttons.map((button) => ({
                        objectName: button.id,
                        text: words(button.closest('label')),
                        checked: button.checked,
                        type: button.type,
                        group: button.name,
                    })),
                };
            }
            if (field.kind === 'check') {
                return {
                    objectName: control.id,
                    label: words(control.closest('label')),
                    checked: control.checked,
                };
            }
            return {
                objectName: control.id,
                label: words(dialog.querySelector(`label[for="${control.id}"]`)),
                minimum: Number(control.min),
                maximum: Number(control.max),
                initial: field.initial === null ? null : Number(control.value),
                renew: named(field.renew),
                note: named(field.note),
            };
        }),
        accept: named(form.accept),
        reject: named(form.reject),
        // Every named thing of the dialog, from the top.
        order: [...dialog.querySelectorAll('[id]')].map((element) => element.id),
        seed: Number(dialog.querySelector('#seed').value),
    };
}

test("the page's プリント is the dialog the core describes, asked for by the words of 目次's table", async () => {
    const form = drill.core.worksheetForm();
    const [item] = drill.core.contentsLayout().menu;
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        await showContents(page, mouse);
        const { x, y } = await centre(page, contentsWindow);
        await page.mouse.click(x, y + 5, { button: 'right' });
        await page.waitForSelector('.context-menu-item', { visible: true });
        assert.equal(
            await page.$eval('.context-menu-item', (entry) => entry.textContent),
            item.text,
        );
        await page.keyboard.press('Escape');
        await page.waitForSelector('.context-menu-item', { hidden: true });
        // The menu's item by its key.
        await page.mouse.click(x, y + 5, { button: 'right' });
        await page.waitForSelector('.context-menu-item', { visible: true });
        await page.keyboard.press(item.accessKey.toLowerCase());
        await page.waitForSelector(`#${form.objectName}`, { visible: true });

        const shown = await page.evaluate(shownDialog, form);
        const described = {
            objectName: form.objectName,
            title: form.title,
            fields: form.fields.map((field) => {
                if (field.kind === 'choices') {
                    return { label: field.label, choices: field.choices };
                }
                if (field.kind === 'check') {
                    return {
                        objectName: field.objectName,
                        label: field.label,
                        checked: field.checked,
                    };
                }
                if (field.kind === 'oneOf') {
                    return {
                        label: field.label,
                        role: 'radiogroup',
                        options: field.options.map((option) => ({
                            objectName: option.objectName,
                            text: option.text,
                            checked: option.checked,
                            type: 'radio',
                            group: field.objectName,
                        })),
                    };
                }
                return {
                    objectName: field.objectName,
                    label: field.label,
                    minimum: field.minimum,
                    maximum: field.maximum,
                    initial: field.initial,
                    renew: field.renew,
                    note: field.note,
                };
            }),
            accept: form.accept,
            reject: form.reject,
            order: [
                'worksheet-dialog-title',
                ...form.fields.flatMap((field) => [
                    ...(field.choices ?? []).map((choice) => choice.objectName),
                    ...(field.kind === 'oneOf' ? [`${field.objectName}-label`] : []),
                    ...(field.objectName ? [field.objectName] : []),
                    ...(field.options ?? []).map((option) => option.objectName),
                    ...(field.renew ? [field.renew.objectName] : []),
                    ...(field.note ? [field.note.objectName] : []),
                ]),
                form.accept.objectName,
                form.reject.objectName,
            ],
            seed: shown.seed,
        };
        assert.deepEqual(shown, described);
        const seed = form.fields.find((field) => field.field === 'seed');
        assert.ok(
            Number.isInteger(shown.seed) &&
                shown.seed >= seed.minimum &&
                shown.seed <= seed.maximum,
        );

        // A print needs as many sets checked as the description says.
        const sets = form.fields.find((field) => field.kind === 'choices');
        for (const choice of sets.choices.filter((each) => each.checked)) {
            await mouse(page, `#${choice.objectName}`);
        }
        assert.equal(
            await page.$eval(`#${form.accept.objectName}`, (button) => button.disabled),
            sets.leastChecked > 0,
        );
        await mouse(page, `#${sets.choices.at(-1).objectName}`);
        assert.equal(
            await page.$eval(`#${form.accept.objectName}`, (button) => button.disabled),
            false,
        );
        // A class's numbers run on from the first: the largest first
        // number is less by the pupils after the first.
        const pupils = form.fields.find((field) => field.field === 'pupils');
        await typeInto(page, `#${pupils.objectName}`, '35');
        assert.equal(await page.$eval('#seed', (box) => Number(box.max)), seed.maximum - 34);
        await typeInto(page, `#${pupils.objectName}`, '1');
        assert.equal(await page.$eval('#seed', (box) => Number(box.max)), seed.maximum);
        await mouse(page, `#${form.reject.objectName}`);
        await page.waitForSelector(`#${form.objectName}`, { hidden: true });
    } finally {
        await page.close();
    }
});

const sheets = [
    { way: 'a right click', sets: [1], problems: 10, seed: 12345, answers: true },
    { way: 'a long press', sets: [1, 3], problems: 7, seed: 4242, answers: true },
    { way: 'Ctrl+P', sets: await listedSets(), problems: 40, seed: 0, answers: true },
    { way: 'Ctrl+P', sets: [2], problems: 4, seed: 2147483647, answers: false },
    { way: 'the button, tapped', sets: [3], problems: 2, seed: 1234, answers: true },
    { way: 'the button, clicked', sets: [1, 2], problems: 3, seed: 98765, answers: false },
    { way: 'Alt+P', sets: [2, 3], problems: 5, seed: 1, answers: true },
    // A class set, on B5, four a page: its sheets and its one key.
    {
        way: 'a right click',
        sets: [1, 2],
        problems: 10,
        seed: 90000,
        answers: true,
        pupils: 35,
        paper: 'b5',
        perPage: 4,
    },
    { way: 'Ctrl+P', sets: [3], problems: 12, seed: 31, answers: false, perPage: 6 },
];

for (const sheet of sheets) {
    const pupils = sheet.pupils ?? 1;
    const paper = sheet.paper ?? 'a4';
    const perPage = sheet.perPage ?? 3;
    const name =
        `sets ${sheet.sets.join(',')}, ${sheet.problems} problems, 番号 ${sheet.seed}` +
        `${pupils > 1 ? `, ${pupils} pupils` : ''}, ${paper}, ${perPage} a page`;
    test(`${name}, by ${sheet.way}: the desktop's pages, problems and answers`, async () => {
        const desktop = join(scratch, `desktop-${sheet.seed}.pdf`);
        const printed = printOnDesktop(
            program,
            { ...sheet, pupils, paper, perPage, answers: Boolean(sheet.answers) },
            desktop,
        );
        assert.equal(printed.status, 0, printed.stderr);

        const { page } = await drill.browser.newPage();
        try {
            await openDrill(page, drill.server.url);
            await showContents(page, mouse);
            await ways[sheet.way](page);
            await page.waitForSelector('#WorksheetDialog', { visible: true });
            await fillWorksheetDialog(page, { ...sheet, pupils, paper, perPage });
            if (!sheet.answers) {
                await mouse(page, '#answers');
            }
            // The document's title at each print's start and end, as an
            // observer of the page's own print events sees it.
            await page.evaluate(() => {
                window.seenTitles = [];
                for (const type of ['beforeprint', 'afterprint']) {
                    addEventListener(type, () => window.seenTitles.push([type, document.title]));
                }
            });
            await mouse(page, '#print');
            await page.waitForSelector('#paper .paper-page');
            // The page's own print (window.print) has come and gone.
            await page.waitForFunction(() => window.seenTitles.length >= 2);
            const printTitle = drill.core.composeWorksheet({
                sets: sheet.sets,
                problems: sheet.problems,
                seed: sheet.seed,
                pupils,
                paper,
                perPage,
            }).printTitle;
            // The title and the number, a class's first to last.
            const numbers =
                pupils > 1 ? `${sheet.seed}〜${sheet.seed + pupils - 1}` : String(sheet.seed);
            assert.match(printTitle, new RegExp(`^小4文章問題[①-⑩]+ ${numbers}$`, 'u'));
            assert.equal(pdfTitle(desktop), printTitle);
            assert.deepEqual(await page.evaluate(() => window.seenTitles[0]), [
                'beforeprint',
                printTitle,
            ]);
            assert.equal(await page.title(), '目次');
            await page.evaluate(() => document.fonts.ready);
            // The browser's own print of the pages (its menu's, as a PDF).
            const session = await page.createCDPSession();
            const { data } = await session.send('Page.printToPDF', { preferCSSPageSize: true });
            await session.detach();
            const web = join(scratch, `web-${sheet.seed}.pdf`);
            writeFileSync(web, Buffer.from(data, 'base64'));
            assert.equal(pdfTitle(web), printTitle);
            assert.equal(await page.title(), '目次');
            assert.deepEqual(await page.evaluate(() => window.seenTitles.map(([type]) => type)), [
                'beforeprint',
                'afterprint',
                'beforeprint',
                'afterprint',
            ]);
            assertEditionFaces(web);

            // The paper chosen: A4 is 210 × 297 mm, JIS B5 182 × 257.
            const size = paper === 'b5' ? { width: 182, height: 257 } : { width: 210, height: 297 };
            assert.deepEqual(pageSize(web), size);
            assert.deepEqual(pageSize(desktop), size);
            assert.equal(pageCount(web), pageCount(desktop));
            if (pupils === 1) {
                const fromDesktop = worksheetContents(pdfText(desktop));
                const fromWeb = worksheetContents(pdfText(web));
                assert.equal(fromDesktop.problems.length, sheet.problems);
                assert.equal(fromDesktop.answers.length, sheet.answers ? sheet.problems : 0);
                assert.deepEqual(fromWeb.problems, fromDesktop.problems);
                assert.deepEqual(fromWeb.answers, fromDesktop.answers);
            } else {
                // Each pupil's sheet under its own number, then the key.
                const text = pdfText(web);
                for (let k = 0; k < pupils; k++) {
                    assert.match(text, new RegExp(`番号\\s*${sheet.seed + k}(?!\\d)`));
                    assert.match(
                        text,
                        new RegExp(`${k + 1}番\\s*番号\\s*${sheet.seed + k}(?!\\d)`),
                    );
                }
                assert.match(text, new RegExp(`番号\\s*${sheet.seed}〜${sheet.seed + pupils - 1}`));
            }
            assert.deepEqual(pageCharacters(pdfText(web)), pageCharacters(pdfText(desktop)));
            // The sheet's 番号 at the foot of its pages.
            assert.match(pdfText(web), new RegExp(`番号\\s*${sheet.seed}(?!\\d)`));
        } finally {
            await page.close();
        }
    });
}

// The check of the faces finds a face of the system: a character that the
// edition's face lacks, drawn in the page's face, comes out in another.
test("a character the edition's face lacks prints in a face of the system, which the check tells", async () => {
    const { page } = await drill.browser.newPage();
    try {
        await openDrill(page, drill.server.url);
        await page.evaluate(() => {
            const probe = document.createElement('p');
            probe.textContent = '\u9F8D';
            probe.style.fontFamily = 'var(--drill-face)';
            document.body.replaceChildren(probe);
        });
        await page.evaluate(() => document.fonts.ready);
        const session = await page.createCDPSession();
        const { data } = await session.send('Page.printToPDF', {});
        await session.detach();
        const probe = join(scratch, 'probe.pdf');
        writeFileSync(probe, Buffer.from(data, 'base64'));
        const faces = pdfFaces(probe);
        assert.ok(
            faces.some((face) => face.embedded && !editionFaces.includes(face.name)),
            JSON.stringify(faces),
        );
        assert.throws(() => assertEditionFaces(probe), /a face not the edition's/);
    } finally {
        await page.close();
    }
});
