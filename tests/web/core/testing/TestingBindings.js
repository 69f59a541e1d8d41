// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' module's scriptedSource and recordingSource
// (TestingBindings.cpp), sources as the page's module's are
// (src/web/SheetBindings.js, which runs before this in the module's scope).

Module.scriptedSource = (reals) => {
    const given = Array.isArray(reals) ? reals : [];
    handOverReals(given.map((real) => (typeof real === 'number' ? real : Number.NaN)));
    return new RandomSource(_bunsho_testing_scripted_source(given.length));
};

class RecordingSource extends RandomSource {
    // The reals it has yielded so far, in order.
    recorded() {
        const at = this.at();
        const start = _bunsho_testing_recorded_reals(at) >> 3;
        return Array.from(HEAPF64.subarray(start, start + _bunsho_testing_recorded_count(at)));
    }
}

Module.recordingSource = (seed) => new RecordingSource(_bunsho_testing_recording_source(seed));
