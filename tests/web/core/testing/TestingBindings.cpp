// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' own module: the page's module with a scripted source beside
// it, so that a test fixes every draw of a load or a Pose.
//
//   core.scriptedSource([0.5, 0.25, ...])   yields these reals (each
//       0 <= r < 1) in order, then from the first again; a reseed starts
//       nothing new. An empty list or a real outside [0, 1) throws a
//       RangeError.

#include "ScriptedSource.h"
#include "web/Bindings.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<bunsho::RandomSource> scriptedSource(const emscripten::val &reals)
{
    std::vector<double> values;
    if (reals.isArray())
        values = emscripten::vecFromJSArray<double>(reals);
    if (!bunsho::web::test::ScriptedSource::acceptable(values))
        bunsho::web::throwError("RangeError",
                                "a scripted source takes an array of reals, each 0 <= r < 1");
    return std::make_unique<bunsho::web::test::ScriptedSource>(std::move(values));
}

} // namespace

EMSCRIPTEN_BINDINGS(bunsho_core_testing)
{
    emscripten::function("scriptedSource", &scriptedSource);
}
