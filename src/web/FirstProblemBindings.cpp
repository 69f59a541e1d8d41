// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Real first problems of each set, as bindings of their own beside the
// page's: in the build's module (bunsho-core-tables), from which
// tools/web/core_tables.mjs writes the table of first problems that the
// page draws its first sheet from before its core has come
// (core/first-problems.js), and in the tests' module, which checks that
// table against the core. The page's module leaves them out.
//
//   core.firstProblemOfSeed(n, seed)   (n outside the list, or a seed that
//       is not a whole number from 0, throws a RangeError)
//     { reals: [r, ...] (what set n's sheet's load took from the seeded
//       sequence of seed, cut to four decimal places, in order), view (the
//       sheet's view after that load, as sheet.view() gives it) }

#include "web/Bindings.h"
#include "web/EmbindValues.h"
#include "web/WebCore.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <string>

namespace {

using emscripten::val;
using namespace bunsho::web;

val firstProblemOfSeedJs(int number, double seed)
{
    const bunsho::ProblemSet &set = setNumbered(number);
    if (!(seed >= 0 && seed <= 9007199254740991.0) || seed != std::floor(seed))
        throwError("RangeError", "a seed is a whole number from 0");
    const FirstProblem first = firstProblemOfSeed(set, std::uint64_t(seed));
    Value problem = Value::object();
    Value reals = Value::array();
    for (double real : first.reals)
        reals.push(real);
    problem.set("reals", std::move(reals));
    problem.set("view", first.view);
    return toJs(problem);
}

} // namespace

EMSCRIPTEN_BINDINGS(bunsho_core_first_problems)
{
    emscripten::function("firstProblemOfSeed", &firstProblemOfSeedJs);
}
