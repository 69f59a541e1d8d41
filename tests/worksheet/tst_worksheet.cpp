// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets as the core composes them: each problem a Pose of its own
// set's sheet with its kind, its values in the sentence, its answers the
// sheet's model texts; the kinds in turn, each (set, type) once a round and
// never one twice in a row; the same seed, the same sheet, a short sheet
// the beginning of a long one; no two problems alike; only numbers a
// teacher would set, and the redraw for them bounded.

#include "drill/ProblemBank.h"
#include "drill/SheetState.h"
#include "drill/ValueRule.h"
#include "foundations/RandomSource.h"
#include "support/CoreTexts.h"
#include "support/PaperNumbers.h"
#include "support/ScriptedRandomSource.h"
#include "support/SetRows.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLines.h"
#include "worksheet/WorksheetPages.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;
using test::setNumbered;
using test::u;

namespace {

const QStringList placeholders{u"（ア）"_s, u"（イ）"_s, u"（ウ）"_s, u"（エ）"_s};

// A problem as paper shows it.
struct Written
{
    QString prompt;
    QStringList listed;
    QString expression;
    QString answer;

    friend bool operator==(const Written &, const Written &) = default;
    QString likeness() const
    {
        return prompt + u'|' + listed.join(u'|') + u'|' + expression + u'|' + answer;
    }
};

// What of a problem's texts a teacher would not set (support/PaperNumbers.h,
// which reads the texts alone); empty when there is none.
QString unsetIn(const Written &written)
{
    return test::unsetNumbers({written.prompt, written.listed, written.expression, written.answer});
}

Written writtenIn(const WorksheetProblem &problem)
{
    return {q(problem.prompt), q(problem.listedSlots), q(problem.modelExpression),
            q(problem.modelAnswer)};
}

// A worksheet's problems in order, each with its number and kind.
QStringList written(const Worksheet &worksheet)
{
    QStringList problems;
    for (const WorksheetProblem &problem : worksheet.problems) {
        problems << u"(%1) %2-%3 %4"_s.arg(problem.number)
                        .arg(problem.kind.setNumber)
                        .arg(problem.kind.problemType)
                        .arg(writtenIn(problem).likeness());
    }
    return problems;
}

// What a sheet shows, each shown slot's value put into its placeholder or,
// where the prompt does not name it, listed under it.
Written writtenOn(const SheetState &sheet)
{
    Written written;
    for (int k = 0; k < PromptCount; ++k) {
        if (sheet.promptVisible(Prompt(k)))
            written.prompt = q(sheet.bank().promptCaption(Prompt(k)));
    }
    for (Box slot : {Box::A, Box::I, Box::U, Box::E}) {
        const QString &name = placeholders[index(slot)];
        if (!sheet.slotVisible(slot))
            continue;
        if (written.prompt.contains(name))
            written.prompt.replace(name, q(sheet.boxText(slot)));
        else
            written.listed << name + u"　"_s + q(sheet.boxText(slot));
    }
    written.expression = q(sheet.modelExpression());
    written.answer = q(sheet.modelAnswer());
    return written;
}

WorksheetRequest requestOf(const QList<int> &sets, int problems, quint32 seed = 0)
{
    WorksheetRequest request;
    request.setNumbers.assign(sets.begin(), sets.end());
    request.problems = problems;
    request.seed = seed;
    return request;
}

QString kindText(const WorksheetKind &kind)
{
    return u"(%1,%2)"_s.arg(kind.setNumber).arg(kind.problemType);
}

// The seed's sequence again: the kinds from a turn of the same sets, and
// each problem a Pose of its own set's sheet with that kind, posed again
// while it comes out like an earlier problem or with numbers a teacher
// would not set (as the printed texts read), up to the bound. The first
// difference from the worksheet, or nothing.
QString differenceFromTheSheets(const Worksheet &worksheet)
{
    SeededRandomSource random(worksheet.request.seed);
    std::map<int, std::unique_ptr<SheetState>> sheets;
    for (int set : worksheet.request.setNumbers)
        sheets[set] = std::make_unique<SheetState>(setNumbered(set).bank(), random);
    KindTurn turn(worksheet.request.setNumbers, random);
    QSet<QString> earlier;
    for (const WorksheetProblem &problem : worksheet.problems) {
        const WorksheetKind kind = turn.next();
        const QString at = u"problem %1: "_s.arg(problem.number);
        if (problem.kind != kind)
            return at + u"kind "_s + kindText(problem.kind) + u", the turn gives "_s
                + kindText(kind);
        SheetState &sheet = *sheets.at(kind.setNumber);
        Written posed;
        for (int attempt = 0; attempt <= WorksheetRedraws; ++attempt) {
            sheet.pose(kind.problemType);
            posed = writtenOn(sheet);
            if (posed == writtenIn(problem))
                break;
            if (!earlier.contains(posed.likeness()) && unsetIn(posed).isEmpty())
                break;
        }
        if (posed != writtenIn(problem))
            return at + writtenIn(problem).likeness() + u", the sheet posed "_s + posed.likeness();
        earlier.insert(posed.likeness());
    }
    return {};
}

} // namespace

class TestWorksheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scriptedProblems_data();
    void scriptedProblems();
    void everyProblemAsTheSheetPosesIt_data();
    void everyProblemAsTheSheetPosesIt();
    void kindsInTurn_data();
    void kindsInTurn();
    void turnIsShuffled_data();
    void turnIsShuffled();
    void shortSheetBeginsTheLongOne_data();
    void shortSheetBeginsTheLongOne();
    void sameSeedSameSheet();
    void noTwoAlike_data();
    void noTwoAlike();
    void numbersATeacherSets_data();
    void numbersATeacherSets();
    void ruleReadsAsThePaper_data();
    void ruleReadsAsThePaper();
    void whatTeachersSaw_data();
    void whatTeachersSaw();
    void redrawsEnd_data();
    void redrawsEnd();
    void titles_data();
    void titles();
    void printTitles_data();
    void printTitles();
    void unbrokenRuns_data();
    void unbrokenRuns();
    void listedText();
    void pages_data();
    void pages();
    void paperWords();
    void classSet_data();
    void classSet();
    void classSetAtTheLastNumber();
    void newSeedsHaveFiveDigits();
};

