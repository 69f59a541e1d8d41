// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelChecks.h"

#include "CoreTexts.h"
#include "layout/SheetLayout.h"
#include "sets/ProblemSets.h"

#include <QList>
#include <QRegularExpression>

namespace bunsho::test {

QStringList keyTexts(const ProblemSet &set)
{
    QStringList texts;
    for (const KeyRow &key : set.keys()) {
        if (key.key.action == KeyAction::Insert)
            texts.append(q(key.key.text));
    }
    return texts;
}

bool isKeypadText(const QString &text, const QStringList &keyTexts, QStringList *keys)
{
    // reach[i]: index of the key that ends a split of text[0, i), -1 if none.
    QList<int> reach(text.size() + 1, -1);
    QList<qsizetype> from(text.size() + 1, -1);
    reach[0] = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (reach[i] < 0)
            continue;
        for (int k = 0; k < keyTexts.size(); ++k) {
            const QString &key = keyTexts[k];
            if (!key.isEmpty() && QStringView(text).mid(i).startsWith(key)
                && reach[i + key.size()] < 0) {
                reach[i + key.size()] = k;
                from[i + key.size()] = i;
            }
        }
    }
    if (reach[text.size()] < 0)
        return false;
    if (keys) {
        keys->clear();
        for (qsizetype at = text.size(); at > 0; at = from[at])
            keys->prepend(keyTexts[reach[at]]);
    }
    return true;
}

std::optional<long long> wholeOf(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("\\A(0|[1-9][0-9]{0,15})\\z"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

std::optional<long long> tenthsOf(const QString &text)
{
    static const QRegularExpression tenths(
        QStringLiteral("\\A(0|[1-9][0-9]{0,14})(?:\\.([1-9]))?\\z"));
    const auto match = tenths.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    long long value = match.captured(1).toLongLong() * 10;
    if (match.hasCaptured(2))
        value += match.captured(2).toLongLong();
    return value;
}

QString tenthsText(long long tenths)
{
    QString text = QString::number(tenths / 10);
    if (tenths % 10)
        text += QLatin1Char('.') + QString::number(tenths % 10);
    return text;
}

} // namespace bunsho::test
