// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' module's scriptedSource (TestingBindings.cpp), a source as
// the page's module's are
// (src/web/SheetBindings.js, which runs before this in the module's scope).

Module.scriptedSource = (reals) => {
    const given = Array.isArray(reals) ? reals : [];
    handOverReals(given.map((real) => (typeof real === 'number' ? real : Number.NaN)));
    return new RandomSource(_bunsho_testing_scripted_source(given.length));
};