// The round's ten (or twenty) places are drawn first, one real each, as an
// index into the kinds left in the order of the sets and types; then the
// first problem's own draws, its type given.
void TestWorksheet::scriptedProblems_data()
{
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<int>("firstPick"); // the index of the round's first kind
    QTest::addColumn<test::Draws>("draws");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("answer");
    const auto values = [](int a, int i, int u, int e) {
        return test::firstDraw(0, a, i, u, e).mid(1);
    };
    QTest::newRow("1: two weights in tenths")
        << QList<int>{1} << 4 << values(1, 1, 27, 5) << 1 << 5
        << u"赤い箱は2.7㎏　黄色の箱は0.5㎏です。　あわせて何ｋｇでしょうか？"_s << QStringList()
        << u"2.7＋0.5＝3.2"_s << u"3.2ｋｇ"_s;
    QTest::newRow("1: price times count")
        << QList<int>{1} << 0 << values(37, 5, 1, 1) << 1 << 1
        << u"ケーキ屋さんで3700円のデコレーションケーキが50個売れました　売り上げはいくらでしょう"_s
        << QStringList() << u"3700×50＝185000"_s << u"185000円"_s;
    QTest::newRow("1: type 10, the last row")
        << QList<int>{1} << 9 << values(1, 1, 12, 1) << 1 << 10
        << u"たてが12ｃｍ横がたての２倍の長方形があります。さて面積を求めましょう！"_s
        << QStringList() << u"12×(12×2)＝288"_s << u"288ｃ㎡"_s;
    // Sets 1 and 3: the kinds left are set 1's ten, then set 3's (whose
    // rows draw their slots again).
    QTest::newRow("1 and 3: set 3's rectangle")
        << QList<int>{1, 3} << 13 << values(1, 1, 1, 1) + test::Draws{{100, 23}, {100, 40}} << 3
        << 4 << u"たてが23ｃｍ、横が40ｃｍの長方形の面積を求めましょう"_s << QStringList()
        << u"23×40＝920"_s << u"920ｃ㎡"_s;
    QTest::newRow("1 and 3: set 1's circle")
        << QList<int>{1, 3} << 2 << values(1, 1, 15, 1) << 1 << 3
        << u"半径15ｃｍの円の直径を求めなさい"_s << QStringList() << u"15×2＝30"_s << u"30ｃｍ"_s;
}

void TestWorksheet::scriptedProblems()
{
    QFETCH(QList<int>, sets);
    QFETCH(int, firstPick);
    QFETCH(test::Draws, draws);
    QFETCH(int, set);
    QFETCH(int, type);
    QFETCH(QString, prompt);
    QFETCH(QStringList, listed);
    QFETCH(QString, expression);
    QFETCH(QString, answer);
    test::ScriptedRandomSource random;
    // The middle of the first index's share, then the first kind left.
    const int round = int(sets.size()) * WorksheetKind::TypesPerSet;
    random.appendReal((firstPick + 0.5) / round);
    for (int k = 1; k < round; ++k)
        random.appendReal(0.0);
    random.append(draws);
    const Worksheet worksheet = composeWorksheet(requestOf(sets, 1), random);
    QCOMPARE(random.remaining(), 0);
    QCOMPARE(worksheet.problems.size(), 1u);
    const WorksheetProblem &problem = worksheet.problems.front();
    QCOMPARE(problem.number, 1);
    QCOMPARE(problem.kind.setNumber, set);
    QCOMPARE(problem.kind.problemType, type);
    QCOMPARE(q(problem.prompt), prompt);
    QCOMPARE(q(problem.listedSlots), listed);
    QCOMPARE(q(problem.modelExpression), expression);
    QCOMPARE(q(problem.modelAnswer), answer);
}

void TestWorksheet::everyProblemAsTheSheetPosesIt_data()
{
    test::addSetRows();
}

// Over many seeds: the one problem is what the set's sheet shows when posed
// with the problem's kind after the round's draws (and again, while its
// numbers are ones a teacher would not set), with each shown slot's value
// either in its placeholder or listed.
void TestWorksheet::everyProblemAsTheSheetPosesIt()
{
    QFETCH(int, set);
    const ProblemBank &bank = setNumbered(set).bank();
    QSet<QString> kinds;
    for (quint32 seed = 0; seed < 200; ++seed) {
        const Worksheet worksheet = composeWorksheet(requestOf({set}, 1, seed));
        QCOMPARE(worksheet.problems.size(), 1u);
        const WorksheetProblem &problem = worksheet.problems.front();

        SeededRandomSource random(seed);
        KindTurn turn({set}, random);
        const WorksheetKind kind = turn.next();
        SheetState sheet(bank, random);
        // Posed again while a teacher would not set its numbers, as its
        // texts read.
        for (int attempt = 0; attempt <= WorksheetRedraws; ++attempt) {
            sheet.pose(kind.problemType);
            if (unsetIn(writtenOn(sheet)).isEmpty())
                break;
        }
        QCOMPARE(problem.kind, kind);
        QCOMPARE(sheet.problemType(), kind.problemType);
        QCOMPARE(problem.modelExpression, sheet.modelExpression());
        QCOMPARE(problem.modelAnswer, sheet.modelAnswer());
        const Written expected = writtenOn(sheet);
        QCOMPARE(q(problem.prompt), expected.prompt);
        QCOMPARE(q(problem.listedSlots), expected.listed);
        kinds.insert(q(bank.promptCaption(Prompt(kind.problemType - 1))));
        // The prompt is its kind's, and no placeholder is left for the
        // pupil to puzzle over.
        QVERIFY(sheet.promptVisible(Prompt(kind.problemType - 1)));
        for (const QString &name : placeholders)
            QVERIFY2(!q(problem.prompt).contains(name), qPrintable(q(problem.prompt)));
    }
    // All ten kinds came first on some sheet.
    QCOMPARE(kinds.size(), PromptCount);
}

