// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets as the core composes them: each problem a Pose of its set,
// its values in the sentence, its answers the sheet's model texts; the
// same seed, the same sheet; no two problems alike.

#include "drill/ProblemBank.h"
#include "drill/SheetState.h"
#include "support/CoreTexts.h"
#include "support/ScriptedRandomSource.h"
#include "support/SetRows.h"
#include "worksheet/Worksheet.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;
using test::setNumbered;

class TestWorksheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scriptedProblems_data();
    void scriptedProblems();
    void everyProblemAsTheSheetPosesIt_data();
    void everyProblemAsTheSheetPosesIt();
    void sameSeedSameSheet();
    void noTwoAlike_data();
    void noTwoAlike();
    void titles();
};

void TestWorksheet::scriptedProblems_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<test::Draws>("draws");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("answer");
    QTest::newRow("1: two weights in tenths")
        << 1 << test::firstDraw(5, 1, 1, 27, 5)
        << u"赤い箱は2.7㎏　黄色の箱は0.5㎏です。　あわせて何ｋｇでしょうか？"_s << QStringList()
        << u"2.7＋0.5＝3.2"_s << u"3.2ｋｇ"_s;
    QTest::newRow("1: price times count")
        << 1 << test::firstDraw(1, 37, 5, 1, 1)
        << u"ケーキ屋さんで3700円のデコレーションケーキが50個売れました　売り上げはいくらでしょう"_s
        << QStringList() << u"3700×50＝185000"_s << u"185000円"_s;
}

void TestWorksheet::scriptedProblems()
{
    QFETCH(int, set);
    QFETCH(test::Draws, draws);
    QFETCH(QString, prompt);
    QFETCH(QStringList, listed);
    QFETCH(QString, expression);
    QFETCH(QString, answer);
    test::ScriptedRandomSource random(draws);
    WorksheetRequest request;
    request.setNumber = set;
    request.problems = 1;
    const Worksheet worksheet = composeWorksheet(setNumbered(set), request, random);
    QCOMPARE(random.remaining(), 0);
    QCOMPARE(worksheet.problems.size(), 1u);
    const WorksheetProblem &problem = worksheet.problems.front();
    QCOMPARE(problem.number, 1);
    QCOMPARE(q(problem.prompt), prompt);
    QCOMPARE(q(problem.listedSlots), listed);
    QCOMPARE(q(problem.modelExpression), expression);
    QCOMPARE(q(problem.modelAnswer), answer);
}

void TestWorksheet::everyProblemAsTheSheetPosesIt_data()
{
    test::addSetRows();
}

// Over many seeds: every problem is what a sheet posed from the same draws
// shows, with each shown slot's value either in its placeholder or listed.
void TestWorksheet::everyProblemAsTheSheetPosesIt()
{
    QFETCH(int, set);
    const ProblemSet &listed = setNumbered(set);
    const ProblemBank &bank = listed.bank();
    const QStringList placeholders{u"（ア）"_s, u"（イ）"_s, u"（ウ）"_s, u"（エ）"_s};
    QSet<QString> kinds;
    for (quint32 seed = 0; seed < 200; ++seed) {
        WorksheetRequest request;
        request.setNumber = set;
        request.problems = 1;
        request.seed = seed;
        const Worksheet worksheet = composeWorksheet(listed, request);
        const WorksheetProblem &problem = worksheet.problems.front();

        SeededRandomSource random(seed);
        SheetState sheet(bank, random);
        sheet.pose();
        QCOMPARE(problem.modelExpression, sheet.modelExpression());
        QCOMPARE(problem.modelAnswer, sheet.modelAnswer());
        QString caption;
        for (int k = 0; k < PromptCount; ++k) {
            if (sheet.promptVisible(Prompt(k)))
                caption = q(bank.promptCaption(Prompt(k)));
        }
        kinds.insert(caption);
        QString expected = caption;
        QStringList listedSlots;
        for (Box slot : {Box::A, Box::I, Box::U, Box::E}) {
            const QString &name = placeholders[index(slot)];
            if (!sheet.slotVisible(slot))
                continue;
            if (caption.contains(name))
                expected.replace(name, q(sheet.boxText(slot)));
            else
                listedSlots << name + u"　"_s + q(sheet.boxText(slot));
        }
        QCOMPARE(q(problem.prompt), expected);
        QCOMPARE(q(problem.listedSlots), listedSlots);
        // No placeholder is left for the pupil to puzzle over.
        for (const QString &name : placeholders)
            QVERIFY2(!q(problem.prompt).contains(name), qPrintable(q(problem.prompt)));
    }
    // All ten kinds came up.
    QCOMPARE(kinds.size(), PromptCount);
}

void TestWorksheet::sameSeedSameSheet()
{
    WorksheetRequest request;
    request.setNumber = 2;
    request.problems = 40;
    request.seed = 20261222;
    const Worksheet first = composeWorksheet(setNumbered(2), request);
    const Worksheet second = composeWorksheet(setNumbered(2), request);
    QCOMPARE(first.problems.size(), 40u);
    for (std::size_t k = 0; k < first.problems.size(); ++k) {
        QCOMPARE(first.problems[k].number, int(k + 1));
        QCOMPARE(second.problems[k].prompt, first.problems[k].prompt);
        QCOMPARE(second.problems[k].modelAnswer, first.problems[k].modelAnswer);
    }
    request.seed += 1;
    const Worksheet other = composeWorksheet(setNumbered(2), request);
    int same = 0;
    for (std::size_t k = 0; k < other.problems.size(); ++k)
        same += other.problems[k].prompt == first.problems[k].prompt;
    QVERIFY2(same < 10, qPrintable(QString::number(same)));
}

void TestWorksheet::noTwoAlike_data()
{
    test::addSetRows();
}

void TestWorksheet::noTwoAlike()
{
    QFETCH(int, set);
    for (quint32 seed : {0u, 1u, 77u, 2147483647u}) {
        WorksheetRequest request;
        request.setNumber = set;
        request.problems = WorksheetRequest::MaxProblems;
        request.seed = seed;
        const Worksheet worksheet = composeWorksheet(setNumbered(set), request);
        QSet<QString> seen;
        for (const WorksheetProblem &problem : worksheet.problems) {
            const QString likeness = q(problem.prompt) + q(problem.listedSlots).join(u'|') + u'|'
                + q(problem.modelExpression);
            QVERIFY2(!seen.contains(likeness), qPrintable(likeness));
            seen.insert(likeness);
        }
    }
}

void TestWorksheet::titles()
{
    // The set's name, as the table of contents gives it.
    for (const auto &[set, title] :
         {std::pair{1, u"小4文章問題①"_s}, {2, u"小4文章問題②"_s}, {3, u"小4文章問題③"_s}}) {
        WorksheetRequest request;
        request.setNumber = set;
        request.problems = 1;
        QCOMPARE(q(composeWorksheet(setNumbered(set), request).title), title);
    }
}

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
