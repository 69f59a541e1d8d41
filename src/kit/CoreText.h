// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The edge between the portable core's texts (UTF-16 code units in
// std::u16string) and Qt's: the same code units, converted without a
// guess at an encoding.

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace bunsho {

inline QString qtText(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

inline std::u16string_view coreText(QStringView text)
{
    return {text.utf16(), std::size_t(text.size())};
}

} // namespace bunsho