void TestWorksheet::kindsInTurn_data()
{
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<int>("problems");
    QTest::addColumn<quint32>("seed");
    for (const QList<int> &sets : test::listedSetChoices()) {
        for (int problems : {1, 9, 10, 11, 20, 21, 30, 40}) {
            for (quint32 seed : {0u, 42u, 2147483647u}) {
                QStringList names;
                for (int set : sets)
                    names << QString::number(set);
                const QByteArray row = u"sets %1, %2 problems, seed %3"_s.arg(names.join(u'+'))
                                           .arg(problems)
                                           .arg(seed)
                                           .toUtf8();
                QTest::newRow(row.constData()) << sets << problems << seed;
            }
        }
    }
}

// Each round of the sets' (set, type) pairs holds every pair once before
// any comes again; no pair comes twice in a row, across rounds neither, and
// with several sets no set twice in a row; each problem is its own set's
// sheet posed with its kind from the seed's sequence; the same seed gives
// the same sheet, and no two problems are alike.
void TestWorksheet::kindsInTurn()
{
    QFETCH(QList<int>, sets);
    QFETCH(int, problems);
    QFETCH(quint32, seed);
    const Worksheet worksheet = composeWorksheet(requestOf(sets, problems, seed));
    QCOMPARE(int(worksheet.problems.size()), problems);

    const int round = int(sets.size()) * WorksheetKind::TypesPerSet;
    QSet<QString> inRound;
    for (int k = 0; k < problems; ++k) {
        const WorksheetProblem &problem = worksheet.problems[k];
        QCOMPARE(problem.number, k + 1);
        QVERIFY2(sets.contains(problem.kind.setNumber), qPrintable(kindText(problem.kind)));
        QVERIFY2(problem.kind.problemType >= 1 && problem.kind.problemType <= 10,
                 qPrintable(kindText(problem.kind)));
        if (k % round == 0)
            inRound.clear();
        QVERIFY2(!inRound.contains(kindText(problem.kind)),
                 qPrintable(u"%1 again at %2"_s.arg(kindText(problem.kind)).arg(k + 1)));
        inRound.insert(kindText(problem.kind));
        if (k > 0) {
            const WorksheetKind &before = worksheet.problems[k - 1].kind;
            QVERIFY2(problem.kind != before,
                     qPrintable(u"%1 twice at %2"_s.arg(kindText(before)).arg(k)));
            if (sets.size() > 1)
                QVERIFY2(problem.kind.setNumber != before.setNumber,
                         qPrintable(u"set %1 twice at %2"_s.arg(before.setNumber).arg(k)));
        }
        // A whole round has had every pair.
        if ((k + 1) % round == 0)
            QCOMPARE(int(inRound.size()), round);
    }

    const QString difference = differenceFromTheSheets(worksheet);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    const Worksheet again = composeWorksheet(requestOf(sets, problems, seed));
    QCOMPARE(q(again.title), q(worksheet.title));
    QSet<QString> seen;
    for (int k = 0; k < problems; ++k) {
        QCOMPARE(again.problems[k].kind, worksheet.problems[k].kind);
        QCOMPARE(writtenIn(again.problems[k]), writtenIn(worksheet.problems[k]));
        const QString likeness = writtenIn(worksheet.problems[k]).likeness();
        QVERIFY2(!seen.contains(likeness), qPrintable(likeness));
        seen.insert(likeness);
    }
}

void TestWorksheet::turnIsShuffled_data()
{
    QTest::addColumn<QList<int>>("sets");
    QTest::newRow("set 2") << QList<int>{2};
    QTest::newRow("sets 1 and 3") << QList<int>{1, 3};
    QTest::newRow("every set") << test::listedSetNumbers();
}

// Over seeds, every kind comes first, and every kind comes last in its
// round; the first rounds of two seeds are rarely the same.
void TestWorksheet::turnIsShuffled()
{
    QFETCH(QList<int>, sets);
    const int round = int(sets.size()) * WorksheetKind::TypesPerSet;
    QSet<QString> first;
    QSet<QString> last;
    QSet<QStringList> orders;
    const int seeds = 40 * round;
    for (int seed = 0; seed < seeds; ++seed) {
        SeededRandomSource random{std::uint64_t(seed)};
        KindTurn turn(std::vector<int>(sets.begin(), sets.end()), random);
        QStringList order;
        for (int k = 0; k < round; ++k)
            order << kindText(turn.next());
        first.insert(order.first());
        last.insert(order.last());
        orders.insert(order);
    }
    QCOMPARE(int(first.size()), round);
    QCOMPARE(int(last.size()), round);
    QVERIFY2(orders.size() > seeds * 9 / 10, qPrintable(QString::number(orders.size())));
}

void TestWorksheet::shortSheetBeginsTheLongOne_data()
{
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("set 1, seed 42") << QList<int>{1} << 42u;
    QTest::newRow("set 3, seed 7") << QList<int>{3} << 7u;
    QTest::newRow("sets 1 and 2, seed 12345") << QList<int>{1, 2} << 12345u;
    QTest::newRow("every set, seed 0") << test::listedSetNumbers() << 0u;
}

