// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers a teacher would not set, read off a problem's printed texts
// alone, without the banks' rules: a number that reads 0 anywhere (in the
// sentence, the listed slots, the model expression or the model answer),
// and a divisor that reads 1 (a number right after "÷" in the model
// expression, or the answer where the expression divides by "□").

#include <QString>
#include <QStringList>

namespace bunsho::test {

struct PrintedProblem
{
    QString prompt;
    QStringList listed;
    QString expression;
    QString answer;
};

// What of the texts a teacher would not set, as "0 in the prompt" or
// "divisor 1 in the expression"; empty when there is none.
QString unsetNumbers(const PrintedProblem &problem);

} // namespace bunsho::test
