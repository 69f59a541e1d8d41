// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Lists the sets of the list (sets/ProblemSets.h) as the front-ends find
// them, a line each: number, name, caption, window, keypad keys and the
// model of each of the ten problems, posed from a fixed seed, with whether
// it keeps its row's rule on paper (a rule out of step with its row throws),
// and whether its sheet's arrangement for a phone held upright keeps its
// rules (support/NarrowChecks.h); then the table of contents' lines. Ends
// with status 1 where a set's entry is incomplete or an arrangement breaks
// a rule.

#include "drill/SheetState.h"
#include "drill/ValueRule.h"
#include "foundations/RandomSource.h"
#include "foundations/Utf16.h"
#include "layout/ContentsLayout.h"
#include "layout/SheetLayout.h"
#include "sets/ProblemSets.h"
#include "support/NarrowChecks.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// "ok", or what breaks the rules; a fault ends the listing with status 1.
void report(const char *what, const std::vector<std::string> &faults, int &status)
{
    std::string line = faults.empty() ? " ok" : "";
    for (const std::string &fault : faults)
        line += ' ' + fault + ';';
    std::printf("%s%s\n", what, line.c_str());
    if (!faults.empty())
        status = 1;
}

} // namespace

int main()
{
    using namespace bunsho;
    int status = 0;
    std::string numbers;
    for (const ProblemSet &set : problemSets()) {
        numbers += ' ' + std::to_string(set.number);
        const SheetLayout &layout = set.layout();
        std::printf("set %d %s %s %s keys %zu\n", set.number, utf8Text(set.name).c_str(),
                    utf8Text(set.windowCaption).c_str(), utf8Text(layout.objectName).c_str(),
                    set.keypadKeys().size());
        if (findProblemSet(set.number) != &set || set.keypadKeys().empty())
            status = 1;
        report("  narrow:", test::narrowSheetFaults(layout, set.narrowLayout()), status);
        // Each of the ten problems posed on a sheet of the set, from a fixed
        // seed, its model written with the set's keypad.
        SeededRandomSource random(42);
        SheetState sheet(set.bank(), random);
        sheet.load();
        for (int type = 1; type <= PromptCount; ++type) {
            sheet.pose(type);
            std::printf("  problem %d: %s %s %s\n", type, utf8Text(sheet.modelExpression()).c_str(),
                        utf8Text(sheet.modelAnswer()).c_str(),
                        keepsValueRule(sheet) ? "kept" : "broken");
            if (sheet.modelExpression().empty() || sheet.modelAnswer().empty())
                status = 1;
        }
    }
    std::printf("sets:%s\n", numbers.c_str());
    report("narrow contents:", test::narrowContentsFaults(contentsLayout(), narrowContentsLayout()),
           status);
    for (const auto &line : contentsLayout().sets)
        std::printf("contents %d %s %s\n", line.setNumber, utf8Text(line.button.caption).c_str(),
                    utf8Text(line.label.caption).c_str());
    return status;
}