// The first N problems of a sheet of twenty are the sheet of N.
void TestWorksheet::shortSheetBeginsTheLongOne()
{
    QFETCH(QList<int>, sets);
    QFETCH(quint32, seed);
    const Worksheet twenty = composeWorksheet(requestOf(sets, 20, seed));
    for (int problems : {1, 2, 5, 10, 11, 19}) {
        const Worksheet shorter = composeWorksheet(requestOf(sets, problems, seed));
        QCOMPARE(int(shorter.problems.size()), problems);
        for (int k = 0; k < problems; ++k) {
            QCOMPARE(shorter.problems[k].kind, twenty.problems[k].kind);
            QCOMPARE(writtenIn(shorter.problems[k]), writtenIn(twenty.problems[k]));
        }
    }
}

void TestWorksheet::sameSeedSameSheet()
{
    const Worksheet first = composeWorksheet(requestOf({2}, 40, 20261222));
    const Worksheet second = composeWorksheet(requestOf({2}, 40, 20261222));
    QCOMPARE(first.problems.size(), 40u);
    for (std::size_t k = 0; k < first.problems.size(); ++k) {
        QCOMPARE(first.problems[k].number, int(k + 1));
        QCOMPARE(second.problems[k].prompt, first.problems[k].prompt);
        QCOMPARE(second.problems[k].modelAnswer, first.problems[k].modelAnswer);
    }
    const Worksheet other = composeWorksheet(requestOf({2}, 40, 20261223));
    int same = 0;
    for (std::size_t k = 0; k < other.problems.size(); ++k)
        same += other.problems[k].prompt == first.problems[k].prompt;
    QVERIFY2(same < 10, qPrintable(QString::number(same)));
}

void TestWorksheet::noTwoAlike_data()
{
    QTest::addColumn<QList<int>>("sets");
    for (const ProblemSet &set : problemSets()) {
        const QByteArray row = "set " + QByteArray::number(set.number);
        QTest::newRow(row.constData()) << QList<int>{set.number};
    }
    QTest::newRow("sets 2 and 3") << QList<int>{2, 3};
    QTest::newRow("every set") << test::listedSetNumbers();
}

void TestWorksheet::noTwoAlike()
{
    QFETCH(QList<int>, sets);
    for (quint32 seed : {0u, 1u, 77u, 2147483647u}) {
        const Worksheet worksheet =
            composeWorksheet(requestOf(sets, WorksheetRequest::MaxProblems, seed));
        QCOMPARE(int(worksheet.problems.size()), WorksheetRequest::MaxProblems);
        QSet<QString> seen;
        for (const WorksheetProblem &problem : worksheet.problems) {
            const QString likeness = writtenIn(problem).likeness();
            QVERIFY2(!seen.contains(likeness), qPrintable(likeness));
            seen.insert(likeness);
        }
    }
}

void TestWorksheet::numbersATeacherSets_data()
{
    QTest::addColumn<QList<int>>("sets");
    for (const ProblemSet &set : problemSets()) {
        const QByteArray row = "set " + QByteArray::number(set.number);
        QTest::newRow(row.constData()) << QList<int>{set.number};
    }
    QTest::newRow("every set") << test::listedSetNumbers();
}

// A thousand sheets of forty: no printed number reads 0 and no divisor 1,
// as the printed texts read (not asking the banks' rules), and each sheet
// is still its seed's sequence of Poses, a problem skipped only where it
// was like an earlier one or showed such a number.
void TestWorksheet::numbersATeacherSets()
{
    QFETCH(QList<int>, sets);
    for (quint32 seed = 0; seed < 1000; ++seed) {
        const Worksheet worksheet =
            composeWorksheet(requestOf(sets, WorksheetRequest::MaxProblems, seed));
        if (int(worksheet.problems.size()) != WorksheetRequest::MaxProblems)
            QFAIL(qPrintable(u"seed %1: %2 problems"_s.arg(seed).arg(worksheet.problems.size())));
        for (const WorksheetProblem &problem : worksheet.problems) {
            const Written written = writtenIn(problem);
            const QString unset = unsetIn(written);
            if (!unset.isEmpty()) {
                QFAIL(qPrintable(u"seed %1, problem %2: %3: %4"_s.arg(seed)
                                     .arg(problem.number)
                                     .arg(unset, written.likeness())));
            }
        }
        const QString difference = differenceFromTheSheets(worksheet);
        if (!difference.isEmpty())
            QFAIL(qPrintable(u"seed %1, "_s.arg(seed) + difference));
    }
}

void TestWorksheet::ruleReadsAsThePaper_data()
{
    test::addSetRows("set ");
}

// The banks' rules (keepsValueRule) say of every problem the sheet on
// screen poses what its printed texts say: over many Poses of each kind,
// those it breaks are exactly those with a 0 or a divisor of 1 on paper.
// Each kind keeps it mostly, and some kinds break it.
void TestWorksheet::ruleReadsAsThePaper()
{
    QFETCH(int, set);
    SeededRandomSource random(20270102u + std::uint64_t(set));
    SheetState sheet(setNumbered(set).bank(), random);
    constexpr int Poses = 20000;
    int broken = 0;
    for (int type = WorksheetKind::FirstType; type <= WorksheetKind::LastType; ++type) {
        int kept = 0;
        for (int k = 0; k < Poses; ++k) {
            sheet.pose(type);
            const Written written = writtenOn(sheet);
            const bool keeps = keepsValueRule(sheet);
            if (keeps != unsetIn(written).isEmpty()) {
                QFAIL(
                    qPrintable(u"type %1: keepsValueRule %2, the paper reads \"%3\": %4"_s.arg(type)
                                   .arg(keeps)
                                   .arg(unsetIn(written), written.likeness())));
            }
            kept += keeps;
        }
        QVERIFY2(kept > Poses / 2, qPrintable(u"type %1: %2 kept"_s.arg(type).arg(kept)));
        broken += Poses - kept;
    }
    // Set 1 breaks it only with the rest of the way 0 km, one Pose in about
    // two thousand of its sixth kind.
    QVERIFY2(broken > 0, qPrintable(QString::number(broken)));
}

