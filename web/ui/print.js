// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// プリント: a worksheet of problems for paper, composed by the core (the
// same sets, number of problems and 番号 give the same problems and
// answers as the desktop's), laid out as A4 pages and printed through the
// browser's own print dialog, which also saves a PDF.

const ProblemsPerPage = 3;
const AnswersPerPage = 20;

// Asks what to print: the dialog of the desktop's プリント.
export function askForWorksheet(core, { printed }) {
    const dialog = document.createElement('dialog');
    dialog.className = 'worksheet-dialog';
    dialog.id = 'WorksheetDialog';
    dialog.setAttribute('aria-labelledby', 'worksheet-dialog-title');

    const title = element('h2', 'worksheet-dialog-title', 'プリント');
    title.id = 'worksheet-dialog-title';
    const form = document.createElement('form');
    form.method = 'dialog';

    const sets = document.createElement('fieldset');
    sets.append(element('legend', '', '問題セット'));
    const setBoxes = core.problemSets().map((set, k) => {
        const box = document.createElement('input');
        box.type = 'checkbox';
        box.id = `set${set.number}`;
        box.value = String(set.number);
        box.checked = k === 0;
        const label = element('label', 'check', '');
        label.append(box, document.createTextNode(set.name));
        sets.append(label);
        return box;
    });

    const limits = core.worksheetLimits();
    const problems = document.createElement('input');
    problems.type = 'number';
    problems.id = 'problems';
    problems.min = String(limits.minProblems);
    problems.max = String(limits.maxProblems);
    problems.value = String(limits.defaultProblems);
    problems.required = true;
    const problemsRow = element('label', 'row', '問題の数');
    problemsRow.htmlFor = 'problems';

    const answers = document.createElement('input');
    answers.type = 'checkbox';
    answers.id = 'answers';
    answers.checked = true;
    const answersRow = element('label', 'check', '');
    answersRow.append(answers, document.createTextNode('こたえのページをつける'));

    const seed = document.createElement('input');
    seed.type = 'number';
    seed.id = 'seed';
    seed.min = '0';
    seed.max = String(limits.maxSeed);
    seed.value = String(core.newWorksheetSeed());
    seed.required = true;
    const seedRow = element('label', 'row', '番号');
    seedRow.htmlFor = 'seed';
    const newNumbers = element('button', 'button', '新しい数にする');
    newNumbers.type = 'button';
    newNumbers.id = 'newNumbers';
    newNumbers.addEventListener('click', () => {
        seed.value = String(core.newWorksheetSeed());
    });
    const again = element('p', 'note', '同じ番号で、同じプリントをもう一度印刷できます。');
    again.id = 'sameNumber';

    const print = element('button', 'button default', '印刷…');
    print.type = 'submit';
    print.id = 'print';
    const cancel = element('button', 'button', 'キャンセル');
    cancel.type = 'button';
    cancel.id = 'cancel';
    cancel.addEventListener('click', () => dialog.close());
    const buttons = element('div', 'buttons', '');
    buttons.append(print, cancel);

    const updatePrint = () => {
        print.disabled = !setBoxes.some((box) => box.checked);
    };
    for (const box of setBoxes) {
        box.addEventListener('change', updatePrint);
    }
    updatePrint();

    const grid = element('div', 'form-grid', '');
    grid.append(
        sets,
        problemsRow,
        problems,
        element('span', '', ''),
        answersRow,
        seedRow,
        seed,
        newNumbers,
        again,
    );
    form.append(title, grid, buttons);
    dialog.append(form);
    form.addEventListener('submit', (event) => {
        event.preventDefault();
        if (!form.reportValidity()) {
            return;
        }
        const request = {
            sets: setBoxes.filter((box) => box.checked).map((box) => Number(box.value)),
            problems: Number(problems.value),
            seed: Number(seed.value),
        };
        dialog.close();
        printWorksheet(core.composeWorksheet(request), answers.checked);
        printed?.();
    });
    dialog.addEventListener('close', () => dialog.remove());
    document.body.append(dialog);
    dialog.showModal();
    setBoxes[0]?.focus();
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

function pagesFor(items, perPage) {
    return Math.ceil(items / perPage);
}

function page(worksheet, heading, pageNumber) {
    const sheet = element('section', 'paper-page', '');
    sheet.append(element('h1', 'paper-title', heading), element('div', 'paper-body', ''));
    const footer = element('footer', 'paper-footer', '');
    footer.append(
        element('span', 'paper-seed', `番号 ${worksheet.seed}`),
        element('span', 'paper-page-number', pageNumber),
    );
    sheet.append(footer);
    return sheet;
}

function nameRow() {
    const row = element('div', 'paper-name-row', '');
    for (const [text, line] of [
        ['組', 'short'],
        ['番', 'short'],
        ['なまえ', 'long'],
        ['月', 'short'],
        ['日', 'short'],
    ]) {
        row.append(element('span', `paper-line ${line}`, ''), element('span', 'paper-word', text));
    }
    // The lines stand before 組, 番, 月 and 日, and after なまえ.
    const words = row.querySelectorAll('.paper-word');
    const lines = row.querySelectorAll('.paper-line');
    words[2].after(lines[2]);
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

function problemBlock(problem) {
    const block = element('div', 'paper-problem', '');
    const left = element('div', 'paper-problem-text', '');
    left.append(element('span', 'paper-problem-number', `(${problem.number})`));
    left.append(wrappedText('paper-prompt', problem.promptRuns));
    if (problem.listedSlots.length > 0) {
        left.append(wrappedText('paper-listed', problem.listedRuns));
    }
    const expression = element('div', 'paper-box-row expression', '');
    expression.append(element('span', 'paper-word', '式'), element('span', 'paper-box', ''));
    const answer = element('div', 'paper-box-row answer', '');
    answer.append(element('span', 'paper-word', '答え'), element('span', 'paper-box', ''));
    const work = element('div', 'paper-work', '');
    work.append(element('span', 'paper-word', 'けいさん'), squares());
    block.append(left, expression, answer, work);
    return block;
}

function answerBlock(problem) {
    const row = element('div', 'paper-answer', '');
    row.append(
        element('span', 'paper-problem-number', `(${problem.number})`),
        element('span', 'paper-answer-expression', `式　${problem.modelExpression}`),
        element('span', 'paper-answer-answer', `答え　${problem.modelAnswer}`),
    );
    return row;
}

// The worksheet's pages: its problems three a page, with 組, 番, なまえ and
// the date on each and the score on the first; then, if asked, its answers
// twenty a page.
export function worksheetPages(worksheet, withAnswers) {
    const pages = [];
    const count = worksheet.problems.length;
    const problemPages = pagesFor(count, ProblemsPerPage);
    for (let first = 0, number = 1; first < count; first += ProblemsPerPage, ++number) {
        const sheet = page(worksheet, worksheet.title, `${number}/${problemPages}`);
        sheet.classList.add('problems');
        sheet.querySelector('.paper-title').after(nameRow());
        if (number === 1) {
            const score = element('div', 'paper-score', '');
            score.append(
                element('span', 'paper-word', '点数'),
                element('span', 'paper-score-out-of', `／ ${count}`),
            );
            sheet.append(score);
        }
        for (const problem of worksheet.problems.slice(first, first + ProblemsPerPage)) {
            sheet.querySelector('.paper-body').append(problemBlock(problem));
        }
        pages.push(sheet);
    }
    if (withAnswers) {
        const answerPages = pagesFor(count, AnswersPerPage);
        for (let first = 0, number = 1; first < count; first += AnswersPerPage, ++number) {
            const sheet = page(
                worksheet,
                `${worksheet.title}　こたえ`,
                `こたえ ${number}/${answerPages}`,
            );
            sheet.classList.add('answers');
            for (const problem of worksheet.problems.slice(first, first + AnswersPerPage)) {
                sheet.querySelector('.paper-body').append(answerBlock(problem));
            }
            pages.push(sheet);
        }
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
