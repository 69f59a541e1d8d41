// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' layouts and the core's characters (Bindings.cpp describes
// them), in the build's module and the tests': the page reads them from
// core/layouts.js and core/characters.txt, which the build writes from them.

#include "Bindings.h"
#include "EmbindValues.h"
#include "WebCore.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

using emscripten::val;
using namespace bunsho::web;

namespace {

val problemSetsJs()
{
    return toJs(problemSetsValue());
}

val contentsLayoutJs()
{
    return toJs(contentsLayoutValue());
}

val sheetLayoutJs(int number)
{
    return toJs(sheetLayoutValue(setNumbered(number)));
}

} // namespace

EMSCRIPTEN_BINDINGS(bunsho_layouts)
{
    using namespace emscripten;
    function("problemSets", &problemSetsJs);
    function("contentsLayout", &contentsLayoutJs);
    function("sheetLayout", &sheetLayoutJs);
    function("coreCharacters", &coreCharacters);
}
