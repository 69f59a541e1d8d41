// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core's texts (std::u16string) in the tests: converted to and from
// QString code unit for code unit, and printed in full when a comparison
// fails.

#include <QString>
#include <QStringList>
#include <QTest>

#include <string>
#include <string_view>
#include <vector>

namespace bunsho::test {

inline QString q(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

inline QStringList q(const std::vector<std::u16string> &texts)
{
    QStringList list;
    for (const std::u16string &text : texts)
        list.append(q(text));
    return list;
}

inline std::u16string u(QStringView text)
{
    return text.toString().toStdU16String();
}

} // namespace bunsho::test

namespace QTest {

template<>
inline char *toString(const std::u16string &text)
{
    return toString(bunsho::test::q(text));
}

template<>
inline char *toString(const std::u16string_view &text)
{
    return toString(bunsho::test::q(text));
}

} // namespace QTest
