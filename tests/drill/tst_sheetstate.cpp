// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/SheetState.h"
#include "foundations/InternalError.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"
#include "support/CoreTexts.h"
#include "support/ScriptedRandomSource.h"
#include "support/SetRows.h"
#include "support/SheetPhase.h"

#include <QList>
#include <QTest>

#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::Draws;
using test::firstDraw;
using test::q;
using test::ScriptedRandomSource;
using test::u;

Q_DECLARE_METATYPE(bunsho::InputBox)

namespace {

const std::array allPrompts{Prompt::Problem1, Prompt::Problem2, Prompt::Problem3, Prompt::Problem4,
                            Prompt::Problem5, Prompt::Problem6, Prompt::Problem7, Prompt::Problem8,
                            Prompt::Problem9, Prompt::Problem10};

int visiblePromptCount(const SheetState &sheet)
{
    return int(std::count_if(allPrompts.begin(), allPrompts.end(),
                             [&](Prompt p) { return sheet.promptVisible(p); }));
}

// Set 1, problem 1: "100×10＝1000" and "1000円" from (ア) 1, (イ) 1.
Draws priceProblem(int hundreds = 1, int tens = 1)
{
    return firstDraw(1, hundreds, tens, 5, 5);
}

EditState edit(const QString &text, int cursor, int selectionStart = 0, int selectionLength = 0)
{
    return EditState{u(text), cursor, selectionStart, selectionLength};
}

const ProblemBank &problemSet1()
{
    return test::setNumbered(1).bank();
}

const ProblemBank &problemSet2()
{
    return test::setNumbered(2).bank();
}

// A seeded sequence, into which a test may put one real to come next; it
// counts its reseeds and draws, and a reseed starts nothing new.
class SeededCountingSource final : public RandomSource
{
public:
    explicit SeededCountingSource(std::uint64_t seed) { m_generator.seed(seed); }

    void comeNext(double real) { m_first = real; }
    void reseed() override { ++reseeds; }
    double nextReal() override
    {
        ++draws;
        if (!m_first)
            return m_generator.nextReal();
        return std::exchange(m_first, std::nullopt).value();
    }

    int reseeds = 0;
    int draws = 0;

private:
    ClockRandomSource m_generator;
    std::optional<double> m_first;
};

// What the state tells its window: how often it changed, and the boxes it
// asked the focus for, in order.
struct HeardNews : SheetState::Listener
{
    explicit HeardNews(SheetState &sheet)
        : m_sheet(sheet)
    {
        sheet.setListener(this);
    }
    ~HeardNews() override { m_sheet.setListener(nullptr); }

    // Each request of the focus comes with the change that follows it.
    void changed() override
    {
        ++changes;
        if (m_sheet.focusRequests() != m_focusRequests) {
            QCOMPARE(m_sheet.focusRequests(), m_focusRequests + 1);
            m_focusRequests = m_sheet.focusRequests();
            focus.append(*m_sheet.focusRequest());
        }
    }

    int changes = 0;
    QList<InputBox> focus;

private:
    SheetState &m_sheet;
    int m_focusRequests = 0;
};

} // namespace

class TestSheetState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void beforeLoadEverythingStandsAsLaidOut();
    void loadPosesTheFirstProblem();
    void commonFirstDrawRepeatsWhileASlotIsZero_data();
    void commonFirstDrawRepeatsWhileASlotIsZero();
    void slotTextsOfTheFirstDraw_data();
    void slotTextsOfTheFirstDraw();
    void poseResetsTheCycleAndMovesTheFocus();
    void poseHidesTheSlotsOfTheLastProblem();
    void zeroAndTenPoseTheSameProblem();
    void poseOfAGivenType_data();
    void poseOfAGivenType();
    void poseOfATypeOutOfRange();
    void grade_data();
    void grade();
    void typingAfterGradeKeepsTheMarks();
    void showModelOnlyAfterGrade();
    void stateTable();
    void keypad_data();
    void keypad();
    void keyWithNoRecordedBoxDoesNothing();
    void clearEmptiesOnlyTheRecordedBox();
    void scratchBoxSurvivesPose();
};

