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

// Deletions a browser does on Backspace and Delete, by the input event's
// type and by the key: forward or not.
const deletions = {
    deleteContentBackward: false,
    deleteContentForward: true,
};
const keyDeletions = {
    Backspace: false,
    Delete: true,
};

// The box's state after a deletion (Backspace, or Delete where forward):
// the selection, else the character before (after) the caret, a pair of
// surrogates as one.
function erased(state, forward) {
    const { text, cursor, selectionStart, selectionLength } = state;
    let from = selectionStart;
    let to = selectionStart + selectionLength;
    if (selectionLength === 0) {
        from = to = cursor;
        if (forward && to < text.length) {
            to += text.codePointAt(to) > 0xffff ? 2 : 1;
        } else if (!forward && from > 0) {
            const pair = from > 1 && text.codePointAt(from - 2) > 0xffff;
            from -= pair ? 2 : 1;
        }
    }
    const rest = text.slice(0, from) + text.slice(to);
    return { text: rest, cursor: from, selectionStart: from, selectionLength: 0 };
}

export class PupilBox {
    // typeInto(state, inserted, how) -> the box's new state; edited(state)
    // tells the sheet; focused() when the box takes the focus; later(step)
    // is true while the core has yet to come, and keeps the step (if any)
    // until it has.
    constructor(input, { typeInto, edited, focused, later = () => false }) {
        this.input = input;
        this.typeInto = typeInto;
        this.edited = edited;
        this.later = later;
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
            // Before the core has come, Backspace and Delete are kept from
            // the key itself: a browser asks nothing of a box that has no
            // text to delete (WebKit), and this box keeps its text until
            // then.
            const forward = keyDeletions[event.key];
            const plain = !event.ctrlKey && !event.metaKey && !event.altKey;
            if (forward !== undefined && plain && !event.isComposing) {
                if (this.later(() => this.erase(forward))) {
                    event.preventDefault();
                }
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

    // Before the core has come, the box keeps its text: what is typed,
    // pasted, dropped or deleted is done once the core has come, at the
    // caret as it is then, as it would have been done at once. (What else
    // a browser edits by itself, a word deleted or an undo, is not kept:
    // it would apply to the text the box shows, not to the text it will
    // have.)
    beforeInput(event) {
        if (event.isComposing || event.inputType === 'insertCompositionText') {
            return;
        }
        const how = entries[event.inputType];
        if (!how) {
            if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
                event.preventDefault();
                return;
            }
            const deletion = deletions[event.inputType];
            if (deletion !== undefined) {
                if (this.later(() => this.erase(deletion))) {
                    event.preventDefault();
                }
            } else if (this.later()) {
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
        if (!this.later(() => this.write(editStateOf(this.input), inserted, how))) {
            this.write(editStateOf(this.input), inserted, how);
        }
    }

    // A deletion kept until the core came, done as the browser does it.
    erase(forward) {
        showEditState(this.input, erased(editStateOf(this.input), forward));
        this.tell();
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
        // Before the core has come, the box takes back the text it had.
        if (this.later(() => this.write(editStateOf(this.input), committed, 'composition'))) {
            showEditState(this.input, before);
            this.told = editStateOf(this.input);
            return;
        }
        this.write(before, committed, 'composition');
    }
}
