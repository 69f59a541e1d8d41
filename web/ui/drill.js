// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill on a web page: one window at a time, as on the desktop. It
// opens on the first set's sheet; "終了" on a sheet leads to the table of
// contents, and "終了" there ends the drill as a web page can: the window
// closes where the browser lets a page close it (an installed app's
// window), and otherwise a closing screen offers to start again.

import { homePage } from '../config.js';
import { arrangements } from './arrange.js';
import { anyFirstProblem } from './first.js';
import { fitToScreen } from './fit.js';
import { SheetView } from './sheet.js';

// What the first sheet does not need: asked for once it shows. A module
// that did not come is asked for again at the next need (the network may
// be back), at an address of its own, so that neither the failure the
// browser keeps for a module nor a broken copy in its cache answers.
let contentsModule = null;
let printModule = null;
let printLoaded = null;
let failures = 0;

function importAgain(load) {
    return load(failures ? `?again=${failures}` : '').catch((error) => {
        ++failures;
        throw error;
    });
}

function loadContents() {
    contentsModule ??= importAgain((query) => import(`./contents.js${query}`));
    contentsModule.catch(() => {
        contentsModule = null;
    });
    return contentsModule;
}

function loadPrint() {
    printModule ??= importAgain((query) => import(`./print.js${query}`)).then((module) => {
        printLoaded = module;
        return module;
    });
    printModule.catch(() => {
        printModule = null;
    });
    return printModule;
}

export function loadTheRest() {
    return Promise.all([loadContents(), loadPrint()]);
}

export class Drill {
    // tables: the windows' layout tables and the list of sets, as the core
    // gives them (core/layouts.js); firstProblems: each set's first
    // problems (core/first-problems.js), from which a sheet opened before
    // the core has come is drawn; the core itself comes with attach().
    // trouble(retry): the words for a module that did not come, with
    // 「もういちど」 calling retry.
    constructor(tables, stage, { trouble, firstProblems = {} } = {}) {
        this.tables = tables;
        this.firstProblems = firstProblems;
        this.stage = stage;
        this.trouble = trouble;
        this.core = null;
        this.random = null;
        // The problems graded since the page started, for every set; it
        // lives as long as the page and is kept nowhere.
        this.tally = null;
        this.view = null;
        this.unfit = null;
        document.addEventListener('keydown', (event) => {
            if (this.view?.keydown?.(event)) {
                event.stopPropagation();
            }
        });
    }

    start() {
        this.openSet(this.tables.problemSets[0].number);
    }

    // The core is ready: the sheet on show takes its state from it, and a
    // sheet drawn from a first problem loads on that problem's reals (the
    // page's own randomness after them).
    attach(core) {
        this.core = core;
        const first = this.view instanceof SheetView && !this.view.attached && this.view.first;
        this.random = first ? core.makeRandomSource(first.reals) : core.makeRandomSource();
        this.tally = new core.Tally();
        if (this.view instanceof SheetView && !this.view.attached) {
            this.view.attach(core, this.random, this.tally);
        }
    }

    // narrow: the window's arrangement for a phone held upright.
    show(view, panel, narrow) {
        printLoaded?.discardWorksheet();
        this.unfit?.();
        this.view?.close();
        this.stage.replaceChildren(panel);
        this.view = view;
        document.title = view.caption;
        this.unfit = fitToScreen(panel, this.stage, arrangements(view.built, view.layout, narrow));
    }

    openSet(number) {
        const sheet = new SheetView(this.tables.sheets[number], number, {
            quit: () => this.openContents(),
            first: this.core ? null : anyFirstProblem(this.firstProblems[number]),
        });
        this.show(sheet, sheet.panel, this.tables.narrow.sheets[number]);
        if (this.core) {
            sheet.attach(this.core, this.random, this.tally);
        } else if (sheet.first) {
            sheet.focusFirst();
        }
    }

    async openContents() {
        const module = await this.need(loadContents, () => this.openContents());
        if (!module) {
            return;
        }
        const contents = new module.ContentsView(this.tables.contents, {
            openSet: (number) => this.openSet(number),
            end: () => this.end(),
            openHomePage: () => openHomePage(),
            print: () => this.print(),
            tallyText: (number) => (this.core ? this.core.tallyText(this.tally, number) : ''),
        });
        this.show(contents, contents.panel, this.tables.narrow.contents);
        contents.focusFirst();
    }

    async print() {
        const module = await this.need(loadPrint, () => this.print());
        module?.askForWorksheet(this.core, {});
    }

    // A module the window shown needs, or null where it did not come: then
    // the words over the window, which stays as it was, and 「もういちど」
    // asks again and goes on as asked.
    async need(load, again) {
        this.stage.querySelector(':scope > .trouble')?.remove();
        try {
            return await load();
        } catch {
            const words = this.trouble?.(again);
            if (words) {
                words.classList.add('over');
                this.stage.append(words);
            }
            return null;
        }
    }

    end() {
        // An installed app's window, or one a script opened, closes; a tab
        // the pupil opened stays, with the closing screen.
        window.close();
        const screen = document.createElement('div');
        screen.className = 'closing';
        screen.setAttribute('role', 'region');
        screen.setAttribute('aria-label', '小4文章問題');
        const words = document.createElement('p');
        words.className = 'closing-words';
        words.textContent = '小4文章問題を終わりました。';
        const again = document.createElement('button');
        again.type = 'button';
        again.className = 'button closing-again';
        again.id = 'startAgain';
        again.textContent = 'もう一度はじめる';
        again.addEventListener('click', () => this.start());
        screen.append(words, again);
        printLoaded?.discardWorksheet();
        this.unfit?.();
        this.unfit = null;
        this.view?.close();
        this.view = null;
        this.stage.replaceChildren(screen);
        document.title = '小4文章問題';
        again.focus();
    }
}

// The home page in a new tab that cannot reach back to the drill.
function openHomePage() {
    window.open(new URL(homePage, document.baseURI).href, '_blank', 'noopener,noreferrer');
}
