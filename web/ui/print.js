// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// プリント: a worksheet of problems for paper, composed and paged by the
// core (the same sets, number of problems and 番号 give the same problems,
// answers, pages and words as the desktop's), laid out as A4 pages and
// printed through the browser's own print dialog, which also saves a PDF.

// Asks what to print: the dialog of the desktop's プリント, drawn from the
// core's description of it (core.worksheetForm()): its words, names,
// ranges and first values are the core's.
export function askForWorksheet(core, { printed }) {
    const form = core.worksheetForm();
    const dialog = document.createElement('dialog');
    dialog.className = 'worksheet-dialog';
    dialog.id = form.objectName;
    dialog.setAttribute('aria-labelledby', 'worksheet-dialog-title');

    const title = element('h2', 'worksheet-dialog-title', form.title);
    title.id = 'worksheet-dialog-title';
    const body = document.createElement('form');
    body.method = 'dialog';

    const print = element('button', 'button default', form.accept.text);
    print.type = 'submit';
    print.id = form.accept.objectName;
    const cancel = element('button', 'button', form.reject.text);
    cancel.type = 'button';
    cancel.id = form.reject.objectName;
    cancel.addEventListener('click', () => dialog.close());
    const buttons = element('div', 'buttons', '');
    buttons.append(print, cancel);

    // Each field as its kind draws it, down a grid of three columns; what
    // each holds goes into the request under its field's name.
    const grid = element('div', 'form-grid', '');
    const values = {};
    const checks = [];
    let firstBox = null;
    for (const field of form.fields) {
        if (field.kind === 'choices') {
            const sets = document.createElement('fieldset');
            sets.append(element('legend', '', field.label));
            const boxes = field.choices.map((choice) => {
                const box = document.createElement('input');
                box.type = 'checkbox';
                box.id = choice.objectName;
                box.value = String(choice.value);
                box.checked = choice.checked;
                const label = element('label', 'check', '');
                label.append(box, document.createTextNode(choice.text));
                sets.append(label);
                return box;
            });
            firstBox ??= boxes[0];
            checks.push(() => boxes.filter((box) => box.checked).length >= field.leastChecked);
            for (const box of boxes) {
                box.addEventListener('change', () => updatePrint());
            }
            values[field.field] = () => boxes.filter((box) => box.checked).map((box) => Number(box.value));
            grid.append(sets);
        } else if (field.kind === 'whole') {
            const number = document.createElement('input');
            number.type = 'number';
            number.id = field.objectName;
            number.min = String(field.minimum);
            number.max = String(field.maximum);
            number.value = String(field.initial ?? core.newWorksheetSeed());
            number.required = true;
            const label = element('label', 'row', field.label);
            label.htmlFor = field.objectName;
            let beside = element('span', '', '');
            if (field.renew) {
                beside = element('button', 'button', field.renew.text);
                beside.type = 'button';
                beside.id = field.renew.objectName;
                beside.addEventListener('click', () => {
                    number.value = String(core.newWorksheetSeed());
                });
            }
            grid.append(label, number, beside);
            if (field.note) {
                const note = element('p', 'note', field.note.text);
                note.id = field.note.objectName;
                grid.append(note);
            }
            values[field.field] = () => Number(number.value);
        } else if (field.kind === 'check') {
            const box = document.createElement('input');
            box.type = 'checkbox';
            box.id = field.objectName;
            box.checked = field.checked;
            const label = element('label', 'check', '');
            label.append(box, document.createTextNode(field.label));
            grid.append(label);
            values[field.field] = () => box.checked;
        }
    }
    const updatePrint = () => {
        print.disabled = !checks.every((check) => check());
    };
    updatePrint();

    body.append(title, grid, buttons);
    dialog.append(body);
    body.addEventListener('submit', (event) => {
        event.preventDefault();
        if (!body.reportValidity()) {
            return;
        }
        const request = Object.fromEntries(Object.entries(values).map(([name, value]) => [name, value()]));
        dialog.close();
        printWorksheet(core.composeWorksheet(request), request.answers);
        printed?.();
    });
    dialog.addEventListener('close', () => dialog.remove());
    document.body.append(dialog);
    dialog.showModal();
    firstBox?.focus();
    return dialog;
}

function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) {
        made.className = className;
    }
    if (text) {
        made.textContent = text;
    }
    return made;
}

// Text that wraps anywhere but inside its runs (the core's: a number with
// its unit, a unit in full-width letters).
function wrappedText(className, runs) {
    const block = element('div', className, '');
    for (const run of runs) {
        block.append(run.length > 1 ? element('span', 'whole', run) : document.createTextNode(run));
    }
    return block;
}

