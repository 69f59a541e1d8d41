// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' own module: the page's module with a scripted source beside
// it, so that a test fixes every draw of a load or a Pose; plain functions
// of the module, which TestingBindings.js calls.
//
//   core.scriptedSource([0.5, 0.25, ...])   yields these reals (each
//       0 <= r < 1) in order, then from the first again; a reseed starts
//       nothing new. An empty list or a real outside [0, 1) throws a
//       RangeError.
//   core.recordingSource(seed)   the worksheets' generator from that seed
//       (as core.Testing.seededSource) that keeps every real it yields:
//       source.recorded() is the array of them so far, in order.

#include "ScriptedSource.h"
#include "foundations/RandomSource.h"
#include "web/Bindings.h"

#include <emscripten.h>

#include <vector>

extern "C" {

// The buffer of reals holds the script.
EMSCRIPTEN_KEEPALIVE bunsho::RandomSource *bunsho_testing_scripted_source(int count)
{
    const std::span<const double> given = bunsho::web::handedReals(count);
    std::vector<double> reals(given.begin(), given.end());
    if (!bunsho::web::test::ScriptedSource::acceptable(reals))
        bunsho::web::throwError("RangeError",
                                "a scripted source takes an array of reals, each 0 <= r < 1");
    return new bunsho::web::test::ScriptedSource(std::move(reals));
}

} // extern "C"
