// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The print module's bindings (Bindings.cpp describes them): プリント's
// dialog and its worksheets, which web/ui/print.js asks for once the first
// sheet shows.

#include "Bindings.h"
#include "WebCore.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetForm.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <string>

using emscripten::val;
using namespace bunsho;
using namespace bunsho::web;

namespace {

// A member as given: a number, NaN for what is none, fallback where it is
// left out.
double numberMember(const val &object, const char *name, double fallback)
{
    const val member = object[name];
    if (member.isUndefined() || member.isNull())
        return fallback;
    return member.typeOf().as<std::string>() == "number" ? member.as<double>() : std::nan("");
}

val composeWorksheetJs(const val &options)
{
    if (!isObject(options))
        throwError("TypeError", "a worksheet is asked for as { sets, problems, seed }");
    const val sets = options["sets"];
    if (!sets.isArray())
        throwError("TypeError", "sets is an array of set numbers");
    WorksheetEntries entries;
    for (double number : emscripten::vecFromJSArray<double>(sets))
        entries.setNumbers.push_back(number);
    entries.problems = numberMember(options, "problems", WorksheetRequest::DefaultProblems);
    entries.seed = numberMember(options, "seed", double(newWorksheetSeed()));
    entries.pupils = numberMember(options, "pupils", WorksheetRequest::MinPupils);
    entries.perPage = numberMember(options, "perPage", WorksheetRequest::DefaultPerPage);
    const val paper = options["paper"];
    if (!paper.isUndefined() && !paper.isNull())
        entries.paper = paper.typeOf().as<std::string>() == "string" ? paper.as<std::u16string>()
                                                                     : std::u16string();
    const CheckedWorksheetRequest checked = makeWorksheetRequest(entries);
    if (!checked.request) {
        // The seed's range, for as many pupils as were asked for.
        const int pupils = std::isfinite(entries.pupils)
            ? int(std::clamp(entries.pupils, double(WorksheetRequest::MinPupils),
                             double(WorksheetRequest::MaxPupils)))
            : WorksheetRequest::MinPupils;
        throwErrorText(
            "RangeError",
            wrongFieldMessage(checked.wrong, worksheetFieldName(checked.wrong), pupils).english);
    }
    return toJs(worksheetValue(*checked.request));
}

double newWorksheetSeedJs()
{
    return double(newWorksheetSeed());
}

val worksheetFormJs()
{
    return toJs(worksheetFormValue());
}

} // namespace

EMSCRIPTEN_BINDINGS(bunsho_print)
{
    using namespace emscripten;
    function("composeWorksheet", &composeWorksheetJs);
    function("newWorksheetSeed", &newWorksheetSeedJs);
    function("worksheetForm", &worksheetFormJs);
}
