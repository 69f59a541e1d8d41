// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Worksheet.h"

#include "drill/ProblemBank.h"
#include "drill/SheetState.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"

#include <string_view>
#include <unordered_set>

namespace bunsho {

namespace {

// How a prompt names a slot.
constexpr std::u16string_view placeholders[SlotCount] = {u"（ア）", u"（イ）", u"（ウ）",
                                                         u"（エ）"};

// Every placeholder in text replaced by value.
void fillIn(std::u16string &text, std::u16string_view placeholder, std::u16string_view value)
{
    for (auto at = text.find(placeholder); at != std::u16string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

WorksheetProblem problemOnSheet(const SheetState &sheet)
{
    WorksheetProblem problem;
    for (int k = 0; k < PromptCount; ++k) {
        if (sheet.promptVisible(Prompt(k)))
            problem.prompt = sheet.bank().promptCaption(Prompt(k));
    }
    for (Box slot : {Box::A, Box::I, Box::U, Box::E}) {
        if (!sheet.slotVisible(slot))
            continue;
        const std::u16string_view placeholder = placeholders[index(slot)];
        if (problem.prompt.find(placeholder) != std::u16string::npos)
            fillIn(problem.prompt, placeholder, sheet.boxText(slot));
        else
            problem.listedSlots.push_back(std::u16string(placeholder) + u"\u3000"
                                          + sheet.boxText(slot));
    }
    problem.modelExpression = sheet.modelExpression();
    problem.modelAnswer = sheet.modelAnswer();
    return problem;
}

// Alike in kind and values: the same prompt and values, the same model.
std::u16string likeness(const WorksheetProblem &problem)
{
    std::u16string text = problem.prompt;
    text += u'\n';
    for (std::size_t k = 0; k < problem.listedSlots.size(); ++k) {
        if (k > 0)
            text += u'\n';
        text += problem.listedSlots[k];
    }
    text += u'\n' + problem.modelExpression + u'\n' + problem.modelAnswer;
    return text;
}

} // namespace

Worksheet composeWorksheet(const ProblemSet &set, const WorksheetRequest &request)
{
    SeededRandomSource random(request.seed);
    return composeWorksheet(set, request, random);
}

Worksheet composeWorksheet(const ProblemSet &set, const WorksheetRequest &request,
                           RandomSource &random)
{
    Worksheet worksheet;
    worksheet.request = request;
    worksheet.title = set.name;

    SheetState sheet(set.bank(), random);
    std::unordered_set<std::u16string> posed;
    for (int number = 1; number <= request.problems; ++number) {
        WorksheetProblem problem;
        for (int attempt = 0; attempt <= WorksheetRedraws; ++attempt) {
            sheet.pose();
            problem = problemOnSheet(sheet);
            if (!posed.contains(likeness(problem)))
                break;
        }
        posed.insert(likeness(problem));
        problem.number = number;
        worksheet.problems.push_back(std::move(problem));
    }
    return worksheet;
}

std::uint32_t newWorksheetSeed()
{
    ClockRandomSource clock;
    return std::uint32_t(clock.nextReal() * (double(WorksheetRequest::MaxSeed) + 1));
}

} // namespace bunsho