void TestWorksheet::whatTeachersSaw_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("type");
    // Over a problem's texts as likeness() joins them: prompt|listed|
    // expression|answer; a number begins where no digit or point is before.
    QTest::addColumn<QString>("pattern");
    const auto row = [](const char *name, int set, int type, const QString &pattern) {
        QTest::newRow(name) << set << type << pattern;
    };
    const QString start = u"(?<![0-9.])"_s;
    row("1-6: 後0ｋｍ", 1, 6, u"\\|0ｋｍ$"_s);
    row("2-1: 1人で分けました", 2, 1, start + u"1人で同じ数ずつ分けました"_s);
    row("2-2: 1人で遊園地に", 2, 2, start + u"1人で遊園地に"_s);
    row("2-5: a box of 0 kg", 2, 5, u"片方の箱の重さは0㎏"_s);
    row("2-6: 1個買って", 2, 6, start + u"1個買って"_s);
    row("2-10: 0ｃｍあまる", 2, 10, start + u"0ｃｍあまる$"_s);
    row("3-2: 1個ずつ", 3, 2, start + u"1個ずつ"_s);
    row("3-5: 横が1ｃｍ", 3, 5, u"横が1ｃｍ"_s);
    row("3-6: 1個買って", 3, 6, start + u"1個買って"_s);
    row("3-8: あまりが0", 3, 8, u"あまりが0に"_s);
    row("3-8: …を1でわると", 3, 8, u"÷□.*\\|1$"_s);
    row("3-9: 0円おつり", 3, 9, start + u"0円おつり"_s);
    row("3-10: 0ｋｇあまる", 3, 10, start + u"0ｋｇあまる$"_s);
}

// What teachers found on paper, one kind at a time: the sheet on screen
// still poses it (its draws are as they were), and no worksheet of the
// first thousand seeds prints it.
void TestWorksheet::whatTeachersSaw()
{
    QFETCH(int, set);
    QFETCH(int, type);
    QFETCH(QString, pattern);
    const QRegularExpression seen(pattern);
    QVERIFY2(seen.isValid(), qPrintable(seen.errorString()));

    SeededRandomSource random(std::uint64_t(set) * 100 + std::uint64_t(type));
    SheetState sheet(setNumbered(set).bank(), random);
    int onScreen = 0;
    for (int k = 0; k < 20000; ++k) {
        sheet.pose(type);
        onScreen += seen.match(writtenOn(sheet).likeness()).hasMatch();
    }
    QVERIFY2(onScreen > 0, "the sheet on screen never posed it");

    int printed = 0;
    for (quint32 seed = 0; seed < 1000; ++seed) {
        // One round: every kind of the set once.
        const Worksheet worksheet = composeWorksheet(requestOf({set}, 10, seed));
        for (const WorksheetProblem &problem : worksheet.problems) {
            if (problem.kind.problemType != type)
                continue;
            ++printed;
            const QString likeness = writtenIn(problem).likeness();
            if (seen.match(likeness).hasMatch())
                QFAIL(qPrintable(u"seed %1: %2"_s.arg(seed).arg(likeness)));
        }
    }
    QCOMPARE(printed, 1000);
}

void TestWorksheet::redrawsEnd_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("firstPick");        // the round's first kind, as in scriptedProblems
    QTest::addColumn<test::Draws>("breaking"); // a Pose's draws that break the rule
    QTest::addColumn<test::Draws>("keeping");  // and that keep it
    QTest::addColumn<int>("breakingPoses");
    QTest::addColumn<bool>("thenKeeping");
    QTest::addColumn<int>("leftOver"); // Poses scripted past the bound
    QTest::addColumn<QString>("prompt");
    const test::Draws values = test::firstDraw(0, 1, 1, 1, 1).mid(1);
    // Set 3's balls: 1000円 paid for 100 at 10円 leaves 0円 of change;
    // for 142 at 7円, 6円.
    const test::Draws ballsBreak = values + test::Draws{{10, 1}, {100, 10}};
    const test::Draws ballsKeep = values + test::Draws{{10, 1}, {100, 7}};
    const QString noChange =
        u"同じボールを100個買って1000円払ったら0円おつりを受け取りました。　　ボール１個のねだんはいくらでしょう？"_s;
    const QString change =
        u"同じボールを142個買って1000円払ったら6円おつりを受け取りました。　　ボール１個のねだんはいくらでしょう？"_s;
    const int bound = WorksheetRedraws;
    QTest::newRow("3-9: kept at once")
        << 3 << 8 << ballsBreak << ballsKeep << 0 << true << 0 << change;
    QTest::newRow("3-9: kept at the second")
        << 3 << 8 << ballsBreak << ballsKeep << 1 << true << 0 << change;
    QTest::newRow("3-9: kept at the last redraw")
        << 3 << 8 << ballsBreak << ballsKeep << bound << true << 0 << change;
    QTest::newRow("3-9: never kept: the last stays")
        << 3 << 8 << ballsBreak << ballsKeep << bound + 1 << false << 0 << noChange;
    QTest::newRow("3-9: never kept, more scripted: no more drawn")
        << 3 << 8 << ballsBreak << ballsKeep << bound + 1 << false << 5 << noChange;
    // Set 2's pencils: 5 among 1 person, then 20 among 4.
    const test::Draws pencilsBreak = values + test::Draws{{100, 1}, {10, 5}};
    const test::Draws pencilsKeep = values + test::Draws{{100, 4}, {10, 5}};
    QTest::newRow("2-1: never kept: the last stays")
        << 2 << 0 << pencilsBreak << pencilsKeep << bound + 1 << false << 0
        << u"5本のえんぴつを1人で同じ数ずつ分けました。一人分は何本になったでしょう"_s;
    QTest::newRow("2-1: kept at the fourth")
        << 2 << 0 << pencilsBreak << pencilsKeep << 3 << true << 0
        << u"20本のえんぴつを4人で同じ数ずつ分けました。一人分は何本になったでしょう"_s;
}

