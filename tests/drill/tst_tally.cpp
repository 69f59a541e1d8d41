// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tally since the drill started: what counts (the first Grade of a
// posed problem), its line and its words of praise, and how a sheet shows
// them.

#include "drill/SheetState.h"
#include "drill/Tally.h"
#include "foundations/RandomSource.h"
#include "layout/SheetView.h"
#include "sets/ProblemSets.h"
#include "support/CoreTexts.h"
#include "support/SetRows.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;

// Two ways of driving the code meet here: some tests hand results straight to a Tally, others play
// rounds on a SheetState that was given a pointer to one before its first load. Counts are kept
// under a set number, so a test has to read them back with the number it counted under. What comes
// out is compared as raw counts, as text from tallyText and praiseText, or as the boxes of a
// SheetMirror's view. No counts pass from one test or row to the next, because the objects are
// local to each run.
class TestTally : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void counts_data();
    void counts();
    void praise_data();
    void praise();
    void setsApart();
    // The shared rows supply the int column "set" that the test fetches, so the test runs once for
    // each row.
    void sheetShowsItsLine_data() { test::addSetRows(); }
    void sheetShowsItsLine();
    void sheetWithoutTally();
};

// A round on a sheet: 'p' a Pose, 'g' a Grade with a wrong answer, 'r' a
// Grade with the model typed in (○○), 'l' a load.
void TestTally::counts_data()
{
    QTest::addColumn<QString>("round");
    QTest::addColumn<int>("graded");
    QTest::addColumn<int>("right");
    QTest::newRow("nothing graded") << u"lp"_s << 0 << 0;
    QTest::newRow("one wrong") << u"lg"_s << 1 << 0;
    QTest::newRow("one right") << u"lr"_s << 1 << 1;
    QTest::newRow("graded again counts nothing") << u"lggg"_s << 1 << 0;
    QTest::newRow("wrong, then right: the first Grade counts") << u"lgr"_s << 1 << 0;
    QTest::newRow("right, then wrong: the first Grade counts") << u"lrg"_s << 1 << 1;
    // Four problems, the load's and three Poses', graded wrong, right, wrong, right: 4 graded, 2
    // right.
    QTest::newRow("each Pose a problem of its own") << u"lgprpgpr"_s << 4 << 2;
    // The second Pose replaces a problem nobody graded, and that one adds nothing to either count.
    QTest::newRow("a Pose not graded") << u"lrppr"_s << 2 << 2;
    QTest::newRow("a new load is a new problem") << u"lrlr"_s << 2 << 2;
}

namespace {

// Works on whatever state the sheet is in, so a round can also be played one step per call. A
// Grade step needs a problem from an earlier load or Pose.
void play(SheetState &sheet, const QString &round)
{
    for (const QChar step : round) {
        switch (step.unicode()) {
        case 'l':
            sheet.load();
            break;
        case 'p':
            sheet.pose();
            break;
        case 'g':
            sheet.setInputText(InputBox::Expression, u"?");
            sheet.grade();
            break;
        default:
            // The model is read at this step, since it belongs to the problem now posed; both
            // boxes must match for ○○.
            sheet.setInputText(InputBox::Expression, sheet.modelExpression());
            sheet.setInputText(InputBox::Answer, sheet.modelAnswer());
            sheet.grade();
            break;
        }
    }
}

} // namespace

void TestTally::counts()
{
    QFETCH(QString, round);
    QFETCH(int, graded);
    QFETCH(int, right);
    const ProblemSet &set = test::setNumbered(1);
    SeededRandomSource random(4);
    SheetState sheet(set.bank(), random);
    Tally tally;
    // Set before the round is played, so that its first Grade already reaches the tally.
    sheet.setTally(&tally, set.number);
    play(sheet, round);
    QCOMPARE(tally.of(set.number).graded, graded);
    QCOMPARE(tally.of(set.number).right, right);
    QCOMPARE(q(tallyText(tally.of(set.number))),
             u"きょう %1もん中 %2もん ○"_s.arg(graded).arg(right));
}

