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

// One of a set's first problems for the day of the week (0 for Sunday to
// 6), chosen at random among the day's (the problems at index k with
// k % 7 the day, each as likely as the next; all of them where the table
// holds fewer than a week's), or null where the set has none. So a pupil
// meets no first problem of one day on another day of the week.
export function anyFirstProblem(table, day = new Date().getDay()) {
    const indices = [...(table?.problems.keys() ?? [])];
    const ofDay = indices.filter((index) => index % 7 === day % 7);
    const choices = ofDay.length > 0 ? ofDay : indices;
    if (choices.length === 0) {
        return null;
    }
    // The largest multiple of the count below 2^32: a draw at or above it
    // is drawn again, so that no choice is likelier than another.
    const limit = 2 ** 32 - (2 ** 32 % choices.length);
    const word = new Uint32Array(1);
    do {
        crypto.getRandomValues(word);
    } while (word[0] >= limit);
    return firstProblem(table, choices[word[0] % choices.length]);
}
