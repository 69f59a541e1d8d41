// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A problem sheet: the panel of its layout table, showing the core's view
// of the sheet, with the state's operations behind its buttons and keys.
// Each operation crosses into the core once, and its view once more; the
// view is applied in one loop over the layout's roles, and nothing here
// decides what a control shows.

import { buildPanel, writeSpoken, writeText } from './panel.js';
import { PupilBox } from './pupilbox.js';
import { holdToShow, pressable } from './press.js';

export class SheetView {
    // The sheet is drawn from its layout table at once. With first (one of
    // the first problems the build took from the core, web/ui/first.js) it
    // shows that problem and takes input before the core has come: what the
    // pupil does waits, in order, until attach() gives it the core, which
    // loads the same problem from the same reals and then does it all as it
    // would have done it then. Without first it shows no problem and takes
    // no input until attach(). quit() when "終了" asks to leave the sheet.
    constructor(layout, setNumber, { quit, first = null }) {
        this.core = null;
        this.sheet = null;
        this.setNumber = setNumber;
        this.first = first;
        // What the pupil did before the core came, each a step to take
        // once it has; null where the sheet takes no input until then.
        this.waiting = null;
        // While a view is applied, what it makes the boxes do (take the
        // focus, change their text) is not told back to the core.
        this.rendering = false;
        // What the sheet listens to outside its own panel, let go on close.
        this.listening = new AbortController();
        this.layout = layout;
        this.built = buildPanel(this.layout);
        this.panel = this.built.panel;
        this.panel.dataset.window = 'sheet';
        this.panel.dataset.set = String(setNumber);
        // Until the core comes, nothing is pressed, typed or focused, and
        // what only a problem shows is hidden.
        this.panel.inert = true;
        this.panel.setAttribute('aria-busy', 'true');
        for (const [, { element, control }] of this.built.byName) {
            if (control.visibleWhen !== 'always') {
                element.hidden = true;
            }
            if (control.enabledWhen !== 'always') {
                element.disabled = true;
            }
        }
        // The pupil's boxes, by the name the core knows each by.
        this.boxes = new Map();
        for (const control of layout.controls.filter((c) => c.inputBox)) {
            const box = control.inputBox;
            const { element } = this.built.byName.get(control.objectName);
            this.boxes.set(
                box,
                new PupilBox(element, {
                    typeInto: (state, inserted, how) =>
                        this.core.typeInto(setNumber, box, state, inserted, how),
                    edited: (state) => this.act(() => this.sheet.setInput(box, state)),
                    focused: () => this.act(() => this.sheet.boxFocused(box)),
                    later: (step) => this.later(step),
                }),
            );
        }

        const button = (role, operation) =>
            pressable(this.built.element(role), () => this.act(operation));
        button('PoseButton', () => this.sheet.pose());
        button('GradeButton', () => this.sheet.grade());
        pressable(this.built.element('QuitButton'), quit);
        for (const { element, control } of this.built.byRole.get('Key') ?? []) {
            element.classList.add('key');
            // A key leaves the focus in the box it writes to.
            pressable(
                element,
                () =>
                    this.act(() =>
                        control.keyAction === 'Clear'
                            ? this.sheet.clearKey()
                            : this.sheet.pressKey(control.keyText),
                    ),
                { keepFocus: true },
            );
        }
        holdToShow(this.built.element('ShowModelButton'), {
            show: () => this.act(() => this.sheet.showModel()),
            hide: () => this.act(() => this.sheet.hideModel()),
            signal: this.listening.signal,
        });
        // The marks are told to assistive technology as they are given.
        for (const { element, control } of this.built.byName.values()) {
            if (control.live) {
                element.setAttribute('aria-live', 'polite');
                element.setAttribute('aria-atomic', 'true');
            }
        }
        if (first) {
            this.render(first.view);
            this.waiting = [];
            this.panel.inert = false;
            this.panel.removeAttribute('aria-busy');
        }
    }

    // Whether the core has yet to come (true), and then a step of the
    // pupil's that needs it, kept until it has where the sheet takes input
    // before it.
    later(step = null) {
        if (this.sheet) {
            return false;
        }
        if (step) {
            this.waiting?.push(step);
        }
        return true;
    }

    // The sheet's state from the core: its first problem drawn, and the
    // focus in the first box; its Grades count into the drill's tally. The
    // panel is on the page by now.
    // Where the sheet took input before, the load is that of its first
    // problem (random replays its reals), and what the pupil did then
    // follows it, in order; the focus stays where the pupil left it.
    attach(core, random, tally) {
        this.core = core;
        this.sheet = new core.Sheet(this.setNumber, random, tally);
        this.act(() => this.sheet.load());
        const waiting = this.waiting;
        this.waiting = null;
        // The steps move the focus as they did when the pupil took them;
        // it ends where the pupil has left it, as it would have then.
        const focused = document.activeElement;
        for (const step of waiting ?? []) {
            step();
        }
        if (waiting && document.activeElement !== focused && this.panel.contains(focused)) {
            this.rendering = true;
            try {
                focused.focus({ preventScroll: true });
            } finally {
                this.rendering = false;
            }
        }
        this.panel.inert = false;
        this.panel.removeAttribute('aria-busy');
        if (!waiting) {
            this.focusFirst();
        }
    }

    get attached() {
        return this.sheet !== null;
    }

    // Text1 is first in the tab order: it has the focus when the sheet shows.
    focusFirst() {
        this.boxes.get('Expression').input.focus({ preventScroll: true });
    }

    get caption() {
        return this.layout.caption;
    }

    // An operation on the sheet, then its view; none while a view is being
    // applied (the core has asked for what the boxes then do).
    act(operation) {
        if (this.rendering || this.later(() => this.act(operation))) {
            return;
        }
        operation();
        this.render(this.sheet.view());
    }

    render(view) {
        this.rendering = true;
        try {
            for (const [role, shown] of Object.entries(view.controls)) {
                const players = this.built.byRole.get(role);
                if (!players) {
                    continue;
                }
                const { element, control } = players[0];
                if (shown.text !== undefined) {
                    writeText(element, control.kind, shown.text);
                    // A mark's spoken name with its sign.
                    writeSpoken(element, control, shown.text);
                }
                element.hidden = !shown.visible;
                if (control.kind === 'Button' || control.kind === 'TextBox') {
                    element.disabled = !shown.enabled;
                }
            }
            for (const [box, pupilBox] of this.boxes) {
                pupilBox.show(view.inputs[box]);
            }
            if (view.focus) {
                const pupilBox = this.boxes.get(view.focus);
                if (document.activeElement !== pupilBox.input) {
                    pupilBox.input.focus({ preventScroll: true });
                }
                // Taking the focus may have moved the caret.
                pupilBox.show(view.inputs[view.focus]);
            }
        } finally {
            this.rendering = false;
        }
    }

    close() {
        this.listening.abort();
        this.sheet?.delete();
    }
}
