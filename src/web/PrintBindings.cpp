// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The print module's bindings (Bindings.cpp describes them): プリント's
// dialog and its worksheets, which web/ui/print.js asks for once the first
// sheet shows. Plain functions of the module, which PrintBindings.js calls
// and gives the page's API, with no embind: the module carries no runtime
// of embind's beside the sheet module's.

#include "Bindings.h"
#include "WebCore.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetForm.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace bunsho;
using namespace bunsho::web;

namespace {

// What of a request PrintBindings.js found given (the rest is its default).
enum Given : int { Problems = 1, Seed = 2, Pupils = 4, PerPage = 8, Paper = 16 };

} // namespace

extern "C" {

// The buffer of reals holds the sets' numbers; the input buffer the
// paper's name. The worksheet as JSON in the output buffer: its length.
// A member that is not a number is NaN; a paper that is no text, empty.
EMSCRIPTEN_KEEPALIVE int bunsho_compose_worksheet(int setCount, int given, double problems,
                                                  double seed, double pupils, double perPage,
                                                  int paperLength)
{
    WorksheetEntries entries;
    for (double number : handedReals(setCount))
        entries.setNumbers.push_back(number);
    entries.problems = given & Problems ? problems : WorksheetRequest::DefaultProblems;
    entries.seed = given & Seed ? seed : double(newWorksheetSeed());
    entries.pupils = given & Pupils ? pupils : WorksheetRequest::MinPupils;
    entries.perPage = given & PerPage ? perPage : WorksheetRequest::DefaultPerPage;
    if (given & Paper) {
        Inputs inputs;
        entries.paper = std::u16string(inputs.next(paperLength));
    }
    const CheckedWorksheetRequest checked = makeWorksheetRequest(entries);
    if (!checked.request) {
        // The seed's range, for as many pupils as were asked for.
        const int pupilCount = std::isfinite(entries.pupils)
            ? int(std::clamp(entries.pupils, double(WorksheetRequest::MinPupils),
                             double(WorksheetRequest::MaxPupils)))
            : WorksheetRequest::MinPupils;
        throwErrorText(
            "RangeError",
            wrongFieldMessage(checked.wrong, worksheetFieldName(checked.wrong), pupilCount)
                .english);
    }
    return answerJson(worksheetValue(*checked.request));
}

EMSCRIPTEN_KEEPALIVE double bunsho_new_worksheet_seed()
{
    return double(newWorksheetSeed());
}

// The dialog as JSON in the output buffer: its length.
EMSCRIPTEN_KEEPALIVE int bunsho_worksheet_form()
{
    return answerJson(worksheetFormValue());
}

} // extern "C"
