// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows arranged for a phone held upright (layout/NarrowLayout.h):
// every sheet's and 目次's arrangement keeps the rules (support/
// NarrowChecks.h: every control of the wide table placed inside the
// window, none over another, every key and button 44 × 44 pixels or more,
// every text 16 pixels or more, the keypad under the boxes, the buttons in
// a row), and the checks find an arrangement that breaks one; a pupil sees
// 式, 答え, the keypad and the buttons together on a phone's 640 pixels;
// and a sheet shows the same in both arrangements.

#include "drill/Keypad.h"
#include "drill/SheetState.h"
#include "foundations/RandomSource.h"
#include "layout/NarrowLayout.h"
#include "layout/SheetView.h"
#include "support/CoreTexts.h"
#include "support/NarrowChecks.h"
#include "support/SetRows.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;

namespace {

QString joined(const std::vector<std::string> &faults)
{
    QStringList lines;
    for (const std::string &fault : faults)
        lines << QString::fromStdString(fault);
    return lines.join(u"; "_s);
}

const ControlRow &rowOf(const NarrowSheetLayout &layout, SheetRole role)
{
    return std::ranges::find(layout.controls, role, &SheetControl::role)->row;
}

// 目次 of that many sets, named as the list names them.
ContentsLayout contentsOf(int sets, std::vector<std::u16string> &names)
{
    names.clear();
    for (int k = 1; k <= sets; ++k) {
        const std::u16string digit(1, char16_t(u'0' + k));
        names.insert(names.end(),
                     {u"Command" + digit, u"Label" + digit, u"LabelTally" + digit,
                      u"小4文章問題" + digit, digit});
    }
    std::vector<ContentsLine> lines;
    for (int k = 0; k < sets; ++k) {
        const std::u16string *n = &names[std::size_t(5 * k)];
        lines.push_back({k + 1, n[3], {n[0], n[4], n[1], 12, n[2]}});
    }
    return contentsLayout(lines);
}

// A sheet's arrangement broken in one way, and what the checks say of it.
using Breaking = std::function<void(NarrowSheetLayout &)>;

} // namespace

Q_DECLARE_METATYPE(Breaking)

class TestNarrowLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetKeepsTheRules_data() { test::addSetRows(); }
    void sheetKeepsTheRules();
    void sheetOnAPhone_data() { test::addSetRows(); }
    void sheetOnAPhone();
    void checksFindABrokenSheet_data();
    void checksFindABrokenSheet();
    void contentsKeepsTheRules_data();
    void contentsKeepsTheRules();
    void sameViewInBoth_data() { test::addSetRows(); }
    void sameViewInBoth();
};

void TestNarrowLayouts::sheetKeepsTheRules()
{
    QFETCH(int, set);
    const ProblemSet &problemSet = test::setNumbered(set);
    const NarrowSheetLayout narrow = problemSet.narrowLayout();
    const std::vector<std::string> faults = test::narrowSheetFaults(problemSet.layout(), narrow);
    QVERIFY2(faults.empty(), qPrintable(joined(faults)));
    QCOMPARE(narrow.clientWidth, NarrowWidth);
    QCOMPARE(narrow.controls.size(), problemSet.layout().controls.size());
    QCOMPARE(narrow.keys.size(), problemSet.keys().size());
}