void TestSheetState::beforeLoadEverythingStandsAsLaidOut()
{
    ScriptedRandomSource source;
    SheetState sheet(problemSet2(), source);
    QCOMPARE(sheet.problemType(), std::nullopt);
    QCOMPARE(q(problemTypeCaption(sheet.problemType())), u"Label6"_s);
    QCOMPARE(sheet.focusTracker(), std::nullopt);
    QCOMPARE(q(sheet.boxText(Box::A)), u"Text4"_s);
    QCOMPARE(q(sheet.boxText(Box::E)), u"Text7"_s);
    QCOMPARE(q(sheet.boxText(Box::WorkField1)), u"Text10"_s);
    QCOMPARE(q(sheet.boxText(Box::WorkField2)), u"Text11"_s);
    QCOMPARE(q(sheet.modelExpression()), u"Text8"_s);
    QCOMPARE(q(sheet.modelAnswer()), u"Text9"_s);
    QCOMPARE(q(sheet.expressionMark()), u"○"_s);
    QVERIFY(sheet.modelVisible());
    QVERIFY(sheet.showModelEnabled());
    QCOMPARE(visiblePromptCount(sheet), 10);
    QVERIFY(sheet.hasWorkFields());
    QCOMPARE(source.drawn(), 0);
}

void TestSheetState::loadPosesTheFirstProblem()
{
    ScriptedRandomSource source(priceProblem(37, 5));
    SheetState sheet(problemSet1(), source);
    HeardNews news(sheet);
    sheet.setInputText(InputBox::Expression, u"old");
    sheet.setInputText(InputBox::Answer, u"old");

    sheet.load();

    QCOMPARE(source.reseeds(), 1);
    QCOMPARE(source.remaining(), 0);
    QCOMPARE(sheet.problemType(), 1);
    QCOMPARE(q(sheet.boxText(Box::A)), u"3700"_s);
    QCOMPARE(q(sheet.boxText(Box::I)), u"50"_s);
    QCOMPARE(q(sheet.boxText(Box::U)), u"5"_s);
    QCOMPARE(q(sheet.boxText(Box::E)), u"5"_s);
    QCOMPARE(q(sheet.modelExpression()), u"3700×50＝185000"_s);
    QCOMPARE(q(sheet.modelAnswer()), u"185000円"_s);
    QVERIFY(sheet.promptVisible(Prompt::Problem1));
    QCOMPARE(visiblePromptCount(sheet), 1);
    QVERIFY(sheet.slotVisible(Box::A) && sheet.slotVisible(Box::I));
    QVERIFY(!sheet.slotVisible(Box::U) && !sheet.slotVisible(Box::E));
    QCOMPARE(q(sheet.inputText(InputBox::Expression)), QString());
    QCOMPARE(q(sheet.inputText(InputBox::Answer)), QString());
    QCOMPARE(test::phaseOf(sheet), test::Phase::Posed);
    QVERIFY(!sheet.marksVisible());
    QVERIFY(!sheet.modelVisible());
    QVERIFY(!sheet.showModelEnabled());
    // The load leaves the focus to the window: Text1 is first in tab order.
    QCOMPARE(news.focus.size(), 0);
    QCOMPARE(sheet.focusTracker(), std::nullopt);
    QCOMPARE(news.changes, 1);
}

void TestSheetState::commonFirstDrawRepeatsWhileASlotIsZero_data()
{
    QTest::addColumn<Draws>("rejected");

    QTest::newRow("(ア) 0 gives 000") << Draws{{100, 0}, {10, 4}, {100, 7}, {100, 8}};
    QTest::newRow("(イ) 0") << Draws{{100, 9}, {10, 0}, {100, 7}, {100, 8}};
    QTest::newRow("(ウ) 0") << Draws{{100, 9}, {10, 4}, {100, 0}, {100, 8}};
    QTest::newRow("(エ) 0") << Draws{{100, 9}, {10, 4}, {100, 7}, {100, 0}};
}

