// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace bunsho {
struct ProblemSet;
}

namespace bunsho::test {

// The texts that the keys of a set's keypad write (every key but "クリア").
QStringList keyTexts(const ProblemSet &set);

// Whether text is a concatenation of key texts (a pupil can enter it with
// the keypad alone); on success, keys receives one such sequence.
bool isKeypadText(const QString &text, const QStringList &keyTexts, QStringList *keys = nullptr);

// A plain whole number as the banks write it ("0", "37", "10000"; no sign,
// no leading zero), or nothing.
std::optional<long long> wholeOf(const QString &text);

// A plain number of tenths ("3.7" is 37, "10" is 100, "0.1" is 1), or nothing.
std::optional<long long> tenthsOf(const QString &text);

// The text of a number of tenths: 37 is "3.7", 100 is "10".
QString tenthsText(long long tenths);

} // namespace bunsho::test