// Where the pupil looks on a phone: the prompts in one place, each high
// enough for its caption at a full em a character; the hint wrapping
// across the width; and from 式 down to the buttons no more than the 640
// pixels of a small phone, so that the boxes, the keypad and the buttons
// are seen together once the page is scrolled to 式.
void TestNarrowLayouts::sheetOnAPhone()
{
    QFETCH(int, set);
    const ProblemSet &problemSet = test::setNumbered(set);
    const NarrowSheetLayout narrow = problemSet.narrowLayout();
    const TwipsRect prompt = rowOf(narrow, SheetRole::Prompt1).place;
    for (int k = 0; k < PromptCount; ++k) {
        const ControlRow &row = rowOf(narrow, promptRole(Prompt(k)));
        QCOMPARE(row.place, prompt);
        const std::u16string_view caption = problemSet.bank().promptCaption(Prompt(k));
        const int em = int(row.font.points * 20);
        const int perLine = prompt.width / em;
        const int lines = int((caption.size() + perLine - 1) / perLine);
        QVERIFY2(prompt.height >= lines * em, qPrintable(q(caption)));
    }
    const ControlRow &hint = rowOf(narrow, SheetRole::Hint);
    QVERIFY(hint.look & WordWrap);
    QVERIFY(hint.place.height >= 2 * 240);
    const int expressionTop = std::min(rowOf(narrow, SheetRole::Expression).place.top,
                                       rowOf(narrow, SheetRole::ExpressionCaption).place.top);
    const TwipsRect pose = rowOf(narrow, SheetRole::PoseButton).place;
    QVERIFY2(pose.top + pose.height - expressionTop <= 640 * 15,
             qPrintable(QString::number((pose.top + pose.height - expressionTop) / 15)));
    QVERIFY(pose.top > rowOf(narrow, SheetRole::Keypad).place.top);
}

void TestNarrowLayouts::checksFindABrokenSheet_data()
{
    QTest::addColumn<Breaking>("breaking");
    QTest::addColumn<QString>("fault");
    QTest::newRow("a key over another")
        << Breaking([](NarrowSheetLayout &layout) { layout.keys[1].place = layout.keys[0].place; })
        << u"Command1 over Command2"_s;
    QTest::newRow("a key out of its frame")
        << Breaking([](NarrowSheetLayout &layout) { layout.keys[0].place.top = 0; })
        << u"Command1 outside the keypad"_s;
    QTest::newRow("a small button") << Breaking([](NarrowSheetLayout &layout) {
        std::ranges::find(layout.controls, SheetRole::GradeButton, &SheetControl::role)
            ->row.place.width = 600;
    }) << u"Command30 smaller than 44 x 44 pixels"_s;
    QTest::newRow("a small key") << Breaking([](NarrowSheetLayout &layout) {
        layout.keys[3].place.height = 495;
    }) << u"Command4 smaller than 44 x 44 pixels"_s;
    QTest::newRow("a small text") << Breaking([](NarrowSheetLayout &layout) {
        std::ranges::find(layout.controls, SheetRole::Tally, &SheetControl::role)->row.font.points =
            9;
    }) << u"LabelTally in less than 12 points"_s;
    QTest::newRow("a low box") << Breaking([](NarrowSheetLayout &layout) {
        std::ranges::find(layout.controls, SheetRole::Answer, &SheetControl::role)
            ->row.place.height = 615;
    }) << u"Text2 lower than 44 pixels"_s;
    QTest::newRow("a control off the window") << Breaking([](NarrowSheetLayout &layout) {
        std::ranges::find(layout.controls, SheetRole::Scratch, &SheetControl::role)
            ->row.place.left = NarrowWidth - 100;
    }) << u"Text3 outside the window"_s;
    QTest::newRow("a button out of the row") << Breaking([](NarrowSheetLayout &layout) {
        std::ranges::find(layout.controls, SheetRole::QuitButton, &SheetControl::role)
            ->row.place.top += 700;
    }) << u"Command32 out of the buttons' row"_s;
    QTest::newRow("the buttons in another order") << Breaking([](NarrowSheetLayout &layout) {
        auto button = [&](SheetRole role) -> TwipsRect & {
            return std::ranges::find(layout.controls, role, &SheetControl::role)->row.place;
        };
        std::swap(button(SheetRole::PoseButton), button(SheetRole::GradeButton));
    }) << u"the buttons not in the wide table's order"_s;
    QTest::newRow("the keypad above a box") << Breaking([](NarrowSheetLayout &layout) {
        std::ranges::find(layout.controls, SheetRole::Answer, &SheetControl::role)->row.place.top +=
            2000;
    }) << u"Text2 not above the keypad"_s;
    QTest::newRow("another caption") << Breaking([](NarrowSheetLayout &layout) {
        std::ranges::find(layout.controls, SheetRole::PoseButton, &SheetControl::role)
            ->row.caption = u"つぎ";
    }) << u"Command29 is not the wide table's row"_s;
    QTest::newRow("another tab place")
        << Breaking([](NarrowSheetLayout &layout) { layout.keys[2].tab = 99; })
        << u"Command3 is not the wide table's key"_s;
    QTest::newRow("a key missing")
        << Breaking([](NarrowSheetLayout &layout) { layout.keys.pop_back(); })
        << u"not the wide table's controls and keys"_s;
}

