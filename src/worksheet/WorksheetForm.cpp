// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetForm.h"

#include "foundations/InternalError.h"
#include "foundations/Numbers.h"
#include "sets/ProblemSets.h"

#include <algorithm>
#include <cmath>

namespace bunsho {

namespace {

// A whole number of low to high, as given.
bool wholeIn(double value, long long low, long long high)
{
    return value == std::floor(value) && value >= double(low) && value <= double(high);
}

std::u16string replaced(std::u16string text, std::u16string_view name)
{
    constexpr std::u16string_view placeholder = u"NAME";
    const std::size_t at = text.find(placeholder);
    if (at != std::u16string::npos)
        text.replace(at, placeholder.size(), name);
    return text;
}

} // namespace

WorksheetForm worksheetForm()
{
    FormField sets{.field = WorksheetField::Sets,
                   .kind = FieldKind::Choices,
                   .objectName = {},
                   .label = {u"問題セット", u'S'},
                   .leastChecked = 1};
    for (const ProblemSet &set : problemSets()) {
        // The first set, to begin with.
        sets.choices.push_back(
            {set.number, u"set" + wholeText(set.number), set.name, sets.choices.empty()});
    }
    return {
        .objectName = u"WorksheetDialog",
        .title = u"プリント",
        .fields = {std::move(sets),
                   {.field = WorksheetField::Problems,
                    .kind = FieldKind::Whole,
                    .objectName = u"problems",
                    .label = {u"問題の数", u'N'},
                    .minimum = WorksheetRequest::MinProblems,
                    .maximum = WorksheetRequest::MaxProblems,
                    .initial = WorksheetRequest::DefaultProblems},
                   {.field = WorksheetField::Answers,
                    .kind = FieldKind::Check,
                    .objectName = u"answers",
                    .label = {u"こたえのページをつける"},
                    .checked = true},
                   {.field = WorksheetField::Seed,
                    .kind = FieldKind::Whole,
                    .objectName = u"seed",
                    .label = {u"番号", u'B'},
                    .minimum = WorksheetRequest::MinSeed,
                    .maximum = WorksheetRequest::MaxSeed,
                    .initial = std::nullopt,
                    .renew = FormButton{u"newNumbers", u"新しい数にする"},
                    .note = FormNote{u"sameNumber",
                                     u"同じ番号で、同じプリントをもう一度印刷できます。"}}},
        .accept = {u"print", u"印刷…"},
        .reject = {u"cancel", u"キャンセル"},
    };
}

CheckedWorksheetRequest makeWorksheetRequest(const WorksheetEntries &entries)
{
    const auto sets = problemSets();
    std::vector<bool> chosen(sets.size(), false);
    for (const double number : entries.setNumbers) {
        const auto listed = std::find_if(sets.begin(), sets.end(), [number](const ProblemSet &set) {
            return set.number == number;
        });
        if (listed == sets.end() || chosen[std::size_t(listed - sets.begin())])
            return {std::nullopt, WorksheetField::Sets};
        chosen[std::size_t(listed - sets.begin())] = true;
    }
    if (std::find(chosen.begin(), chosen.end(), true) == chosen.end())
        return {std::nullopt, WorksheetField::Sets};
    if (!wholeIn(entries.problems, WorksheetRequest::MinProblems, WorksheetRequest::MaxProblems))
        return {std::nullopt, WorksheetField::Problems};
    if (!wholeIn(entries.seed, WorksheetRequest::MinSeed, WorksheetRequest::MaxSeed))
        return {std::nullopt, WorksheetField::Seed};

    WorksheetRequest request;
    request.setNumbers.clear();
    for (std::size_t k = 0; k < sets.size(); ++k) {
        if (chosen[k])
            request.setNumbers.push_back(sets[k].number);
    }
    request.problems = int(entries.problems);
    request.seed = std::uint32_t(entries.seed);
    request.answers = entries.answers;
    return {std::move(request), WorksheetField::Sets};
}

WorksheetMessage wrongFieldMessage(WorksheetField field, std::u16string_view name)
{
    switch (field) {
    case WorksheetField::Sets:
        return {
            replaced(u"NAME には問題セットの番号 " + listedSetNumbers(u"、") + u" を書いてください",
                     name),
            replaced(u"NAME takes the number of a problem set: " + listedSetNumbers(u", ", u" or "),
                     name)};
    case WorksheetField::Problems:
        return {replaced(u"NAME には " + wholeText(WorksheetRequest::MinProblems) + u" から "
                             + wholeText(WorksheetRequest::MaxProblems)
                             + u" までの問題の数を書いてください",
                         name),
                replaced(u"NAME takes a number of problems from "
                             + wholeText(WorksheetRequest::MinProblems) + u" to "
                             + wholeText(WorksheetRequest::MaxProblems),
                         name)};
    case WorksheetField::Seed:
        return {replaced(u"NAME には " + wholeText(int(WorksheetRequest::MinSeed)) + u" から "
                             + wholeText(int(WorksheetRequest::MaxSeed))
                             + u" までの番号を書いてください",
                         name),
                replaced(u"NAME takes a number from " + wholeText(int(WorksheetRequest::MinSeed))
                             + u" to " + wholeText(int(WorksheetRequest::MaxSeed)),
                         name)};
    case WorksheetField::Answers:
        break;
    }
    throw InternalError("a worksheet's answers are never wrong");
}

std::u16string listedSetNumbers(std::u16string_view separator, std::u16string_view lastSeparator)
{
    std::u16string numbers;
    const auto sets = problemSets();
    for (std::size_t k = 0; k < sets.size(); ++k) {
        if (k > 0)
            numbers += k + 1 == sets.size() && !lastSeparator.empty() ? lastSeparator : separator;
        numbers += wholeText(sets[k].number);
    }
    return numbers;
}

} // namespace bunsho
