// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A problem sheet: the panel of its layout table, mirroring the core's
// sheet state, with the state's operations behind its buttons and keys.

import { buildPanel } from './panel.js';
import { PupilBox } from './pupilbox.js';
import { holdToShow, pressable } from './press.js';

const InputBoxes = ['Expression', 'Answer', 'Scratch'];
const Slots = ['SlotA', 'SlotI', 'SlotU', 'SlotE'];
const SlotCaptions = ['SlotCaptionA', 'SlotCaptionI', 'SlotCaptionU', 'SlotCaptionE'];
const WorkFields = ['WorkField1', 'WorkField2'];

export class SheetView {
    // The sheet is drawn from its layout table at once; it takes input once
    // attach() gives it the core (the page's first sheet shows while the
    // core's WebAssembly is still being compiled). quit() when "終了" asks
    // to leave the sheet.
    constructor(layout, setNumber, { quit }) {
        this.core = null;
        this.sheet = null;
        this.setNumber = setNumber;
        this.mirroring = false;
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
        this.mirroredProblem = -1;
        this.boxes = new Map();

        for (const box of InputBoxes) {
            const input = this.built.element(box);
            this.boxes.set(
                box,
                new PupilBox(input, {
                    typeInto: (state, inserted, how) =>
                        this.core.typeInto(setNumber, box, state, inserted, how),
                    edited: (state) => {
                        if (!this.mirroring) {
                            this.sheet.setInput(box, state);
                            this.render();
                        }
                    },
                    focused: () => {
                        this.sheet.boxFocused(box);
                        this.render();
                    },
                }),
            );
        }

        const act = (role, operation) =>
            pressable(this.built.element(role), () => {
                operation();
                this.render();
            });
        act('PoseButton', () => this.sheet.pose());
        act('GradeButton', () => this.sheet.grade());
        pressable(this.built.element('QuitButton'), quit);
        for (const { element, control } of this.built.byRole.get('Key') ?? []) {
            element.classList.add('key');
            // A key leaves the focus in the box it writes to.
            pressable(
                element,
                () => {
                    if (control.keyAction === 'Clear') {
                        this.sheet.clearKey();
                    } else {
                        this.sheet.pressKey(control.keyText);
                    }
                    this.render();
                },
                { keepFocus: true },
            );
        }
        holdToShow(this.built.element('ShowModelButton'), {
            show: () => {
                this.sheet.showModel();
                this.render();
            },
            hide: () => {
                this.sheet.hideModel();
                this.render();
            },
            signal: this.listening.signal,
        });
        // The marks are told to assistive technology as they are given.
        for (const role of ['ExpressionMark', 'AnswerMark']) {
            const mark = this.built.element(role);
            mark.setAttribute('aria-live', 'polite');
            mark.setAttribute('aria-atomic', 'true');
        }
    }

    // The sheet's state from the core: its first problem drawn, and the
    // focus in the first box. The panel is on the page by now.
    attach(core, random) {
        this.core = core;
        this.sheet = new core.Sheet(this.setNumber, random);
        this.sheet.load();
        this.render();
        this.panel.inert = false;
        this.panel.removeAttribute('aria-busy');
        this.focusFirst();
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

    setText(role, text) {
        const element = this.built.element(role);
        if (!element) {
            return;
        }
        const target = element.querySelector('.label-text') ?? element;
        if (target.textContent !== text) {
            target.textContent = text;
        }
    }

    setVisible(role, visible) {
        const element = this.built.element(role);
        if (element) {
            element.hidden = !visible;
        }
    }

    // Every value box a problem fills is written at each new problem; in
    // between, a box the pupil typed into keeps what was typed.
    setBoxText(role, text, newProblem) {
        const element = this.built.element(role);
        if (element && newProblem && element.value !== text) {
            element.value = text;
        }
    }

    render() {
        const view = this.sheet.view();
        this.mirroring = true;
        this.setText('ProblemType', view.problemTypeCaption);
        this.setText('FocusTracker', view.focusTrackerCaption);
        const newProblem = view.problemsDrawn !== this.mirroredProblem;
        this.mirroredProblem = view.problemsDrawn;
        Slots.forEach((slot, k) => {
            const { text, visible } = view.slots[slot];
            this.setBoxText(slot, text, newProblem);
            this.setVisible(slot, visible);
            this.setVisible(SlotCaptions[k], visible);
        });
        for (const field of WorkFields) {
            if (view.slots[field]) {
                this.setBoxText(field, view.slots[field].text, newProblem);
                this.setVisible(field, false);
            }
        }
        view.promptsVisible.forEach((visible, k) => {
            this.setVisible(`Prompt${k + 1}`, visible);
        });

        this.setBoxText('ModelExpression', view.model.expression, true);
        this.setBoxText('ModelAnswer', view.model.answer, true);
        for (const role of ['ModelExpression', 'ModelAnswer', 'ModelCaption']) {
            this.setVisible(role, view.model.visible);
        }
        this.setText('ExpressionMark', view.marks.expression);
        this.setText('AnswerMark', view.marks.answer);
        this.setVisible('ExpressionMark', view.marks.visible);
        this.setVisible('AnswerMark', view.marks.visible);
        this.built.element('ShowModelButton').disabled = !view.showModelEnabled;

        for (const box of InputBoxes) {
            this.boxes.get(box).show(view.inputs[box]);
        }
        this.mirroring = false;
        const focus = this.sheet.takeFocusRequest();
        if (focus) {
            const input = this.boxes.get(focus).input;
            if (document.activeElement !== input) {
                input.focus({ preventScroll: true });
            }
            this.boxes.get(focus).show(view.inputs[focus]);
        }
    }

    close() {
        this.listening.abort();
        this.sheet?.delete();
    }
}