void TestNarrowLayouts::checksFindABrokenSheet()
{
    QFETCH(Breaking, breaking);
    QFETCH(QString, fault);
    const ProblemSet &set = test::setNumbered(1);
    NarrowSheetLayout narrow = set.narrowLayout();
    QVERIFY(test::narrowSheetFaults(set.layout(), narrow).empty());
    breaking(narrow);
    const std::vector<std::string> faults = test::narrowSheetFaults(set.layout(), narrow);
    QVERIFY2(std::ranges::find(faults, fault.toStdString()) != faults.end(),
             qPrintable(joined(faults)));
}

void TestNarrowLayouts::contentsKeepsTheRules_data()
{
    QTest::addColumn<int>("sets");
    for (int sets : {1, 3, 4, 6})
        QTest::addRow("%d sets", sets) << sets;
}

// 目次 for three sets and for more keeps the rules, and for the listed sets
// is whole on a phone of 360 × 640 pixels without scrolling.
void TestNarrowLayouts::contentsKeepsTheRules()
{
    QFETCH(int, sets);
    std::vector<std::u16string> names;
    const ContentsLayout wide = contentsOf(sets, names);
    const ContentsLayout narrow = narrowContentsLayout(wide);
    std::vector<std::string> faults = test::narrowContentsFaults(wide, narrow);
    QVERIFY2(faults.empty(), qPrintable(joined(faults)));
    // The checks see a button over another.
    ContentsLayout broken = narrow;
    broken.quit.place = broken.printButton.row.place;
    faults = test::narrowContentsFaults(wide, broken);
    QVERIFY2(std::ranges::find(faults, std::string("Command11 over printButton")) != faults.end(),
             qPrintable(joined(faults)));
    if (sets == 3) {
        const ContentsLayout listed = narrowContentsLayout();
        QVERIFY(test::narrowContentsFaults(contentsLayout(), listed).empty());
        QVERIFY(listed.clientHeight <= 640 * 15);
    }
}

// The same view of the same state whichever arrangement the mirror is
// given: only places and sizes differ between them.
void TestNarrowLayouts::sameViewInBoth()
{
    QFETCH(int, set);
    const ProblemSet &problemSet = test::setNumbered(set);
    const NarrowSheetLayout narrow = problemSet.narrowLayout();
    SheetLayout arranged = problemSet.layout();
    arranged.clientWidth = narrow.clientWidth;
    arranged.clientHeight = narrow.clientHeight;
    arranged.controls = narrow.controls;
    arranged.keys = narrow.keys;

    SeededRandomSource random(7);
    SheetState state(problemSet.bank(), random);
    SheetMirror wideMirror(problemSet.layout(), state);
    SheetMirror narrowMirror(arranged, state);
    const auto same = [&](const char *step) {
        const SheetView wide = wideMirror.view();
        const SheetView other = narrowMirror.view();
        for (int k = 0; k < SheetRoleCount; ++k) {
            const ControlView &a = wide.controls[k];
            const ControlView &b = other.controls[k];
            QVERIFY2(a.text == b.text && a.visible == b.visible && a.enabled == b.enabled
                         && a.rewrite == b.rewrite,
                     qPrintable(QString::fromLatin1(step) + u" "_s + q(SheetRoleNames[k])));
        }
        QVERIFY(wide.inputs == other.inputs);
        QVERIFY(wide.focus == other.focus);
    };
    state.load();
    same("load");
    state.pose(2);
    same("pose");
    press(state, problemSet.keypadKeys().front());
    same("key");
    state.grade();
    same("grade");
    state.showModel();
    same("show the model");
    state.hideModel();
    same("hide the model");
}

QTEST_GUILESS_MAIN(TestNarrowLayouts)
#include "tst_narrowlayouts.moc"
