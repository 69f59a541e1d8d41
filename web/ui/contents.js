// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of contents (目次): a button, a name and the tally since the
// start for each set, "終了", "ホームページへようこそ" and "プリント(P)…", from
// its layout table, as is its context menu's item for a worksheet to print
// (a right click, or a long press on a touch screen), which that button and
// Ctrl+P ask for too.

import { buildPanel, writeText } from './panel.js';
import { pressable } from './press.js';

// How long a touch is held for the menu, as the platforms' own long press.
const LongPress = 500;

export class ContentsView {
    constructor(layout, { openSet, end, openHomePage, print, tallyText }) {
        this.layout = layout;
        this.built = buildPanel(this.layout);
        this.panel = this.built.panel;
        this.panel.dataset.window = 'contents';
        // Each button's description comes with its control (what it opens).
        for (const { element, control } of this.built.byRole.get('SetButton') ?? []) {
            pressable(element, () => openSet(control.set));
        }
        // Each set's tally since the start, which changes only on a sheet.
        for (const { element, control } of this.built.byRole.get('SetTally') ?? []) {
            writeText(element, control.kind, tallyText(control.set));
        }
        pressable(this.built.element('QuitButton'), end);
        pressable(this.built.element('HomePageButton'), openHomePage);
        pressable(this.built.element('PrintButton'), print);
        // What the window listens to outside its own panel, let go on close.
        this.listening = new AbortController();
        // The context menu's items, as the table words them.
        const acts = { printWorksheet: print };
        const items = this.layout.menu.map((item) => ({
            text: item.text,
            key: item.accessKey.toLowerCase(),
            act: acts[item.objectName],
        }));
        this.menu = new ContextMenu(this.panel, items, this.listening.signal);
        this.print = print;
    }

    get caption() {
        return this.layout.caption;
    }

    focusFirst() {
        this.built.element('SetButton')?.focus({ preventScroll: true });
    }

    // Ctrl+P (⌘P) asks for a worksheet, not a print of the window.
    keydown(event) {
        if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'p') {
            event.preventDefault();
            this.menu.close();
            this.print();
            return true;
        }
        return this.menu.keydown(event);
    }

    close() {
        this.menu.close();
        this.listening.abort();
    }
}

// A menu of a few actions at the pointer: opened by the context menu
// event (a right click, the menu key, a long press where the browser
// makes one of it) and by a long touch where the browser makes none.
class ContextMenu {
    constructor(area, items, signal) {
        this.area = area;
        this.items = items;
        this.element = null;
        area.addEventListener('contextmenu', (event) => {
            event.preventDefault();
            this.open(event.clientX, event.clientY);
        });
        let timer = 0;
        let start = null;
        const cancel = () => {
            clearTimeout(timer);
            start = null;
        };
        area.addEventListener('pointerdown', (event) => {
            if (event.pointerType === 'mouse') {
                return;
            }
            start = { x: event.clientX, y: event.clientY };
            timer = setTimeout(() => {
                if (start) {
                    this.open(start.x, start.y);
                    start = null;
                }
            }, LongPress);
        });
        area.addEventListener('pointermove', (event) => {
            if (start && Math.hypot(event.clientX - start.x, event.clientY - start.y) > 10) {
                cancel();
            }
        });
        for (const type of ['pointerup', 'pointercancel']) {
            area.addEventListener(type, cancel);
        }
        document.addEventListener(
            'pointerdown',
            (event) => {
                if (this.element && !this.element.contains(event.target)) {
                    this.close();
                }
            },
            { signal },
        );
    }

    open(x, y) {
        if (this.element) {
            return;
        }
        const menu = document.createElement('div');
        menu.className = 'context-menu';
        menu.setAttribute('role', 'menu');
        for (const item of this.items) {
            const entry = document.createElement('button');
            entry.type = 'button';
            entry.className = 'context-menu-item';
            entry.setAttribute('role', 'menuitem');
            entry.textContent = item.text;
            entry.addEventListener('click', () => {
                this.close();
                item.act();
            });
            menu.append(entry);
        }
        document.body.append(menu);
        const room = menu.getBoundingClientRect();
        menu.style.left = `${Math.min(x, innerWidth - room.width)}px`;
        menu.style.top = `${Math.min(y, innerHeight - room.height)}px`;
        this.element = menu;
        menu.querySelector('button')?.focus();
    }

    close() {
        this.element?.remove();
        this.element = null;
    }

    keydown(event) {
        if (!this.element) {
            return false;
        }
        if (event.key === 'Escape') {
            this.close();
            return true;
        }
        const item = this.items.find((candidate) => candidate.key === event.key.toLowerCase());
        if (item) {
            this.close();
            item.act();
            return true;
        }
        return false;
    }
}