void TestSheetState::commonFirstDrawRepeatsWhileASlotIsZero()
{
    QFETCH(Draws, rejected);
    // Problem 3 of set 1 makes no draws of its own.
    ScriptedRandomSource source(Draws{{10, 3}} + rejected
                                + Draws{{100, 2}, {10, 3}, {100, 4}, {100, 6}});
    SheetState sheet(problemSet1(), source);
    sheet.load();
    QCOMPARE(source.remaining(), 0);
    QCOMPARE(q(sheet.boxText(Box::A)), u"200"_s);
    QCOMPARE(q(sheet.boxText(Box::I)), u"30"_s);
    QCOMPARE(q(sheet.boxText(Box::U)), u"4"_s);
    QCOMPARE(q(sheet.boxText(Box::E)), u"6"_s);
    QCOMPARE(q(sheet.modelExpression()), u"4×2＝8"_s);
}

void TestSheetState::slotTextsOfTheFirstDraw_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("i");
    QTest::addColumn<QString>("textA");
    QTest::addColumn<QString>("textI");

    QTest::newRow("smallest") << 1 << 1 << u"100"_s << u"10"_s;
    QTest::newRow("37 becomes 3700") << 37 << 5 << u"3700"_s << u"50"_s;
    QTest::newRow("largest") << 100 << 10 << u"10000"_s << u"100"_s;
}

void TestSheetState::slotTextsOfTheFirstDraw()
{
    QFETCH(int, a);
    QFETCH(int, i);
    QFETCH(QString, textA);
    QFETCH(QString, textI);
    ScriptedRandomSource source(firstDraw(3, a, i, 100, 1));
    SheetState sheet(problemSet1(), source);
    sheet.load();
    QCOMPARE(q(sheet.boxText(Box::A)), textA);
    QCOMPARE(q(sheet.boxText(Box::I)), textI);
    QCOMPARE(q(sheet.boxText(Box::U)), u"100"_s);
    QCOMPARE(q(sheet.boxText(Box::E)), u"1"_s);
}

void TestSheetState::poseResetsTheCycleAndMovesTheFocus()
{
    ScriptedRandomSource source(priceProblem() + priceProblem(2, 2));
    SheetState sheet(problemSet1(), source);
    sheet.load();
    sheet.boxFocused(InputBox::Answer);
    sheet.setInputText(InputBox::Expression, u"100×10＝1000");
    sheet.setInputText(InputBox::Answer, u"1000円");
    sheet.grade();
    QVERIFY(sheet.showModelEnabled());
    HeardNews news(sheet);

    sheet.pose();

    QCOMPARE(source.reseeds(), 2);
    QCOMPARE(source.remaining(), 0);
    QCOMPARE(q(sheet.modelExpression()), u"200×20＝4000"_s);
    QCOMPARE(test::phaseOf(sheet), test::Phase::Posed);
    QVERIFY(!sheet.showModelEnabled());
    QVERIFY(!sheet.marksVisible());
    // The marks keep their captions while hidden.
    QCOMPARE(q(sheet.expressionMark()), u"○"_s);
    QCOMPARE(q(sheet.inputText(InputBox::Expression)), QString());
    QCOMPARE(q(sheet.inputText(InputBox::Answer)), QString());
    QCOMPARE(news.focus.size(), 1);
    QCOMPARE(news.focus.at(0), InputBox::Expression);
    QCOMPARE(sheet.focusTracker(), InputBox::Expression);
}

void TestSheetState::poseHidesTheSlotsOfTheLastProblem()
{
    // Problem 9 shows (イ) and (ウ); problem 3 then shows (ウ) alone.
    ScriptedRandomSource source(firstDraw(9, 3, 4, 5, 6) + firstDraw(3, 7, 8, 9, 10));
    SheetState sheet(problemSet1(), source);
    sheet.load();
    QVERIFY(sheet.slotVisible(Box::I) && sheet.slotVisible(Box::U));
    QVERIFY(sheet.promptVisible(Prompt::Problem9));
    sheet.pose();
    QVERIFY(!sheet.slotVisible(Box::A));
    QVERIFY(!sheet.slotVisible(Box::I));
    QVERIFY(sheet.slotVisible(Box::U));
    QVERIFY(!sheet.slotVisible(Box::E));
    QVERIFY(!sheet.promptVisible(Prompt::Problem9));
    QVERIFY(sheet.promptVisible(Prompt::Problem3));
    QCOMPARE(visiblePromptCount(sheet), 1);
    // The hidden slots keep their drawn texts.
    QCOMPARE(q(sheet.boxText(Box::A)), u"700"_s);
    QCOMPARE(q(sheet.boxText(Box::I)), u"80"_s);
}

