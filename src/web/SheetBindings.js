// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet module's API (Bindings.cpp gives it): the random sources, the
// tally, core.Sheet, core.typeInto and the testing surface, over the
// module's plain functions (SheetBindings.cpp) on the addresses of what they
// make: each operation is one call into the module, with no embind caller
// between.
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
        return {
            text: state,
            cursor: state.length,
            selectionStart: state.length,
            selectionLength: 0,
        };
    }
    if (state === null || typeof state !== 'object') {
        throw new TypeError('an edit state is { text, cursor, selectionStart, selectionLength }');
    }
    const text = state.text === undefined ? '' : state.text;
    if (typeof text !== 'string') {
        throw new TypeError("an edit state's text is a string");
    }
    const cursor = wholeMember(state, 'cursor', text.length);
    const selectionStart = wholeMember(state, 'selectionStart', cursor);
    return {
        text,
        cursor,
        selectionStart,
        selectionLength: wholeMember(state, 'selectionLength', 0),
    };
}

// What the module made at an address: deleted (delete()) once no one uses it.
class Made {
    constructor(handle) {
        this.handle = handle;
    }

    // Its address, or a TypeError for one deleted.
    at() {
        if (!this.handle) {
            throw new TypeError('it is deleted');
        }
        return this.handle;
    }

    isDeleted() {
        return !this.handle;
    }
}

// The address of what is made of type, or a TypeError.
function addressOf(made, type) {
    if (!(made instanceof type)) {
        throw new TypeError(`a ${type.name} of the module is wanted`);
    }
    return made.at();
}

class RandomSource extends Made {
    nextReal() {
        return _bunsho_source_next_real(this.at());
    }

    reseed() {
        _bunsho_source_reseed(this.at());
    }

    delete() {
        _bunsho_source_delete(this.at());
        this.handle = 0;
    }
}

// A recording source (Testing.recordingSource).
class RecordingSource extends RandomSource {
    // The reals it has yielded so far, in order.
    recorded() {
        const at = this.at();
        const start = _bunsho_source_recorded(at) >> 3;
        return Array.from(HEAPF64.subarray(start, start + _bunsho_source_recorded_count(at)));
    }
}

class Tally extends Made {
    constructor() {
        super(_bunsho_tally_new());
    }

    delete() {
        _bunsho_tally_delete(this.at());
        this.handle = 0;
    }
}

class Sheet extends Made {
    // number's sheet drawing from source, its Grades counted into tally
    // (none: it counts nothing); both must outlive it.
    constructor(number, source, tally) {
        const from = addressOf(source, RandomSource);
        const into = tally === undefined || tally === null ? 0 : addressOf(tally, Tally);
        super(_bunsho_sheet_new(number, from, into));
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

Module.RandomSource = RandomSource;
Module.Tally = Tally;
Module.Sheet = Sheet;

// The page's randomness; after the reals given, where they are.
Module.makeRandomSource = (reals) => {
    if (reals === undefined) {
        return new RandomSource(_bunsho_source_page());
    }
    if (!Array.isArray(reals)) {
        throw new TypeError('makeRandomSource takes an array of reals, each 0 <= r < 1');
    }
    handOverReals(reals.map((real) => (typeof real === 'number' ? real : Number.NaN)));
    return new RandomSource(_bunsho_source_replaying(reals.length));
};

Module.tallyText = (tally, number) =>
    answerText(_bunsho_tally_text(addressOf(tally, Tally), number));

Object.defineProperty(Module, 'boxMaxLength', {
    get: () => _bunsho_box_max_length(),
    enumerable: true,
});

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

// The tests' and benchmarks' surface, which a page never uses.
Module.Testing = {
    seededSource: (seed) => new RandomSource(_bunsho_source_seeded(seed)),
    recordingSource: (seed) => new RecordingSource(_bunsho_source_recording(seed)),
    poseType: (sheet, type) => _bunsho_testing_pose_type(addressOf(sheet, Sheet), type),
    pressKeyNamed: (sheet, name) => {
        const at = addressOf(sheet, Sheet);
        handOver(name);
        return Boolean(_bunsho_testing_press_key_named(at, name.length));
    },
    input: (sheet, box) => {
        const at = addressOf(sheet, Sheet);
        handOver(box);
        return answerOf(_bunsho_testing_input(at, box.length));
    },
    changes: (sheet) => _bunsho_testing_changes(addressOf(sheet, Sheet)),
};
