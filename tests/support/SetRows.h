// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The listed problem sets as the rows of a data-driven test: a column "set"
// holding each set's number, the rows named prefix + number ("Form1" for
// the sheets, "set 1" for the banks).

#include "sets/ProblemSets.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <stdexcept>
#include <string>

namespace bunsho::test {

inline void addSetRows(const char *prefix = "Form")
{
    QTest::addColumn<int>("set");
    for (const ProblemSet &set : problemSets()) {
        const QByteArray name = QByteArray(prefix) + QByteArray::number(set.number);
        QTest::newRow(name.constData()) << set.number;
    }
}

// The numbers of every listed set, in the list's order.
inline QList<int> listedSetNumbers()
{
    QList<int> numbers;
    for (const ProblemSet &set : problemSets())
        numbers << set.number;
    return numbers;
}

// Every choice of one or more listed sets, each in the list's order: for
// three sets, {1}, {2}, {1, 2}, {3}, {1, 3}, {2, 3} and {1, 2, 3}.
inline QList<QList<int>> listedSetChoices()
{
    const QList<int> numbers = listedSetNumbers();
    QList<QList<int>> choices;
    for (qsizetype mask = 1; mask < (qsizetype(1) << numbers.size()); ++mask) {
        QList<int> choice;
        for (qsizetype k = 0; k < numbers.size(); ++k) {
            if (mask & (qsizetype(1) << k))
                choice << numbers[k];
        }
        choices << choice;
    }
    return choices;
}

// The listed set of that number; a test that names another is at fault.
inline const ProblemSet &setNumbered(int number)
{
    const ProblemSet *set = findProblemSet(number);
    if (!set)
        throw std::logic_error("no problem set " + std::to_string(number));
    return *set;
}

} // namespace bunsho::test