void TestSheetState::zeroAndTenPoseTheSameProblem()
{
    ScriptedRandomSource source(firstDraw(0, 3, 4, 12, 6) + firstDraw(10, 3, 4, 12, 6));
    SheetState sheet(problemSet1(), source);
    sheet.load();
    const QString expression = q(sheet.modelExpression());
    const QString answer = q(sheet.modelAnswer());
    QCOMPARE(sheet.problemType(), 0);
    QVERIFY(sheet.promptVisible(Prompt::Problem10));
    sheet.pose();
    QCOMPARE(sheet.problemType(), 10);
    QCOMPARE(q(problemTypeCaption(sheet.problemType())), u"10"_s);
    QVERIFY(sheet.promptVisible(Prompt::Problem10));
    QCOMPARE(q(sheet.modelExpression()), expression);
    QCOMPARE(q(sheet.modelAnswer()), answer);
    QCOMPARE(expression, u"12×(12×2)＝288"_s);
    QCOMPARE(answer, u"288ｃ㎡"_s);
}

void TestSheetState::poseOfAGivenType_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("type");
    for (const ProblemSet &set : problemSets()) {
        for (int type = 0; type <= 10; ++type) {
            const QByteArray row =
                "set " + QByteArray::number(set.number) + ", type " + QByteArray::number(type);
            QTest::newRow(row.constData()) << set.number << type;
        }
    }
}

// pose(type) is the Pose whose type draw gave type: from the same draws
// after it, the same problem, the same state, the same news.
void TestSheetState::poseOfAGivenType()
{
    QFETCH(int, set);
    QFETCH(int, type);
    const ProblemBank &bank = test::setNumbered(set).bank();
    for (std::uint64_t seed : {1u, 20u, 300u}) {
        SeededCountingSource drawn(seed);
        SeededCountingSource given(seed);
        SheetState drawnSheet(bank, drawn);
        SheetState givenSheet(bank, given);
        drawnSheet.load();
        givenSheet.load();
        QCOMPARE(givenSheet.modelExpression(), drawnSheet.modelExpression());
        // The type draw of the one Pose; the other's type is given.
        drawn.comeNext(test::realFor({10, type}));
        drawnSheet.boxFocused(InputBox::Answer);
        givenSheet.boxFocused(InputBox::Answer);
        givenSheet.setInputText(InputBox::Answer, u"12");
        drawnSheet.setInputText(InputBox::Answer, u"12");
        HeardNews drawnNews(drawnSheet);
        HeardNews givenNews(givenSheet);
        const int problemsDrawn = givenSheet.problemsDrawn();

        drawnSheet.pose();
        givenSheet.pose(type);

        QCOMPARE(givenSheet.problemType(), type);
        QCOMPARE(drawnSheet.problemType(), type);
        QCOMPARE(given.reseeds, drawn.reseeds);
        QCOMPARE(given.draws + 1, drawn.draws);
        for (int k = 0; k < BoxCount; ++k)
            QCOMPARE(givenSheet.boxText(Box(k)), drawnSheet.boxText(Box(k)));
        for (Box slot : {Box::A, Box::I, Box::U, Box::E})
            QCOMPARE(givenSheet.slotVisible(slot), drawnSheet.slotVisible(slot));
        for (Prompt prompt : allPrompts)
            QCOMPARE(givenSheet.promptVisible(prompt), drawnSheet.promptVisible(prompt));
        QCOMPARE(visiblePromptCount(givenSheet), 1);
        QCOMPARE(givenSheet.modelExpression(), drawnSheet.modelExpression());
        QCOMPARE(givenSheet.modelAnswer(), drawnSheet.modelAnswer());
        QCOMPARE(test::phaseOf(givenSheet), test::Phase::Posed);
        QCOMPARE(givenSheet.showModelEnabled(), false);
        QCOMPARE(givenSheet.marksVisible(), false);
        QCOMPARE(q(givenSheet.inputText(InputBox::Answer)), QString());
        QCOMPARE(givenSheet.focusTracker(), InputBox::Expression);
        QCOMPARE(givenNews.focus, drawnNews.focus);
        QCOMPARE(givenNews.focus, QList<InputBox>{InputBox::Expression});
        QCOMPARE(givenNews.changes, drawnNews.changes);
        QCOMPARE(givenSheet.problemsDrawn(), problemsDrawn + 1);
    }
}