// The redraw is bounded: a scripted source whose Poses all break the rule
// (a source used up throws, so a loop without end would fail here) gives
// a worksheet after the bound's Poses, with the last of them; one that
// keeps it sooner ends there. Scripted draws past the bound stay undrawn.
void TestWorksheet::redrawsEnd()
{
    QFETCH(int, set);
    QFETCH(int, firstPick);
    QFETCH(test::Draws, breaking);
    QFETCH(test::Draws, keeping);
    QFETCH(int, breakingPoses);
    QFETCH(bool, thenKeeping);
    QFETCH(int, leftOver);
    QFETCH(QString, prompt);
    test::ScriptedRandomSource random;
    random.appendReal((firstPick + 0.5) / WorksheetKind::TypesPerSet);
    for (int k = 1; k < WorksheetKind::TypesPerSet; ++k)
        random.appendReal(0.0);
    for (int k = 0; k < breakingPoses; ++k)
        random.append(breaking);
    if (thenKeeping)
        random.append(keeping);
    for (int k = 0; k < leftOver; ++k)
        random.append(keeping);

    const Worksheet worksheet = composeWorksheet(requestOf({set}, 1), random);
    QCOMPARE(random.remaining(), qsizetype(leftOver * keeping.size()));
    const int poses = std::min(breakingPoses + (thenKeeping ? 1 : 0), WorksheetRedraws + 1);
    QCOMPARE(random.drawn(), qsizetype(WorksheetKind::TypesPerSet + poses * breaking.size()));
    QCOMPARE(worksheet.problems.size(), 1u);
    QCOMPARE(q(worksheet.problems.front().prompt), prompt);
    QCOMPARE(worksheet.problems.front().kind.problemType, firstPick + 1);
}

void TestWorksheet::titles_data()
{
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<QString>("title");
    // One set: its name, as the table of contents gives it.
    QTest::newRow("1") << QList<int>{1} << u"小4文章問題①"_s;
    QTest::newRow("2") << QList<int>{2} << u"小4文章問題②"_s;
    QTest::newRow("3") << QList<int>{3} << u"小4文章問題③"_s;
    // Several: the names' common beginning, then each set's mark.
    QTest::newRow("1 and 3") << QList<int>{1, 3} << u"小4文章問題①③"_s;
    QTest::newRow("2 and 3") << QList<int>{2, 3} << u"小4文章問題②③"_s;
    QTest::newRow("1, 2 and 3") << QList<int>{1, 2, 3} << u"小4文章問題①②③"_s;
}

void TestWorksheet::titles()
{
    QFETCH(QList<int>, sets);
    QFETCH(QString, title);
    QCOMPARE(q(composeWorksheet(requestOf(sets, 1)).title), title);
    QCOMPARE(q(worksheetTitle(std::vector<int>(sets.begin(), sets.end()))), title);
}

// The print's own title, the name its PDF is offered under: the title, a
// space and the sheet's number, in ASCII digits, a class set's numbers
// from the first pupil's to the last's; the same for every count, paper
// and layout, with answers or without.
void TestWorksheet::printTitles_data()
{
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<int>("problems");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("pupils");
    QTest::addColumn<QString>("printTitle");
    QTest::newRow("set 1, number 0") << QList<int>{1} << 10 << 0u << 1 << u"小4文章問題① 0"_s;
    QTest::newRow("sets 1 and 3, 1234")
        << QList<int>{1, 3} << 1 << 1234u << 1 << u"小4文章問題①③ 1234"_s;
    QTest::newRow("every set, the largest number")
        << QList<int>{1, 2, 3} << 40 << WorksheetRequest::MaxSeed << 1
        << u"小4文章問題①②③ 2147483647"_s;
    QTest::newRow("a class of 35")
        << QList<int>{2} << 10 << 12345u << 35 << u"小4文章問題② 12345〜12379"_s;
    QTest::newRow("a class of the most, up to the largest number")
        << QList<int>{1, 3} << 5 << WorksheetRequest::MaxSeed - 44 << WorksheetRequest::MaxPupils
        << u"小4文章問題①③ 2147483603〜2147483647"_s;
}

void TestWorksheet::printTitles()
{
    QFETCH(QList<int>, sets);
    QFETCH(int, problems);
    QFETCH(quint32, seed);
    QFETCH(int, pupils);
    QFETCH(QString, printTitle);
    WorksheetRequest request = requestOf(sets, problems, seed);
    request.pupils = pupils;
    for (bool answers : {true, false}) {
        for (PaperSize size : {PaperSize::A4, PaperSize::B5}) {
            request.answers = answers;
            request.paper = size;
            request.perPage = answers ? 3 : 6;
            const Printout printout = composePrintout(request);
            QCOMPARE(q(paper::printTitle(printout)), printTitle);
            QVERIFY(printTitle.startsWith(q(printout.sheets.front().title) + u' '
                                          + QString::number(seed)));
        }
    }
    // A worksheet alone is titled as the printout of it alone.
    request.pupils = 1;
    const Worksheet worksheet = composeWorksheet(request);
    QCOMPARE(q(paper::printTitle(worksheet)), q(worksheet.title) + u' ' + QString::number(seed));
}

