// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's box (式, 答え, the scratch box): an <input> whose typed, pasted,
// dropped and composed text arrives as the desktop's boxes take it, by the
// core's rules (the keyboard's forms of the keypad's signs written as the
// keypad writes them, a paste without line breaks or control characters,
// the maximum length never cut inside a surrogate pair). Every edit, caret
// move and selection is told to the sheet's state.

// The box's text, caret and selection as the core holds them. A selection
// made leftwards has its caret at its start.
export function editStateOf(input) {
    const start = input.selectionStart ?? input.value.length;
    const end = input.selectionEnd ?? start;
    const cursor = input.selectionDirection === 'backward' ? start : end;
    return {
        text: input.value,
        cursor,
        selectionStart: start,
        selectionLength: end - start,
    };
}

export function sameEditState(a, b) {
    return (
        a.text === b.text &&
        a.cursor === b.cursor &&
        a.selectionStart === b.selectionStart &&
        a.selectionLength === b.selectionLength
    );
}

export function showEditState(input, state) {
    if (input.value !== state.text) {
        input.value = state.text;
    }
    if (state.selectionLength > 0) {
        const backward = state.cursor === state.selectionStart;
        input.setSelectionRange(
            state.selectionStart,
            state.selectionStart + state.selectionLength,
            backward ? 'backward' : 'forward',
        );
    } else {
        input.setSelectionRange(state.cursor, state.cursor);
    }
}

// What arrives, by the input event's type: typed keys, pastes and drops
// are written by the core before they reach the box; deletions, undo and
// the like change the box as the browser does them, and are then told.
const entries = {
    insertText: 'key',
    insertReplacementText: 'key',
    insertFromPaste: 'paste',
    insertFromPasteAsQuotation: 'paste',
    insertFromDrop: 'drop',
    insertFromYank: 'paste',
};

export class PupilBox {
    // typeInto(state, inserted, how) -> the box's new state; edited(state)
    // tells the sheet; focused() when the box takes the focus.
    constructor(input, { typeInto, edited, focused }) {
        this.input = input;
        this.typeInto = typeInto;
        this.edited = edited;
        this.composing = null;
        this.told = editStateOf(input);

        input.addEventListener('focus', () => {
            focused();
            this.tell();
        });
        input.addEventListener('beforeinput', (event) => this.beforeInput(event));
        input.addEventListener('input', (event) => {
            if (!event.isComposing && this.composing === null) {
                this.tell();
            }
        });
        input.addEventListener('compositionstart', () => {
            this.composing = editStateOf(input);
        });
        input.addEventListener('compositionend', (event) => this.compositionEnd(event));
        for (const type of ['select', 'selectionchange', 'keyup', 'pointerup']) {
            input.addEventListener(type, () => {
                if (this.composing === null) {
                    this.tell();
                }
            });
        }
        // A line break typed into a one-line box does nothing.
        input.addEventListener('keydown', (event) => {
            if (event.key === 'Enter' && !event.isComposing) {
                event.preventDefault();
            }
        });
    }

    // Tells the sheet the box's state, if it changed.
    tell() {
        const state = editStateOf(this.input);
        if (!sameEditState(state, this.told)) {
            this.told = state;
            this.edited(state);
        }
    }

    // The sheet's state shown in the box.
    show(state) {
        if (this.composing !== null) {
            return;
        }
        if (!sameEditState(editStateOf(this.input), state)) {
            showEditState(this.input, state);
        }
        this.told = editStateOf(this.input);
    }

    write(before, inserted, how) {
        const after = this.typeInto(before, inserted, how);
        showEditState(this.input, after);
        this.tell();
    }

    beforeInput(event) {
        if (event.isComposing || event.inputType === 'insertCompositionText') {
            return;
        }
        const how = entries[event.inputType];
        if (!how) {
            if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
                event.preventDefault();
            }
            return;
        }
        let inserted = event.data;
        if (inserted === null && event.dataTransfer) {
            inserted = event.dataTransfer.getData('text/plain');
        }
        event.preventDefault();
        if (inserted === null) {
            return;
        }
        this.write(editStateOf(this.input), inserted, how);
    }

    // A composition (an input method's, or a tablet keyboard's word) is
    // left to the browser while it is being made; what it commits is then
    // written by the core in place of the text it replaced.
    compositionEnd(event) {
        const before = this.composing;
        this.composing = null;
        if (before === null) {
            this.tell();
            return;
        }
        const committed = event.data ?? '';
        this.write(before, committed, 'composition');
    }
}