void TestSheetState::poseOfATypeOutOfRange()
{
    SeededCountingSource random(5);
    SheetState sheet(problemSet1(), random);
    sheet.load();
    const QString expression = q(sheet.modelExpression());
    QVERIFY_THROWS_EXCEPTION(InternalError, sheet.pose(11));
    QVERIFY_THROWS_EXCEPTION(InternalError, sheet.pose(-1));
    // Nothing was drawn or changed.
    QCOMPARE(q(sheet.modelExpression()), expression);
    QCOMPARE(sheet.problemsDrawn(), 1);
}

void TestSheetState::grade_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expressionMark");
    QTest::addColumn<QString>("answerMark");

    QTest::newRow("empty boxes") << QString() << QString() << u"×"_s << u"×"_s;
    QTest::newRow("both right") << u"100×10＝1000"_s << u"1000円"_s << u"○"_s << u"○"_s;
    QTest::newRow("answer only") << u"100×10=1000"_s << u"1000円"_s << u"×"_s << u"○"_s;
    QTest::newRow("a blank added") << u"100×10＝1000 "_s << u"1000円"_s << u"×"_s << u"○"_s;
    QTest::newRow("full-width digits") << u"100×10＝1000"_s << u"１０００円"_s << u"○"_s << u"×"_s;
    QTest::newRow("letter x for times") << u"100x10＝1000"_s << u"1000"_s << u"×"_s << u"×"_s;
}

void TestSheetState::grade()
{
    QFETCH(QString, expression);
    QFETCH(QString, answer);
    QFETCH(QString, expressionMark);
    QFETCH(QString, answerMark);
    ScriptedRandomSource source(priceProblem());
    SheetState sheet(problemSet1(), source);
    sheet.load();
    sheet.setInputText(InputBox::Expression, u(expression));
    sheet.setInputText(InputBox::Answer, u(answer));
    sheet.grade();
    QCOMPARE(q(sheet.expressionMark()), expressionMark);
    QCOMPARE(q(sheet.answerMark()), answerMark);
    QVERIFY(sheet.marksVisible());
    QVERIFY(sheet.showModelEnabled());
    QCOMPARE(test::phaseOf(sheet), test::Phase::Graded);
}

void TestSheetState::typingAfterGradeKeepsTheMarks()
{
    ScriptedRandomSource source(priceProblem());
    SheetState sheet(problemSet1(), source);
    sheet.load();
    sheet.grade();
    sheet.setInputText(InputBox::Expression, u"100×10＝1000");
    QCOMPARE(q(sheet.expressionMark()), u"×"_s);
    sheet.grade(); // each press compares again
    QCOMPARE(q(sheet.expressionMark()), u"○"_s);
}

void TestSheetState::showModelOnlyAfterGrade()
{
    ScriptedRandomSource source(priceProblem() + priceProblem());
    SheetState sheet(problemSet1(), source);
    sheet.load();
    sheet.showModel();
    QVERIFY(!sheet.modelVisible());
    sheet.grade();
    sheet.showModel();
    QVERIFY(sheet.modelVisible());
    sheet.hideModel();
    sheet.pose();
    sheet.showModel();
    QVERIFY(!sheet.modelVisible());
}

void TestSheetState::stateTable()
{
    using Phase = test::Phase;
    ScriptedRandomSource source(priceProblem() + priceProblem());
    SheetState sheet(problemSet1(), source);
    sheet.load();
    QCOMPARE(test::phaseOf(sheet), Phase::Posed);
    sheet.grade();
    QCOMPARE(test::phaseOf(sheet), Phase::Graded);
    sheet.grade();
    QCOMPARE(test::phaseOf(sheet), Phase::Graded);
    sheet.showModel();
    QCOMPARE(test::phaseOf(sheet), Phase::ModelShown);
    QVERIFY(sheet.marksVisible() && sheet.showModelEnabled() && sheet.modelVisible());
    sheet.hideModel();
    QCOMPARE(test::phaseOf(sheet), Phase::Graded);
    QVERIFY(sheet.marksVisible() && sheet.showModelEnabled() && !sheet.modelVisible());
    sheet.pose();
    QCOMPARE(test::phaseOf(sheet), Phase::Posed);
    QVERIFY(!sheet.marksVisible() && !sheet.showModelEnabled() && !sheet.modelVisible());
}

