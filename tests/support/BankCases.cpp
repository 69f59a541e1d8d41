// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BankCases.h"

#include "CoreTexts.h"
#include "drill/SheetState.h"
#include "sets/ProblemSets.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace bunsho::test {

namespace {

Box boxNamed(QStringView name)
{
    if (name == u"ア")
        return Box::A;
    if (name == u"イ")
        return Box::I;
    if (name == u"ウ")
        return Box::U;
    if (name == u"エ")
        return Box::E;
    if (name == u"10")
        return Box::WorkField1;
    if (name == u"11")
        return Box::WorkField2;
    qFatal("no box named %s", qPrintable(name.toString()));
}

// A load that draws nothing beyond the frame's draws (a problem of set 3
// always draws, so its quiet problem is the triangle with one draw).
Draws quietLoad(const ProblemSet &set)
{
    if (set.number == 3)
        return firstDraw(7, 1, 1, 1, 1) + Draws{{100, 1}};
    return firstDraw(3, 1, 1, 1, 1);
}

} // namespace

void addBankColumns()
{
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<int>("occasion");
    QTest::addColumn<int>("prompt");
    QTest::addColumn<QString>("slots");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("answer");
}

void newBankRow(const char *name, const Draws &draws, Occasion occasion, Prompt prompt,
                const QString &slots, const QStringList &texts, const QString &expression,
                const QString &answer)
{
    QTest::newRow(name) << draws << int(occasion) << index(prompt) << slots << texts << expression
                        << answer;
}

void runBankRow(const ProblemSet &set)
{
    QFETCH(Draws, draws);
    QFETCH(int, occasion);
    QFETCH(int, prompt);
    QFETCH(QString, slots);
    QFETCH(QStringList, texts);
    QFETCH(QString, expression);
    QFETCH(QString, answer);

    const bool atPose = Occasion(occasion) == Occasion::Pose;
    ScriptedRandomSource source((atPose ? quietLoad(set) : Draws{}) + draws);
    SheetState sheet(set.bank(), source);
    sheet.load();
    if (atPose)
        sheet.pose();

    QCOMPARE(source.remaining(), 0);
    for (int p = 0; p < PromptCount; ++p)
        QCOMPARE(sheet.promptVisible(Prompt(p)), p == prompt);
    const QString slotNames = u"アイウエ"_s;
    for (int s = 0; s < SlotCount; ++s)
        QCOMPARE(sheet.slotVisible(Box(s)), slots.contains(slotNames[s]));
    for (const QString &expected : texts) {
        const auto parts = expected.split(u':');
        QCOMPARE(q(sheet.boxText(boxNamed(parts[0]))), parts[1]);
    }
    QCOMPARE(q(sheet.modelExpression()), expression);
    QCOMPARE(q(sheet.modelAnswer()), answer);
}

} // namespace bunsho::test
