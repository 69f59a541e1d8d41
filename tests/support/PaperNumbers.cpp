// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperNumbers.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace bunsho::test {

namespace {

// The numbers as the texts write them: ASCII digits with at most one
// point ("3700", "2.7"); the prompts' own full-width "１" and "２" are words.
const QRegularExpression &numberPattern()
{
    static const QRegularExpression pattern(u"[0-9]+(?:\\.[0-9]+)?"_s);
    return pattern;
}

bool hasZero(const QString &text)
{
    for (const auto &match : numberPattern().globalMatch(text)) {
        if (match.captured().toDouble() == 0)
            return true;
    }
    return false;
}

} // namespace

QString unsetNumbers(const PrintedProblem &problem)
{
    QStringList found;
    if (hasZero(problem.prompt))
        found << u"0 in the prompt"_s;
    for (const QString &listed : problem.listed) {
        if (hasZero(listed))
            found << u"0 in a listed slot"_s;
    }
    if (hasZero(problem.expression))
        found << u"0 in the expression"_s;
    if (hasZero(problem.answer))
        found << u"0 in the answer"_s;

    static const QRegularExpression divisor(u"÷([0-9]+(?:\\.[0-9]+)?)"_s);
    for (const auto &match : divisor.globalMatch(problem.expression)) {
        if (match.captured(1).toDouble() == 1)
            found << u"divisor 1 in the expression"_s;
    }
    // The divisor to be found is the answer: "(40－4)÷□＝9" and "4".
    if (problem.expression.contains(u"÷□"_s)) {
        const auto answer = numberPattern().match(problem.answer);
        if (answer.hasMatch() && answer.captured().toDouble() == 1)
            found << u"divisor 1 as the answer"_s;
    }
    return found.join(u", "_s);
}

} // namespace bunsho::test
