// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The three problem sets as the rows of a data-driven test: a column "set"
// holding 1, 2 and 3, the rows named prefix + number ("Form1" for the
// sheets, "set 1" for the banks).

#include <QByteArray>
#include <QTest>

namespace bunsho::test {

inline void addSetRows(const char *prefix = "Form")
{
    QTest::addColumn<int>("set");
    for (int set = 1; set <= 3; ++set) {
        const QByteArray name = QByteArray(prefix) + QByteArray::number(set);
        QTest::newRow(name.constData()) << set;
    }
}

} // namespace bunsho::test
