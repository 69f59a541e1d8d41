// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A table-driven check of one bank row: the scripted draws of a load or a
// Pose, and the prompt, slots, box texts and model texts they must give.

#include "drill/SheetTypes.h"
#include "support/ScriptedRandomSource.h"

#include <QString>
#include <QStringList>

namespace bunsho {
struct ProblemSet;
}

namespace bunsho::test {

void addBankColumns();

// slots: the slots shown, as "アイ"; texts: expected box texts as
// "ア:3700", "10:5" (Text10), "11:0" (Text11); all draws must be used.
void newBankRow(const char *name, const Draws &draws, Occasion occasion, Prompt prompt,
                const QString &slots, const QStringList &texts, const QString &expression,
                const QString &answer);

// Runs the current row against the set's bank.
void runBankRow(const ProblemSet &set);

} // namespace bunsho::test
