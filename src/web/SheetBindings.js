// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet module's core.Sheet and core.typeInto (Bindings.cpp gives the
// page's API), over the module's plain functions (SheetBindings.cpp): each
// operation is one call into the module, with no embind caller between.
// Texts cross through the module's buffers (Buffers.js). This file runs
// inside the module's own scope (emscripten's --post-js), after Buffers.js.

// A member of an edit state: a whole number, fallback where it is left out.
function wholeMember(state, name, fallback) {
    const member = state[name];
    if (member === undefined || member === null) {
        return fallback;
    }
    const number = typeof member === 'boolean' ? Number(member) : member;
    if (typeof number !== 'number' || !Number.isFinite(number) || number !== Math.floor(number)) {
        throw new TypeError(`${name} must be a whole number`);
    }
    return Math.min(Math.max(number, -2147483648), 2147483647);
}

// { text, cursor, selectionStart, selectionLength } with what is left out
// filled in; a text alone puts the caret at its end.
function editStateOf(state) {
    if (typeof state === 'string') {
        return { text: state, cursor: state.length, selectionStart: state.length, selectionLength: 0 };
    }
    if (state === null || typeof state !== 'object') {
        throw new TypeError('an edit state is { text, cursor, selectionStart, selectionLength }');
    }
    const text = state.text === undefined ? '' : state.text;
    if (typeof text !== 'string') {
        throw new TypeError('an edit state\'s text is a string');
    }
    const cursor = wholeMember(state, 'cursor', text.length);
    const selectionStart = wholeMember(state, 'selectionStart', cursor);
    return { text, cursor, selectionStart, selectionLength: wholeMember(state, 'selectionLength', 0) };
}

class Sheet {
    // number's sheet drawing from source, its Grades counted into tally
    // (none: it counts nothing); both must outlive it.
    constructor(number, source, tally) {
        this.handle = Module.openSheet(number, source, tally === undefined ? null : tally);
    }

    // The sheet's address, or a TypeError for a sheet deleted.
    at() {
        if (!this.handle) {
            throw new TypeError('the sheet is deleted');
        }
        return this.handle;
    }

    load() {
        _bunsho_sheet_load(this.at());
    }

    pose() {
        _bunsho_sheet_pose(this.at());
    }

    grade() {
        _bunsho_sheet_grade(this.at());
    }

    showModel() {
        _bunsho_sheet_show_model(this.at());
    }

    hideModel() {
        _bunsho_sheet_hide_model(this.at());
    }

    clearKey() {
        _bunsho_sheet_clear_key(this.at());
    }

    boxFocused(box) {
        const at = this.at();
        handOver(box);
        _bunsho_sheet_box_focused(at, box.length);
    }

    pressKey(text) {
        const at = this.at();
        handOver(text);
        _bunsho_sheet_press_key(at, text.length);
    }

    setInput(box, state) {
        const at = this.at();
        const edit = editStateOf(state);
        handOver(box, edit.text);
        _bunsho_sheet_set_input(
            at,
            box.length,
            edit.text.length,
            edit.cursor,
            edit.selectionStart,
            edit.selectionLength,
        );
    }

    view() {
        return answerOf(_bunsho_sheet_view(this.at()));
    }

    delete() {
        _bunsho_sheet_delete(this.at());
        this.handle = 0;
    }
}

Module.Sheet = Sheet;

Module.typeInto = (number, box, state, inserted, how) => {
    const edit = editStateOf(state);
    handOver(box, edit.text, inserted, how);
    return answerOf(
        _bunsho_type_into(
            number,
            box.length,
            edit.text.length,
            inserted.length,
            how.length,
            edit.cursor,
            edit.selectionStart,
            edit.selectionLength,
        ),
    );
};