void TestTally::praise_data()
{
    QTest::addColumn<QString>("results"); // one character a graded problem: 'o' ○○, 'x' not
    QTest::addColumn<QString>("praise");  // after the last of them
    QTest::newRow("nine: none yet") << u"ooooooooo"_s << QString();
    QTest::newRow("ten, every one right") << u"oooooooooo"_s << u"10もん できたね！ ぜんぶ ○！"_s;
    // Seven of ten is the lowest score with this praise; the next row, with six, gets the weaker
    // words.
    QTest::newRow("ten, seven right")
        << u"oooxoxoxoo"_s << u"10もん できたね！ よく できました。"_s;
    QTest::newRow("ten, six right")
        << u"ooxoxoxoxo"_s << u"10もん できたね！ つぎも がんばろう。"_s;
    QTest::newRow("ten, none right")
        << u"xxxxxxxxxx"_s << u"10もん できたね！ つぎも がんばろう。"_s;
    QTest::newRow("eleven: none") << u"ooooooooooo"_s << QString();
    // This row and the next both end at 20 graded and 10 right, so the totals alone can't choose
    // the words: only the last ten results do.
    QTest::newRow("twenty: of the second ten")
        << u"xxxxxxxxxxoooooooooo"_s << u"20もん できたね！ ぜんぶ ○！"_s;
    QTest::newRow("twenty, the first ten right")
        << u"ooooooooooxxxxxxxxxx"_s << u"20もん できたね！ つぎも がんばろう。"_s;
}

void TestTally::praise()
{
    QFETCH(QString, results);
    QFETCH(QString, praise);
    Tally tally;
    for (const QChar result : results)
        tally.count(2, result == u'o');
    QCOMPARE(q(praiseText(tally.of(2))), praise);
}

void TestTally::setsApart()
{
    Tally tally;
    tally.count(1, true);
    tally.count(3, false);
    tally.count(3, true);
    QCOMPARE(tally.of(1).graded, 1);
    QCOMPARE(tally.of(3).graded, 2);
    QCOMPARE(tally.of(3).right, 1);
    // A set that was never counted reads as zeros.
    QCOMPARE(tally.of(2).graded, 0);
    QCOMPARE(q(tallyText(tally.of(2))), u"きょう 0もん中 0もん ○"_s);
}

// The sheet's own line and its praise, through the view: the praise after
// the tenth graded problem, gone at the next Pose.
void TestTally::sheetShowsItsLine()
{
    QFETCH(int, set);
    const ProblemSet &problemSet = test::setNumbered(set);
    SeededRandomSource random(9);
    SheetState sheet(problemSet.bank(), random);
    Tally tally;
    sheet.setTally(&tally, set);
    SheetMirror mirror(problemSet.layout(), sheet);
    sheet.load();
    SheetView view = mirror.view();
    QVERIFY(view[SheetRole::Tally].visible);
    QCOMPARE(q(view[SheetRole::Tally].text), u"きょう 0もん中 0もん ○"_s);
    QVERIFY(!view[SheetRole::Praise].visible);
    for (int k = 1; k <= 10; ++k) {
        // The load has already posed the first problem, so Poses start with the second.
        if (k > 1)
            sheet.pose();
        play(sheet, k % 2 ? u"r"_s : u"g"_s);
        view = mirror.view();
        // Odd k is right and even k wrong, so the right ones are k / 2 rounded up: 2 at k = 3, 5
        // at k = 10.
        QCOMPARE(q(view[SheetRole::Tally].text),
                 u"きょう %1もん中 %2もん ○"_s.arg(k).arg((k + 1) / 2));
        QCOMPARE(view[SheetRole::Praise].visible, k == 10);
    }
    QCOMPARE(q(view[SheetRole::Praise].text), u"10もん できたね！ つぎも がんばろう。"_s);
    // A repeated Grade leaves the count at ten, and the praise stays up.
    sheet.grade();
    QVERIFY(mirror.view()[SheetRole::Praise].visible);
    // The count is still ten after this Pose, so the praise can't hang on the count alone; it also
    // needs the current problem to be graded.
    sheet.pose();
    view = mirror.view();
    QVERIFY(!view[SheetRole::Praise].visible);
    QCOMPARE(q(view[SheetRole::Tally].text), u"きょう 10もん中 5もん ○"_s);
}

void TestTally::sheetWithoutTally()
{
    const ProblemSet &set = test::setNumbered(1);
    SeededRandomSource random(2);
    SheetState sheet(set.bank(), random);
    SheetMirror mirror(set.layout(), sheet);
    // Grading has to work with no tally set, and both boxes then stay hidden.
    play(sheet, u"lrpr"_s);
    QCOMPARE(sheet.tally(), std::nullopt);
    const SheetView view = mirror.view();
    QVERIFY(!view[SheetRole::Tally].visible);
    QVERIFY(!view[SheetRole::Praise].visible);
}

QTEST_APPLESS_MAIN(TestTally)

#include "tst_tally.moc"