// Where a line of paper may end: never inside a number, between a number
// and what follows it, or inside a unit in full-width letters.
void TestWorksheet::unbrokenRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("number and unit")
        << u"長さ98ｃｍの"_s << QStringList{u"長"_s, u"さ"_s, u"98ｃｍ"_s, u"の"_s};
    QTest::newRow("decimal and sign")
        << u"2.7㎏です"_s << QStringList{u"2.7㎏"_s, u"で"_s, u"す"_s};
    QTest::newRow("number and yen") << u"で800円の"_s << QStringList{u"で"_s, u"800円"_s, u"の"_s};
    QTest::newRow("a space ends a number") << u"8 円"_s << QStringList{u"8"_s, u" "_s, u"円"_s};
    QTest::newRow("a wide space too")
        << u"（エ）　5　　（ア）"_s << QStringList{u"（"_s, u"エ"_s, u"）"_s, u"　"_s, u"5"_s,
                                                   u"　"_s, u"　"_s, u"（"_s, u"ア"_s, u"）"_s};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestWorksheet::unbrokenRuns()
{
    QFETCH(QString, text);
    QFETCH(QStringList, runs);
    QStringList found;
    for (const std::u16string &run : bunsho::unbrokenRuns(u(text)))
        found << q(run);
    QCOMPARE(found, runs);
    QCOMPARE(found.join(QString()), text);
}

void TestWorksheet::listedText()
{
    WorksheetProblem problem;
    QCOMPARE(q(bunsho::listedText(problem)), QString());
    problem.listedSlots = {u"（エ）　5", u"（ア）　3"};
    QCOMPARE(q(bunsho::listedText(problem)), u"（エ）　5　　（ア）　3"_s);
}

void TestWorksheet::pages_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("perPage");
    // Each page: its kind ('p' problems, 'a' answers), page number text,
    // first problem's index and count.
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("one, no answers") << 1 << false << 3 << QStringList{u"p 1/1 0+1"_s};
    QTest::addRow("one, answers") << 1 << true << 3
                                  << QStringList{u"p 1/1 0+1"_s, u"a こたえ 1/1 0+1"_s};
    QTest::addRow("three fill a page")
        << 3 << true << 3 << QStringList{u"p 1/1 0+3"_s, u"a こたえ 1/1 0+3"_s};
    QTest::addRow("four") << 4 << false << 3 << QStringList{u"p 1/2 0+3"_s, u"p 2/2 3+1"_s};
    QTest::addRow("twenty-one") << 21 << true << 3
                                << QStringList{u"p 1/7 0+3"_s,        u"p 2/7 3+3"_s,
                                               u"p 3/7 6+3"_s,        u"p 4/7 9+3"_s,
                                               u"p 5/7 12+3"_s,       u"p 6/7 15+3"_s,
                                               u"p 7/7 18+3"_s,       u"a こたえ 1/2 0+20"_s,
                                               u"a こたえ 2/2 20+1"_s};
    QStringList forty;
    for (int page = 1; page <= 14; ++page)
        forty << u"p %1/14 %2+%3"_s.arg(page).arg((page - 1) * 3).arg(page < 14 ? 3 : 1);
    forty << u"a こたえ 1/2 0+20"_s << u"a こたえ 2/2 20+20"_s;
    QTest::addRow("forty, the most") << WorksheetRequest::MaxProblems << true << 3 << forty;
    // Four or six a page; the answers twenty a page as at three.
    QTest::addRow("ten, four a page")
        << 10 << true << 4
        << QStringList{u"p 1/3 0+4"_s, u"p 2/3 4+4"_s, u"p 3/3 8+2"_s, u"a こたえ 1/1 0+10"_s};
    QTest::addRow("six, six a page") << 6 << false << 6 << QStringList{u"p 1/1 0+6"_s};
    QStringList sixes;
    for (int page = 1; page <= 7; ++page)
        sixes << u"p %1/7 %2+%3"_s.arg(page).arg((page - 1) * 6).arg(page < 7 ? 6 : 4);
    sixes << u"a こたえ 1/2 0+20"_s << u"a こたえ 2/2 20+20"_s;
    QTest::addRow("forty, six a page") << WorksheetRequest::MaxProblems << true << 6 << sixes;
}

void TestWorksheet::pages()
{
    QFETCH(int, problems);
    QFETCH(bool, answers);
    QFETCH(int, perPage);
    QFETCH(QStringList, expected);
    WorksheetRequest request;
    request.setNumbers = {1};
    request.problems = problems;
    request.answers = answers;
    request.perPage = perPage;
    request.seed = 4321;
    const Worksheet worksheet = composeWorksheet(request);
    QStringList got;
    for (const paper::Page &page : paper::pages(worksheet)) {
        const bool answerPage = page.kind == paper::PageKind::Answers;
        got << u"%1 %2 %3+%4"_s.arg(answerPage ? u"a"_s : u"p"_s, q(page.pageNumber))
                   .arg(page.first)
                   .arg(page.count);
        QCOMPARE(q(page.heading), answerPage ? u"小4文章問題①　こたえ"_s : u"小4文章問題①"_s);
    }
    QCOMPARE(got, expected);
    QCOMPARE(paper::problemPageCount(worksheet) + paper::answerPageCount(worksheet),
             int(expected.size()));
    QCOMPARE(q(paper::footer(worksheet)), u"番号 4321"_s);
    // Out of 100 where each problem's points come out whole.
    const bool outOfHundred = 100 % problems == 0;
    QCOMPARE(q(paper::score(worksheet)), u"／ %1"_s.arg(outOfHundred ? 100 : problems));
    QCOMPARE(paper::problemPoints(worksheet).has_value(), outOfHundred);
    if (outOfHundred)
        QCOMPARE(q(*paper::problemPoints(worksheet)), u"1もん %1点"_s.arg(100 / problems));
    // The problems a page take do not change the problems.
    request.perPage = WorksheetRequest::DefaultPerPage;
    QCOMPARE(written(composeWorksheet(request)), written(worksheet));
}

