// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// プリント: a worksheet of problems for paper, or a class set of them,
// composed and paged by the core (the same sets, number of problems and 番号
// give the same problems, answers, pages and words as the desktop's), laid
// out as pages of the paper chosen (A4 or B5) and printed through the
// browser's own print dialog, which also saves a PDF.

import { phrases as promptPhrases } from '../core/layouts.js';

// プリント's part of the core, its own WebAssembly module
// (core/bunsho-print.mjs and .wasm), which the first sheet does not need:
// asked for as soon as this module is, once the first sheet shows. Its
// WebAssembly is fetched once and handed to the module, as the page's core
// is (app.js). One that did not come is asked for again at the next need,
// at an address of its own (as drill.js asks for this module again), so
// that neither the failure the browser keeps for a module nor a broken
// copy in its cache answers.
let worksheets = null;
let worksheetsReady = null;
let failures = 0;
const attempt = new URL(import.meta.url).searchParams.get('again') ?? '0';

async function instantiateWorksheets() {
    const again = attempt === '0' && !failures ? '' : `?again=${attempt}.${failures}`;
    const bytes = fetch(new URL(`../core/bunsho-print.wasm${again}`, import.meta.url), {
        credentials: 'same-origin',
    }).then((response) => {
        if (!response.ok) {
            throw new Error(`core/bunsho-print.wasm: ${response.status}`);
        }
        return response.arrayBuffer();
    });
    bytes.catch(() => {});
    const module = await import(`../core/bunsho-print.mjs${again}`);
    return new Promise((resolve, reject) => {
        (module.createPrint ?? module.default)({
            instantiateWasm(imports, receive) {
                bytes
                    .then((buffer) => WebAssembly.instantiate(buffer, imports))
                    .then(({ instance, module: compiled }) => receive(instance, compiled), reject);
                return {};
            },
        }).then(resolve, reject);
    });
}

// The worksheets' module, once it is ready.
export function loadWorksheets() {
    worksheetsReady ??= instantiateWorksheets().then(
        (module) => {
            worksheets = module;
            return module;
        },
        (error) => {
            ++failures;
            worksheetsReady = null;
            throw error;
        },
    );
    return worksheetsReady;
}
loadWorksheets().catch(() => {});

