// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The listed problem sets as the rows of a data-driven test: a column "set"
// holding each set's number, the rows named prefix + number ("Form1" for
// the sheets, "set 1" for the banks).

#include "sets/ProblemSets.h"

#include <QByteArray>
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

// The listed set of that number; a test that names another is at fault.
inline const ProblemSet &setNumbered(int number)
{
    const ProblemSet *set = findProblemSet(number);
    if (!set)
        throw std::logic_error("no problem set " + std::to_string(number));
    return *set;
}

} // namespace bunsho::test