function page(worksheet, heading, pageNumber) {
    const sheet = element('section', 'paper-page', '');
    sheet.append(element('h1', 'paper-title', heading), element('div', 'paper-body', ''));
    const footer = element('footer', 'paper-footer', '');
    footer.append(
        element('span', 'paper-seed', worksheet.footer),
        element('span', 'paper-page-number', pageNumber),
    );
    sheet.append(footer);
    return sheet;
}

// 組, 番, なまえ and the date: the lines stand before 組, 番, 月 and 日,
// and after なまえ.
function nameRow(words) {
    const row = element('div', 'paper-name-row', '');
    const lines = ['short', 'short', 'long', 'short', 'short'];
    words.nameRow.forEach((word, k) => {
        const line = element('span', `paper-line ${lines[k]}`, '');
        const text = element('span', 'paper-word', word);
        row.append(...(k === 2 ? [text, line] : [line, text]));
    });
    return row;
}

// けいさん: a square of 64 mm ruled faintly in squares of 8 mm, drawn as
// lines (a print leaves out backgrounds unless it is told otherwise).
const WorkSquares = 8;

function squares() {
    const square = element('div', 'paper-squares', '');
    for (let k = 1; k < WorkSquares; ++k) {
        const across = element('span', 'paper-rule across', '');
        across.style.top = `${(k * 100) / WorkSquares}%`;
        const down = element('span', 'paper-rule down', '');
        down.style.left = `${(k * 100) / WorkSquares}%`;
        square.append(across, down);
    }
    return square;
}

function problemBlock(problem, words) {
    const block = element('div', 'paper-problem', '');
    const left = element('div', 'paper-problem-text', '');
    left.append(element('span', 'paper-problem-number', problem.numberText));
    left.append(wrappedText('paper-prompt', problem.promptRuns));
    if (problem.listedSlots.length > 0) {
        left.append(wrappedText('paper-listed', problem.listedRuns));
    }
    const expression = element('div', 'paper-box-row expression', '');
    expression.append(
        element('span', 'paper-word', words.expression),
        element('span', 'paper-box', ''),
    );
    const answer = element('div', 'paper-box-row answer', '');
    answer.append(element('span', 'paper-word', words.answer), element('span', 'paper-box', ''));
    const work = element('div', 'paper-work', '');
    work.append(element('span', 'paper-word', words.working), squares());
    block.append(left, expression, answer, work);
    return block;
}

function answerBlock(problem) {
    const row = element('div', 'paper-answer', '');
    row.append(
        element('span', 'paper-problem-number', problem.numberText),
        element('span', 'paper-answer-expression', problem.answerExpression),
        element('span', 'paper-answer-answer', problem.answerAnswer),
    );
    return row;
}

// The worksheet's pages as the core pages it: its problems, with 組, 番,
// なまえ and the date on each page and the score on the first; then, if
// asked, its answers.
export function worksheetPages(worksheet, withAnswers) {
    const pages = [];
    for (const paged of worksheet.pages) {
        const answers = paged.kind === 'answers';
        if (answers && !withAnswers) {
            continue;
        }
        const sheet = page(worksheet, paged.heading, paged.pageNumber);
        const body = sheet.querySelector('.paper-body');
        const problems = worksheet.problems.slice(paged.first, paged.first + paged.count);
        if (answers) {
            sheet.classList.add('answers');
            body.append(...problems.map(answerBlock));
        } else {
            sheet.classList.add('problems');
            sheet.querySelector('.paper-title').after(nameRow(worksheet.words));
            if (paged.number === 1) {
                const score = element('div', 'paper-score', '');
                score.append(
                    element('span', 'paper-word', worksheet.words.score),
                    element('span', 'paper-score-out-of', worksheet.score),
                );
                sheet.append(score);
            }
            body.append(...problems.map((problem) => problemBlock(problem, worksheet.words)));
        }
        pages.push(sheet);
    }
    return pages;
}

// The pages put where only a print shows them, then the browser's print
// dialog. They stay while the table of contents does, so that the
// browser's own print (its menu) prints them again, and go with it.
export function printWorksheet(worksheet, withAnswers) {
    discardWorksheet();
    const paper = element('div', 'paper', '');
    paper.id = 'paper';
    paper.append(...worksheetPages(worksheet, withAnswers));
    document.body.append(paper);
    document.body.classList.add('printing-worksheet');
    // Fonts first: a print that starts before the face has loaded would
    // print in another.
    document.fonts.ready.then(() => window.print());
}

export function discardWorksheet() {
    document.getElementById('paper')?.remove();
    document.body.classList.remove('printing-worksheet');
}
