// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows arranged for a phone held upright (layout/NarrowLayout.h), as
// bindings of their own beside the page's: in the build's module
// (bunsho-core-tables), from which tools/web/core_tables.mjs writes them
// into core/layouts.js, and in the tests' module. The page reads them from
// layouts.js and never computes them, so the page's module leaves them
// out: a pupil's first visit loads no code that the page never runs.
//
//   core.narrowContentsLayout(), core.narrowSheetLayout(n)   (n outside the
//       list throws a RangeError)
//     { width, height (twips), font: { points, bold }, controls: [{
//       objectName, role, left, top, width, height, points, bold, centred,
//       autoSize, growDown, wordWrap }] }: for each control of the wide
//       window, by its objectName (the keys in their frame, as there), its
//       place and the face of its text; the rest is the wide window's.

#include "web/Bindings.h"
#include "web/EmbindValues.h"
#include "web/WebCore.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

using emscripten::val;
using namespace bunsho::web;

val narrowContentsLayout()
{
    return toJs(narrowContentsLayoutValue());
}

val narrowSheetLayout(int number)
{
    return toJs(narrowSheetLayoutValue(setNumbered(number)));
}

} // namespace

EMSCRIPTEN_BINDINGS(bunsho_core_arrangements)
{
    emscripten::function("narrowContentsLayout", &narrowContentsLayout);
    emscripten::function("narrowSheetLayout", &narrowSheetLayout);
}
