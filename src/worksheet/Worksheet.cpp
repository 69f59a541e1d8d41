// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Worksheet.h"

#include "drill/ProblemBank.h"
#include "drill/SheetState.h"
#include "foundations/RandomSource.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

// How a prompt names a slot.
QString placeholder(Box slot)
{
    static const std::array<QString, SlotCount> names{u"（ア）"_s, u"（イ）"_s, u"（ウ）"_s,
                                                      u"（エ）"_s};
    return names[index(slot)];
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
        if (problem.prompt.contains(placeholder(slot)))
            problem.prompt.replace(placeholder(slot), sheet.boxText(slot));
        else
            problem.listedSlots.append(placeholder(slot) + u"\u3000"_s + sheet.boxText(slot));
    }
    problem.modelExpression = sheet.modelExpression();
    problem.modelAnswer = sheet.modelAnswer();
    return problem;
}

// Alike in kind and values: the same prompt and values, the same model.
QString likeness(const WorksheetProblem &problem)
{
    return problem.prompt + u'\n' + problem.listedSlots.join(u'\n') + u'\n'
        + problem.modelExpression + u'\n' + problem.modelAnswer;
}

} // namespace

QString worksheetTitle(int setNumber)
{
    return u"小4文章問題"_s + QChar(0x2460 + setNumber - 1);
}

Worksheet composeWorksheet(const ProblemBank &bank, const WorksheetRequest &request)
{
    SeededRandomSource random(request.seed);
    return composeWorksheet(bank, request, random);
}

Worksheet composeWorksheet(const ProblemBank &bank, const WorksheetRequest &request,
                           RandomSource &random)
{
    Worksheet worksheet;
    worksheet.request = request;
    worksheet.title = worksheetTitle(bank.setNumber());

    SheetState sheet(bank, random);
    QSet<QString> posed;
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
        worksheet.problems.append(problem);
    }
    return worksheet;
}

quint32 newWorksheetSeed()
{
    ClockRandomSource clock;
    return quint32(clock.nextReal() * (double(WorksheetRequest::MaxSeed) + 1));
}

} // namespace bunsho
