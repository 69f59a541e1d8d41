// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The first problems the build took from the core (core/first-problems.js),
// from which a sheet is drawn whole before the core has come. Each is a
// problem the core's load really drew, with the reals it drew it from: the
// core, once it has come, loads the sheet again on exactly these reals, and
// shows exactly what the table showed.

// A set's table: { kinds, problems, inputs } (tools/web/core_tables.mjs).
// The problem at index: { reals, view }, view as the core's sheet.view()
// gives it after that load, for every control that the window as the page
// builds it does not show already (the text of what is hidden left out).
export function firstProblem(table, index) {
    const [reals, type, ...texts] = table.problems[index];
    const controls = {};
    for (const [role, shown] of Object.entries(table.kinds[type])) {
        controls[role] = { ...shown };
    }
    for (const [role, text] of texts) {
        controls[role].text = text;
    }
    return { reals, view: { controls, inputs: table.inputs, focus: '' } };
}

// One of a set's first problems, chosen at random (each as likely as the
// next), or null where the set has none.
export function anyFirstProblem(table) {
    const count = table?.problems.length ?? 0;
    if (count === 0) {
        return null;
    }
    // The largest multiple of count below 2^32: a draw at or above it is
    // drawn again, so that no index is likelier than another.
    const limit = 2 ** 32 - (2 ** 32 % count);
    const word = new Uint32Array(1);
    do {
        crypto.getRandomValues(word);
    } while (word[0] >= limit);
    return firstProblem(table, word[0] % count);
}