void TestSheetState::keypad_data()
{
    QTest::addColumn<EditState>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    QTest::newRow("caret in the middle") << edit(u"12"_s, 1) << u"7"_s << u"172"_s << 2;
    QTest::newRow("selection replaced") << edit(u"1345"_s, 3, 1, 2) << u"÷"_s << u"1÷5"_s << 2;
    QTest::newRow("at the end") << edit(u"3"_s, 1) << u"ｃｍ"_s << u"3ｃｍ"_s << 3;
    QTest::newRow("at the start") << edit(u"5"_s, 0) << u"("_s << u"(5"_s << 1;
    QTest::newRow("word key") << edit(u"4本"_s, 2) << u"できて"_s << u"4本できて"_s << 5;
    QTest::newRow("whole text selected") << edit(u"99"_s, 2, 0, 2) << u"1"_s << u"1"_s << 1;
}

void TestSheetState::keypad()
{
    QFETCH(EditState, before);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    for (InputBox box : {InputBox::Expression, InputBox::Answer, InputBox::Scratch}) {
        ScriptedRandomSource source;
        SheetState sheet(problemSet2(), source);
        HeardNews news(sheet);
        sheet.boxFocused(box);
        sheet.setInput(box, before);
        sheet.pressKey(u(key));
        QCOMPARE(q(sheet.inputText(box)), text);
        QCOMPARE(sheet.input(box).cursor, cursor);
        QCOMPARE(sheet.input(box).selectionLength, 0);
        QCOMPARE(news.focus.size(), 1);
        QCOMPARE(news.focus.at(0), box);
        QCOMPARE(sheet.focusTracker(), box);
    }
}

void TestSheetState::keyWithNoRecordedBoxDoesNothing()
{
    ScriptedRandomSource source;
    SheetState sheet(problemSet1(), source);
    HeardNews news(sheet);
    sheet.setInputText(InputBox::Expression, u"12");
    sheet.pressKey(u"5");
    sheet.clearKey();
    QCOMPARE(q(sheet.inputText(InputBox::Expression)), u"12"_s);
    QCOMPARE(news.focus.size(), 0);
    QCOMPARE(sheet.focusTracker(), std::nullopt);
}

void TestSheetState::clearEmptiesOnlyTheRecordedBox()
{
    ScriptedRandomSource source;
    SheetState sheet(problemSet1(), source);
    sheet.setInputText(InputBox::Expression, u"12");
    sheet.setInputText(InputBox::Answer, u"34");
    sheet.boxFocused(InputBox::Answer);
    sheet.clearKey();
    QCOMPARE(q(sheet.inputText(InputBox::Expression)), u"12"_s);
    QCOMPARE(q(sheet.inputText(InputBox::Answer)), QString());
    QCOMPARE(sheet.focusTracker(), InputBox::Answer);
}

void TestSheetState::scratchBoxSurvivesPose()
{
    ScriptedRandomSource source(priceProblem() + priceProblem());
    SheetState sheet(problemSet1(), source);
    sheet.load();
    sheet.boxFocused(InputBox::Scratch);
    sheet.pressKey(u"7");
    sheet.grade();
    sheet.pose();
    QCOMPARE(q(sheet.inputText(InputBox::Scratch)), u"7"_s);
    // After a Pose keys write into Text1 again.
    sheet.pressKey(u"8");
    QCOMPARE(q(sheet.inputText(InputBox::Expression)), u"8"_s);
    QCOMPARE(q(sheet.inputText(InputBox::Scratch)), u"7"_s);
}

QTEST_GUILESS_MAIN(TestSheetState)
#include "tst_sheetstate.moc"