void TestWorksheet::classSet_data()
{
    QTest::addColumn<int>("pupils");
    QTest::addColumn<int>("problems");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("keyPerPage"); // pupils on a page of the key
    QTest::addRow("35 pupils, ten problems") << 35 << 10 << true << 6;
    QTest::addRow("35 pupils, forty problems") << 35 << 40 << true << 2;
    QTest::addRow("45 pupils, one problem") << 45 << 1 << true << 16;
    QTest::addRow("two pupils, no answers") << 2 << 7 << false << 0;
    QTest::addRow("one pupil: the worksheet alone") << 1 << 10 << true << 0;
}

// Pupil k's sheet is the worksheet of seed + k − 1 exactly, with k in 番;
// its problem pages as alone; then, with answers, one key for the class.
void TestWorksheet::classSet()
{
    QFETCH(int, pupils);
    QFETCH(int, problems);
    QFETCH(bool, answers);
    QFETCH(int, keyPerPage);
    WorksheetRequest request;
    request.setNumbers = {1, 3};
    request.problems = problems;
    request.answers = answers;
    request.pupils = pupils;
    request.seed = 1234;
    const Printout printout = composePrintout(request);
    QCOMPARE(int(printout.sheets.size()), pupils);
    QCOMPARE(printout.isClassSet(), pupils > 1);
    QStringList expectedPages;
    for (int k = 0; k < pupils; ++k) {
        WorksheetRequest alone = request;
        alone.pupils = 1;
        alone.seed = 1234 + quint32(k);
        const Worksheet expected = composeWorksheet(alone);
        const Worksheet &sheet = printout.sheets[std::size_t(k)];
        QCOMPARE(sheet.request.seed, alone.seed);
        QCOMPARE(sheet.pupil, pupils > 1 ? k + 1 : 0);
        QCOMPARE(written(sheet), written(expected));
        QCOMPARE(q(paper::pupilNumber(sheet)), pupils > 1 ? QString::number(k + 1) : QString());
        for (const paper::Page &page : paper::pages(expected)) {
            if (page.kind == paper::PageKind::Problems || pupils == 1)
                expectedPages << u"%1 %2 %3 %4+%5"_s.arg(k)
                                     .arg(q(page.pageNumber), q(page.footer))
                                     .arg(page.first)
                                     .arg(page.count);
        }
    }
    const int keyPages = keyPerPage > 0 ? (pupils + keyPerPage - 1) / keyPerPage : 0;
    for (int page = 1; page <= keyPages; ++page) {
        const int first = (page - 1) * keyPerPage;
        expectedPages << u"%1 こたえ %2/%3 番号 1234〜%4 %5+%6"_s.arg(first)
                             .arg(page)
                             .arg(keyPages)
                             .arg(1234 + pupils - 1)
                             .arg(first)
                             .arg(std::min(keyPerPage, pupils - first));
    }
    QStringList got;
    for (const paper::Page &page : paper::pages(printout)) {
        QCOMPARE(page.kind == paper::PageKind::Key, got.size() >= expectedPages.size() - keyPages);
        got << u"%1 %2 %3 %4+%5"_s.arg(page.sheet)
                   .arg(q(page.pageNumber), q(page.footer))
                   .arg(page.first)
                   .arg(page.count);
    }
    QCOMPARE(got, expectedPages);
    QCOMPARE(paper::keyPageCount(printout), keyPages);
    if (pupils > 1)
        QCOMPARE(q(paper::pupilHeading(printout.sheets[1])), u"2番　番号 1235"_s);
}

// A class may end on the largest number; one past it is no request.
void TestWorksheet::classSetAtTheLastNumber()
{
    WorksheetRequest request;
    request.pupils = 3;
    request.seed = WorksheetRequest::MaxSeed - 2;
    const Printout printout = composePrintout(request);
    QCOMPARE(printout.sheets.back().request.seed, WorksheetRequest::MaxSeed);
    QCOMPARE(q(paper::keyFooter(printout)), u"番号 2147483645〜2147483647"_s);
    request.seed = WorksheetRequest::MaxSeed - 1;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, composePrintout(request));
}

// A new number is one to read out: five digits at most.
void TestWorksheet::newSeedsHaveFiveDigits()
{
    std::set<std::uint32_t> seen;
    for (int k = 0; k < 2000; ++k) {
        const std::uint32_t seed = newWorksheetSeed();
        QVERIFY(seed <= 99999);
        seen.insert(seed);
    }
    // Drawn over the range, not one number.
    QVERIFY(seen.size() > 1900);
    QVERIFY(*seen.rbegin() > 90000);
}

void TestWorksheet::paperWords()
{
    WorksheetProblem problem;
    problem.number = 12;
    problem.modelExpression = u"３２０÷８";
    problem.modelAnswer = u"４０";
    QCOMPARE(q(paper::problemNumber(problem)), u"(12)"_s);
    QCOMPARE(q(paper::answerExpression(problem)), u"式　３２０÷８"_s);
    QCOMPARE(q(paper::answerAnswer(problem)), u"答え　４０"_s);
    QStringList row;
    for (std::u16string_view word : paper::NameRowWords)
        row << q(word);
    QCOMPARE(row, (QStringList{u"組"_s, u"番"_s, u"なまえ"_s, u"月"_s, u"日"_s}));
}

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
