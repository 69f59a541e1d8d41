// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one list of the problem sets: every entry whole and consistent with
// its bank and its layout, every set found by its number and no other
// number found, every sheet's table binding every role its sheet uses.

#include "drill/ProblemBank.h"
#include "layout/ContentsLayout.h"
#include "layout/SheetLayout.h"
#include "sets/ProblemSets.h"
#include "support/CoreTexts.h"
#include "support/SetRows.h"

#include <QSet>
#include <QTest>

#include <climits>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;

class TestProblemSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listedOnceInOrder();
    void theThreeSets_data();
    void theThreeSets();
    void numbersOutsideTheListAreRefused_data();
    void numbersOutsideTheListAreRefused();
    void sheetBindsEveryRole_data();
    void sheetBindsEveryRole();
    void keypad_data();
    void keypad();
    void contentsListsEverySet();
};

void TestProblemSets::listedOnceInOrder()
{
    const auto sets = problemSets();
    QVERIFY(!sets.empty());
    QSet<QString> names;
    QSet<QString> captions;
    QSet<QString> windows;
    int previous = INT_MIN;
    for (const ProblemSet &set : sets) {
        QVERIFY2(set.number > previous, qPrintable(QString::number(set.number)));
        previous = set.number;
        QCOMPARE(findProblemSet(set.number), &set);
        for (auto [seen, text] : {std::pair{&names, q(set.name)},
                                  {&captions, q(set.windowCaption)},
                                  {&windows, q(set.layout().objectName)}}) {
            QVERIFY2(!text.isEmpty() && !seen->contains(text), qPrintable(text));
            seen->insert(text);
        }
    }
}

void TestProblemSets::theThreeSets_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("window");
    QTest::newRow("set 1") << 1 << u"小4文章問題①"_s << u"文章問題1"_s << u"Form1"_s;
    QTest::newRow("set 2") << 2 << u"小4文章問題②"_s << u"文章問題2"_s << u"Form2"_s;
    QTest::newRow("set 3") << 3 << u"小4文章問題③"_s << u"文章問題3"_s << u"Form3"_s;
}

void TestProblemSets::theThreeSets()
{
    QFETCH(int, set);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, window);
    const ProblemSet *listed = findProblemSet(set);
    QVERIFY(listed);
    QCOMPARE(q(listed->name), name);
    QCOMPARE(q(listed->windowCaption), caption);
    QCOMPARE(q(listed->layout().objectName), window);
}

void TestProblemSets::numbersOutsideTheListAreRefused_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("past the last") << problemSets().back().number + 1;
    QTest::newRow("before the first") << problemSets().front().number - 1;
    QTest::newRow("largest int") << INT_MAX;
    QTest::newRow("smallest int") << INT_MIN;
}

void TestProblemSets::numbersOutsideTheListAreRefused()
{
    QFETCH(int, number);
    QCOMPARE(findProblemSet(number), nullptr);
}

void TestProblemSets::sheetBindsEveryRole_data()
{
    test::addSetRows();
}

// Each table asserts this of itself as it compiles; here it is checked
// against the bank the list pairs it with.
void TestProblemSets::sheetBindsEveryRole()
{
    QFETCH(int, set);
    const ProblemSet &listed = test::setNumbered(set);
    const SheetLayout &layout = listed.layout();
    QVERIFY(bindsEveryRole(layout.controls, listed.bank().hasWorkFields()));
    QVERIFY(layout.clientWidth > 0 && layout.clientHeight > 0);
    for (const SheetControl &control : layout.controls) {
        const TwipsRect &place = control.row.place;
        QVERIFY2(place.left >= 0 && place.top >= 0 && place.left + place.width <= layout.clientWidth
                     && place.top + place.height <= layout.clientHeight,
                 qPrintable(q(control.row.objectName)));
    }
}

void TestProblemSets::keypad_data()
{
    test::addSetRows();
}

// Keys with names and tab places of their own among the sheet's controls,
// one "クリア", each key inside the keypad's frame.
void TestProblemSets::keypad()
{
    QFETCH(int, set);
    const SheetLayout &layout = test::setNumbered(set).layout();
    QSet<QString> names;
    QSet<int> tabs;
    TwipsRect frame{};
    for (const SheetControl &control : layout.controls) {
        QVERIFY(!names.contains(q(control.row.objectName)));
        names.insert(q(control.row.objectName));
        if (control.row.tab != NoTab) {
            QVERIFY(!tabs.contains(control.row.tab));
            tabs.insert(control.row.tab);
        }
        if (control.role == SheetRole::Keypad)
            frame = control.row.place;
    }
    QVERIFY(!layout.keys.empty());
    int clears = 0;
    QSet<QString> texts;
    for (const KeyRow &key : layout.keys) {
        const QString name = q(key.objectName);
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        QVERIFY2(key.tab != NoTab && !tabs.contains(key.tab), qPrintable(name));
        tabs.insert(key.tab);
        QVERIFY2(!key.key.text.empty() && !texts.contains(q(key.key.text)), qPrintable(name));
        texts.insert(q(key.key.text));
        clears += key.key.action == KeyAction::Clear;
        QVERIFY2(key.place.left >= frame.left && key.place.top >= frame.top
                     && key.place.left + key.place.width <= frame.left + frame.width
                     && key.place.top + key.place.height <= frame.top + frame.height,
                 qPrintable(name));
    }
    QCOMPARE(clears, 1);
    // The tab places run from 1 without a gap.
    for (int place = 1; place <= int(tabs.size()); ++place)
        QVERIFY2(tabs.contains(place), qPrintable(QString::number(place)));
}

void TestProblemSets::contentsListsEverySet()
{
    const ContentsLayout layout = contentsLayout();
    QCOMPARE(layout.sets.size(), problemSets().size());
    QSet<QString> names{q(layout.quit.objectName), q(layout.homePage.objectName)};
    for (std::size_t k = 0; k < layout.sets.size(); ++k) {
        const ProblemSet &set = problemSets()[k];
        const ContentsLayout::SetRows &rows = layout.sets[k];
        QCOMPARE(rows.setNumber, set.number);
        QCOMPARE(q(rows.label.caption), q(set.name));
        for (const ControlRow *row : {&rows.button, &rows.label}) {
            QVERIFY2(!names.contains(q(row->objectName)), qPrintable(q(row->objectName)));
            names.insert(q(row->objectName));
        }
    }
}

QTEST_GUILESS_MAIN(TestProblemSets)
#include "tst_problemsets.moc"
