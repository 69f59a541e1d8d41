// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoxText.h"

namespace bunsho {

namespace {

bool isLineBreakOrControl(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString pastedText(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar unit = text.at(at);
        // A pair stays a pair; a lone half is kept as it came.
        if (unit.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            kept += text.mid(at, 2);
            ++at;
        } else if (!isLineBreakOrControl(unit.unicode())) {
            kept += unit;
        }
    }
    return kept;
}

QString cutToFit(const QString &text, qsizetype room)
{
    if (text.size() <= room)
        return text;
    qsizetype length = qMax<qsizetype>(room, 0);
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace bunsho