// Asks what to print: the dialog of the desktop's プリント, drawn from the
// core's description of it (worksheetForm()): its words, names, ranges and
// first values are the core's. core: the module that composes worksheets,
// the print module once loadWorksheets() has it.
export function askForWorksheet(given, { printed }) {
    const core = worksheets ?? given;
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
    const wholes = {};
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
            values[field.field] = () =>
                boxes.filter((box) => box.checked).map((box) => Number(box.value));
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
            wholes[field.field] = number;
            if (field.maximumLessBy) {
                // A class's numbers run on from the first: the last pupil's
                // must be a sheet number too.
                const by = wholes[field.maximumLessBy];
                const follow = () => {
                    const less = Math.max(0, (Number(by.value) || 1) - 1);
                    number.max = String(field.maximum - less);
                };
                by?.addEventListener('input', follow);
                if (by) {
                    follow();
                }
            }
        } else if (field.kind === 'oneOf') {
            // A radio button an option, in a row after the label.
            const label = element('span', 'row', field.label);
            label.id = `${field.objectName}-label`;
            const group = element('div', 'options', '');
            group.id = field.objectName;
            group.setAttribute('role', 'radiogroup');
            group.setAttribute('aria-labelledby', label.id);
            const buttons = field.options.map((option) => {
                const button = document.createElement('input');
                button.type = 'radio';
                button.name = field.objectName;
                button.id = option.objectName;
                button.checked = option.checked;
                const choice = element('label', 'check', '');
                choice.append(button, document.createTextNode(option.text));
                group.append(choice);
                return { button, value: option.value };
            });
            grid.append(label, group);
            values[field.field] = () => buttons.find(({ button }) => button.checked)?.value;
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
        const request = Object.fromEntries(
            Object.entries(values).map(([name, value]) => [name, value()]),
        );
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

// Millimetres, as the core measures the paper, in CSS.
function mm(value) {
    return `${value}mm`;
}

// A rule of the core's drawing: a line of its width, centred on its ends'
// line and reaching half its width past each end (as a square cap does).
function ruleElement(rule) {
    const line = element('span', 'paper-rule', '');
    const length = Math.hypot(rule.x2 - rule.x1, rule.y2 - rule.y1);
    Object.assign(line.style, {
        position: 'absolute',
        left: mm(rule.x1 - rule.width / 2),
        top: mm(rule.y1 - rule.width / 2),
        width: mm(length + rule.width),
        height: '0',
        borderTop: `${mm(rule.width)} solid ${rule.colour}`,
    });
    const angle = Math.atan2(rule.y2 - rule.y1, rule.x2 - rule.x1);
    if (angle !== 0) {
        line.style.transformOrigin = `${mm(rule.width / 2)} ${mm(rule.width / 2)}`;
        line.style.transform = `rotate(${angle}rad)`;
    }
    return line;
}

// A box: its outline centred on its edges, never filled.
function boxElement(box) {
    const frame = element('span', 'paper-box', '');
    Object.assign(frame.style, {
        position: 'absolute',
        boxSizing: 'border-box',
        left: mm(box.left - box.lineWidth / 2),
        top: mm(box.top - box.lineWidth / 2),
        width: mm(box.width + box.lineWidth),
        height: mm(box.height + box.lineWidth),
        border: `${mm(box.lineWidth)} solid ${box.colour}`,
    });
    return frame;
}

// The prompts' captions as patterns of the prompts on paper, where each
// bracketed name of a slot ("（ア）") stands for the value put in its place
// (or for itself, where the slot is listed below the prompt instead): the
// pattern's pieces between the names, and the names.
let captionPatterns = null;

function patterns() {
    captionPatterns ??= Object.entries(promptPhrases).map(([caption, phrases]) => {
        const names = [...caption.matchAll(/[（(][^（）()]*[）)]/gu)];
        const pieces = [];
        let at = 0;
        for (const name of names) {
            pieces.push(caption.slice(at, name.index));
            at = name.index + name[0].length;
        }
        pieces.push(caption.slice(at));
        const literal = (text) => text.replace(/[\\^$.*+?()[\]{}|]/gu, '\\$&');
        const source = pieces.map(literal).join('(.+?)');
        return { phrases, names, pattern: new RegExp(`^${source}$`, 'du') };
    });
    return captionPatterns;
}

// A prompt on paper in the phrases of its caption, its values whole where
// the names stood: the caption's phrases' ends that lie outside its names
// moved to the same places of the text, those at a name's ends to the
// value's. Null for a text that is no prompt.
function paperPhrases(text) {
    for (const { phrases, names, pattern } of patterns()) {
        const found = pattern.exec(text);
        if (!found) {
            continue;
        }
        // Where each place of the caption lies in the text.
        const placed = (end) => {
            let shift = 0;
            for (const [k, name] of names.entries()) {
                const stop = found.indices[k + 1][1];
                if (end <= name.index) {
                    return end + shift;
                }
                if (end === name.index + name[0].length) {
                    return stop;
                }
                if (end < name.index + name[0].length) {
                    return null;
                }
                shift = stop - (name.index + name[0].length);
            }
            return end + shift;
        };
        const ends = [];
        let end = 0;
        for (const phrase of phrases.slice(0, -1)) {
            end += phrase.length;
            const at = placed(end);
            if (at !== null && at > (ends.at(-1) ?? 0) && at < text.length) {
                ends.push(at);
            }
        }
        const pieces = [];
        let start = 0;
        for (const at of [...ends, text.length]) {
            pieces.push(text.slice(start, at));
            start = at;
        }
        return pieces;
    }
    return null;
}

// A line may end between two pieces only where the core's runs let it
// (a number with what follows it stays whole).
function phrasesWithinRuns(pieces, runs) {
    const runEnds = new Set();
    let end = 0;
    for (const run of runs) {
        end += run.length;
        runEnds.add(end);
    }
    const joined = [];
    end = 0;
    for (const piece of pieces) {
        if (joined.length > 0 && !runEnds.has(end)) {
            joined[joined.length - 1] += piece;
        } else {
            joined.push(piece);
        }
        end += piece.length;
    }
    return joined;
}

// A run of text in lines of one em, the desktop's face's own line, from
// whose top the core places a run (the page's face, whose own line is
// half as much again, keeps its ink within the em); a wrapping run's lines
// the core's lineSpacing apart. It wraps anywhere but inside its runs (the
// core's: a number with its unit, a unit in full-width letters).
function textBlock(run, paper) {
    const block = element(run.wraps ? 'div' : 'span', 'paper-text', '');
    Object.assign(block.style, {
        display: 'block',
        fontSize: `${run.points}pt`,
        fontWeight: run.bold ? '700' : '400',
        color: run.colour,
        lineHeight: run.wraps ? String(paper.lineSpacing) : '1',
        whiteSpace: run.wraps ? 'normal' : 'nowrap',
    });
    const phrases = run.wraps ? paperPhrases(run.text) : null;
    if (phrases) {
        // A prompt: in its phrases, as on screen (ui.css).
        block.style.overflowWrap = 'anywhere';
        block.classList.add('phrased');
        for (const [at, phrase] of phrasesWithinRuns(phrases, run.runs).entries()) {
            if (at > 0) {
                block.append(document.createElement('wbr'));
            }
            block.append(element('span', 'phrase', phrase));
        }
    } else if (run.wraps) {
        block.style.overflowWrap = 'anywhere';
        for (const piece of run.runs) {
            if (piece.length > 1) {
                const whole = element('span', 'whole', piece);
                whole.style.whiteSpace = 'nowrap';
                block.append(whole);
            } else {
                block.append(document.createTextNode(piece));
            }
        }
    } else {
        block.textContent = run.text;
    }
    return block;
}

// A run placed in its box; a wrapping run in a box of its own, which the
// runs that flow after it join.
function textElement(run, paper) {
    const block = textBlock(run, paper);
    const box = run.wraps ? element('div', 'paper-flow', '') : block;
    if (run.wraps) {
        box.append(block);
        box.style.width = mm(run.width);
        // Its first line's glyphs at the top, as the desktop sets a line,
        // not centred in the wider line.
        box.style.fontSize = `${run.points}pt`;
        box.style.marginTop = `${-(paper.lineSpacing - 1) / 2}em`;
    }
    box.style.position = 'absolute';
    box.style.top = mm(run.top);
    if (run.anchor === 'right') {
        box.style.right = mm(paper.contentWidth - (run.left + run.width));
    } else {
        box.style.left = mm(run.left);
    }
    return box;
}

// The paper a page must fit whatever paper the browser prints it on: the
// smaller of A4 (210 × 297 mm) and Letter (215.9 × 279.4 mm) each way, as a
// browser that ignores the page's paper prints on its own, Letter in some
// countries; a page any larger would spill onto a second sheet there.
const fitsEvery = { width: 210, height: 279.4 };

// A page of the core's drawing: a box of the paper's size (no taller nor
// wider than fitsEvery), the paper's margins drawn inside it (the page's
// own @page margin is none, which leaves no room for a browser's header
// and footer), its items placed in its content box, in the order the core
// draws them, which is the order they are read. The core keeps its ink
// within fitsEvery's height from the paper's top margin.
function pageElement(paged, paper) {
    const sheet = element('section', `paper-page ${paged.kind}`, '');
    const height = Math.min(paper.height, fitsEvery.height);
    Object.assign(sheet.style, {
        boxSizing: 'border-box',
        width: mm(Math.min(paper.width, fitsEvery.width)),
        height: mm(height),
        padding: `${mm(paper.margin)} ${mm(paper.margin)} 0`,
    });
    const content = element('div', 'paper-content', '');
    Object.assign(content.style, {
        position: 'relative',
        width: mm(paper.contentWidth),
        height: mm(Math.min(paper.contentHeight, height - paper.margin)),
    });
    sheet.append(content);
    let flow = null;
    for (const item of paged.items) {
        if (item.kind === 'text' && item.flowsAfter && flow) {
            flow.append(textBlock(item, paper));
            continue;
        }
        let made;
        if (item.kind === 'rule') {
            made = ruleElement(item);
        } else if (item.kind === 'box') {
            made = boxElement(item);
        } else {
            made = textElement(item, paper);
        }
        flow = item.kind === 'text' && item.wraps ? made : null;
        content.append(made);
    }
    return sheet;
}

// The worksheet's pages as the core pages and draws them: its problems,
// then, if asked, its answers.
export function worksheetPages(worksheet, withAnswers) {
    return worksheet.pages
        .filter((paged) => withAnswers || paged.kind !== 'answers')
        .map((paged) => pageElement(paged, worksheet.paper));
}

// The paper's size, as the core has it, for the browser's print, and no
// margin: the pages draw the core's margins themselves. A rule of the
// page's own style sheet (the page's policy allows no style of its own in
// its markup), set anew for another paper.
let pageRule = null;

function setPageRule(paper) {
    const text = `@page { size: ${mm(paper.width)} ${mm(paper.height)}; margin: 0; }`;
    if (pageRule?.text === text) {
        return;
    }
    // The page's last style sheet: ui.css, which the edition joins into style.css.
    const sheet = [...document.querySelectorAll('link[rel="stylesheet"]')].at(-1)?.sheet;
    if (!sheet) {
        return;
    }
    if (pageRule) {
        const at = [...sheet.cssRules].indexOf(pageRule.rule);
        if (at >= 0) {
            sheet.deleteRule(at);
        }
    }
    const at = sheet.insertRule(text, sheet.cssRules.length);
    pageRule = { text, rule: sheet.cssRules[at] };
}

// While a worksheet prints, the document bears the print's title (the
// core's, "小4文章問題①③ 1234"), under which the browser offers a PDF of
// it; the page's own title comes back after the print.
let printTitle = null;
let pageTitle = null;

function titlePrint() {
    if (printTitle !== null && pageTitle === null) {
        pageTitle = document.title;
        document.title = printTitle;
    }
}

function untitlePrint() {
    if (pageTitle !== null) {
        document.title = pageTitle;
        pageTitle = null;
    }
}

// Every print of the pages, the browser's own (its menu) too.
addEventListener('beforeprint', titlePrint);
addEventListener('afterprint', untitlePrint);

// The pages put where only a print shows them, then the browser's print
// dialog. They stay while the table of contents does, so that the
// browser's own print (its menu) prints them again, and go with it.
export function printWorksheet(worksheet, withAnswers) {
    discardWorksheet();
    setPageRule(worksheet.paper);
    const paper = element('div', 'paper', '');
    paper.id = 'paper';
    paper.append(...worksheetPages(worksheet, withAnswers));
    document.body.append(paper);
    document.body.classList.add('printing-worksheet');
    printTitle = worksheet.printTitle;
    // Fonts first: a print that starts before the face has loaded would
    // print in another.
    document.fonts.ready.then(() => {
        titlePrint();
        window.print();
    });
}

export function discardWorksheet() {
    document.getElementById('paper')?.remove();
    document.body.classList.remove('printing-worksheet');
    untitlePrint();
    printTitle = null;
}
