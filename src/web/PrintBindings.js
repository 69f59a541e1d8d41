// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The print module's composeWorksheet, newWorksheetSeed and worksheetForm
// (Bindings.cpp gives the page's API), over the module's plain functions
// (PrintBindings.cpp). This file runs inside the module's own scope
// (emscripten's --post-js), after Buffers.js.

// A member of a request as given: a number, NaN for what is none.
function requestNumber(value) {
    return typeof value === 'number' ? value : Number.NaN;
}

Module.composeWorksheet = (options) => {
    if (options === null || typeof options !== 'object') {
        throw new TypeError('a worksheet is asked for as { sets, problems, seed }');
    }
    if (!Array.isArray(options.sets)) {
        throw new TypeError('sets is an array of set numbers');
    }
    handOverReals(options.sets.map(requestNumber));
    // What is given, by its place in PrintBindings.cpp's Given.
    const members = ['problems', 'seed', 'pupils', 'perPage', 'paper'];
    let given = 0;
    members.forEach((name, k) => {
        if (options[name] !== undefined && options[name] !== null) {
            given |= 1 << k;
        }
    });
    const paper = typeof options.paper === 'string' ? options.paper : '';
    handOver(paper);
    return answerOf(
        _bunsho_compose_worksheet(
            options.sets.length,
            given,
            requestNumber(options.problems),
            requestNumber(options.seed),
            requestNumber(options.pupils),
            requestNumber(options.perPage),
            paper.length,
        ),
    );
};

Module.newWorksheetSeed = () => _bunsho_new_worksheet_seed();

Module.worksheetForm = () => answerOf(_bunsho_worksheet_form());
