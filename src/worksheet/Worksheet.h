// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A worksheet to print: problems of one set, each a Pose of that set's
// sheet from one seeded sequence, as paper shows them. A value reads best
// inside the sentence, so each shown slot's value stands in its
// placeholder in the prompt; a shown slot that the prompt does not name is
// listed under it, as the sheet lists it. The answers are the sheet's model
// texts, character for character.

#include <QList>
#include <QString>
#include <QStringList>

namespace bunsho {

class ProblemBank;
class RandomSource;

struct WorksheetRequest
{
    static constexpr int MinProblems = 1;
    static constexpr int MaxProblems = 40;
    static constexpr int DefaultProblems = 10;
    static constexpr quint32 MaxSeed = 2147483647;

    int setNumber = 1;
    int problems = DefaultProblems;
    quint32 seed = 0;
    bool answers = true;
};

struct WorksheetProblem
{
    int number = 0;          // (1), (2), …
    QString prompt;          // with the shown slots' values in place
    QStringList listedSlots; // "（エ）　5": shown, but not named in the prompt
    QString modelExpression;
    QString modelAnswer;
};

struct Worksheet
{
    WorksheetRequest request;
    QString title; // "小4文章問題①"
    QList<WorksheetProblem> problems;
};

// The set's name as the table of contents gives it: "小4文章問題①" to "③".
QString worksheetTitle(int setNumber);

// Problems that come out alike in kind and values are posed again, up to
// this many times each; a set with fewer distinct problems than asked for
// repeats some.
inline constexpr int WorksheetRedraws = 100;

// The worksheet of request.seed.
Worksheet composeWorksheet(const ProblemBank &bank, const WorksheetRequest &request);
// The same from the draws of random (which a test scripts); request.seed is
// only printed.
Worksheet composeWorksheet(const ProblemBank &bank, const WorksheetRequest &request,
                           RandomSource &random);

// A seed from the clock, 0 to MaxSeed.
quint32 newWorksheetSeed();

} // namespace bunsho
