// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The layout tables as data: the sheets' tab order as the sheets give it,
// the check that a table binds every role (and that it finds a table that
// does not), and the table of contents for three sets and for more, its
// controls each in a place of its own inside the window.

#include "layout/ContentsLayout.h"
#include "layout/SheetLayout.h"
#include "support/CoreTexts.h"
#include "support/SetRows.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;

namespace {

QString command(int number)
{
    return u"Command"_s + QString::number(number);
}

// The focusable controls of a sheet in their order.
QStringList sheetTabOrder(int set)
{
    QStringList order{u"Text1"_s, u"Text2"_s, u"Text3"_s};
    for (int k = 1; k <= 16; ++k)
        order << command(k);
    order << u"Text4"_s << u"Text5"_s;
    for (int k = 17; k <= 25; ++k)
        order << command(k);
    order << u"Command29"_s << u"Text6"_s << u"Text7"_s << u"Command30"_s << u"Text8"_s
          << u"Text9"_s << u"Command31"_s << u"Command32"_s;
    if (set >= 2)
        order << u"Text10"_s << u"Text11"_s << command(26) << command(27) << command(28)
              << command(33);
    if (set == 3)
        order << command(34) << command(35) << command(36);
    return order;
}

constexpr ControlRow label(std::u16string_view name)
{
    return {name, ControlKind::Label, u"", {0, 0, 10, 10}, {9, true}, NoColour, NoColour, Plain};
}

// A table with a row for every role, each of its kind.
std::vector<SheetControl> everyRole(bool workFields)
{
    std::vector<SheetControl> rows;
    for (int k = 0; k < SheetRoleCount; ++k) {
        const SheetRole role = SheetRole(k);
        if (isWorkField(role) && !workFields)
            continue;
        ControlRow row = label(u"Control");
        row.kind = kindOf(role);
        rows.push_back({role, row});
    }
    return rows;
}

} // namespace

class TestLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetTabOrder_data();
    void sheetTabOrder();
    void bindsEveryRole_data();
    void bindsEveryRole();
    void hintInFreeSpace_data() { test::addSetRows(); }
    void hintInFreeSpace();
    void contentsOfThreeSets();
    void contentsGrowsWithTheSets();
    void contentsControlsApart_data();
    void contentsControlsApart();
};

void TestLayouts::sheetTabOrder_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("count");
    QTest::newRow("Form1") << 1 << 38;
    QTest::newRow("Form2") << 2 << 44;
    QTest::newRow("Form3") << 3 << 47;
}

void TestLayouts::sheetTabOrder()
{
    QFETCH(int, set);
    QFETCH(int, count);
    const SheetLayout &layout = test::setNumbered(set).layout();
    std::vector<std::pair<int, QString>> places;
    for (const SheetControl &control : layout.controls) {
        if (control.row.tab != NoTab)
            places.emplace_back(control.row.tab, q(control.row.objectName));
    }
    for (const KeyRow &key : layout.keys)
        places.emplace_back(key.tab, q(key.objectName));
    std::ranges::sort(places);
    QStringList order;
    for (const auto &[place, name] : places)
        order << name;
    QCOMPARE(order.size(), count);
    QCOMPARE(order, ::sheetTabOrder(set));
}

void TestLayouts::bindsEveryRole_data()
{
    QTest::addColumn<bool>("workFields");
    QTest::addColumn<int>("fault"); // 0 none, 1 a role missing, 2 a role twice, 3 a wrong kind
    QTest::addColumn<bool>("binds");
    QTest::newRow("whole, with work fields") << true << 0 << true;
    QTest::newRow("whole, without work fields") << false << 0 << true;
    QTest::newRow("work fields where none are wanted") << false << 4 << false;
    QTest::newRow("work fields missing") << true << 5 << false;
    QTest::newRow("a role missing") << true << 1 << false;
    QTest::newRow("a role twice") << true << 2 << false;
    QTest::newRow("a role of the wrong kind") << true << 3 << false;
}

void TestLayouts::bindsEveryRole()
{
    QFETCH(bool, workFields);
    QFETCH(int, fault);
    QFETCH(bool, binds);
    std::vector<SheetControl> rows = everyRole(fault == 4 ? true : fault == 5 ? false : workFields);
    const auto answerMark = std::ranges::find(rows, SheetRole::AnswerMark, &SheetControl::role);
    QVERIFY(answerMark != rows.end());
    switch (fault) {
    case 1:
        rows.erase(answerMark);
        break;
    case 2:
        rows.push_back(*answerMark);
        break;
    case 3:
        answerMark->row.kind = ControlKind::TextBox;
        break;
    }
    QCOMPARE(bunsho::bindsEveryRole(rows, workFields), binds);
}

// The hint's line lies in space no other control or key takes, inside the
// window and left of the keypad's column, in a size a child reads.
void TestLayouts::hintInFreeSpace()
{
    QFETCH(int, set);
    const SheetLayout &layout = test::setNumbered(set).layout();
    const auto hint = std::ranges::find(layout.controls, SheetRole::Hint, &SheetControl::role);
    QVERIFY(hint != layout.controls.end());
    const TwipsRect place = hint->row.place;
    QVERIFY(hint->row.font.points >= 9);
    QVERIFY(place.height >= 300);
    QVERIFY(place.left >= 0 && place.top >= 0);
    QVERIFY(place.left + place.width <= 6700);
    QVERIFY(place.top + place.height <= layout.clientHeight);
    const auto overlaps = [](TwipsRect a, TwipsRect b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
            && b.top < a.top + a.height;
    };
    int others = 0;
    for (const SheetControl &control : layout.controls) {
        if (control.role == SheetRole::Hint)
            continue;
        QVERIFY2(!overlaps(place, control.row.place), qPrintable(q(control.row.objectName)));
        ++others;
    }
    for (const KeyRow &key : layout.keys)
        QVERIFY2(!overlaps(place, key.place), qPrintable(q(key.objectName)));
    QCOMPARE(others, int(layout.controls.size()) - 1);
    // The check itself sees an overlap: the answer's box against itself.
    const auto answer = std::ranges::find(layout.controls, SheetRole::Answer, &SheetControl::role);
    QVERIFY(overlaps(answer->row.place, answer->row.place));
}

void TestLayouts::contentsOfThreeSets()
{
    const ContentsLine lines[] = {
        {1, u"小4文章問題①", {u"Command1", u"1", u"Label1", 11.25, u"LabelTally1"}},
        {2, u"小4文章問題②", {u"Command2", u"2", u"Label2", 12, u"LabelTally2"}},
        {3, u"小4文章問題③", {u"Command3", u"3", u"Label3", 12, u"LabelTally3"}},
    };
    const ContentsLayout layout = contentsLayout(lines);
    QCOMPARE(q(layout.objectName), u"Form20"_s);
    QCOMPARE(q(layout.caption), u"目次"_s);
    // The lines' tallies stand right of the names: 2400 twips more.
    QCOMPARE(layout.clientWidth, 5625);
    QCOMPARE(layout.clientHeight, 3195);
    QCOMPARE(layout.background, Rgb(0xFF808080));
    QCOMPARE(layout.sets.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const ContentsLayout::SetRows &rows = layout.sets[k];
        QCOMPARE(rows.button.place, (TwipsRect{240, 120 + 600 * k, 615, 495}));
        QCOMPARE(rows.label.place, (TwipsRect{1080, 120 + 600 * k, 1935, 495}));
        QCOMPARE(rows.tally.place, (TwipsRect{3120, 120 + 600 * k, 2400, 495}));
        QCOMPARE(q(rows.tally.objectName), u"LabelTally%1"_s.arg(k + 1));
        QCOMPARE(rows.tally.kind, ControlKind::Label);
        QCOMPARE(rows.button.tab, k + 1);
        QCOMPARE(rows.label.tab, NoTab);
        QCOMPARE(rows.label.font.points, k == 0 ? 11.25 : 12.0);
        QCOMPARE(rows.label.background, Rgb(0xFFE0E0E0));
        QCOMPARE(rows.button.background, Rgb(0xFFC0FFC0));
        QCOMPARE(q(rows.buttonDescription), u"小4文章問題%1をひらきます"_s.arg(k + 1));
    }
    QCOMPARE(q(layout.printWorksheet.objectName), u"printWorksheet"_s);
    QCOMPARE(q(layout.printWorksheet.words.words), u"プリント…"_s);
    QCOMPARE(layout.printWorksheet.words.accessKey, u'P');
    QCOMPARE(q(layout.quit.caption), u"終了"_s);
    QCOMPARE(layout.quit.place, (TwipsRect{720, 2040, 1935, 495}));
    QCOMPARE(layout.quit.tab, 4);
    QCOMPARE(q(layout.homePage.caption), u"ホームページへようこそ"_s);
    QCOMPARE(layout.homePage.place, (TwipsRect{240, 2640, 2775, 495}));
    QCOMPARE(layout.homePage.background, Rgb(0xFF00FF00));
    QCOMPARE(layout.homePage.font.points, 9.0);
    QCOMPARE(layout.homePage.tab, 5);
    // "プリント(P)…" on the line of 終了, under the tallies, by the menu
    // item's words and key; last in the tab order.
    const ContentsLayout::KeyedButton &print = layout.printButton;
    QCOMPARE(q(print.row.objectName), u"printButton"_s);
    QCOMPARE(print.row.kind, ControlKind::Button);
    QCOMPARE(print.row.place, (TwipsRect{3345, 2040, 1935, 495}));
    QCOMPARE(q(print.row.caption), u"プリント…"_s);
    QVERIFY(print.words == layout.printWorksheet.words);
    QCOMPARE(q(withAccessKey(print.words, u"&")), u"プリント(&P)…"_s);
    QCOMPARE(print.row.font.points, 12.0);
    QVERIFY(print.row.font.bold);
    QCOMPARE(print.row.background, Rgb(0xFFC0FFC0));
    QCOMPARE(print.row.tab, 6);
    QCOMPARE(q(print.accessibleName), u"プリント"_s);
    QCOMPARE(q(print.accessibleDescription),
             u"問題セットと問題の数をえらんで、プリントを印刷します"_s);
}

// A fourth set takes a line of its own; what follows moves down with it.
void TestLayouts::contentsGrowsWithTheSets()
{
    const ContentsLine lines[] = {
        {1, u"一", {u"Command1", u"1", u"Label1", 12}},
        {2, u"二", {u"Command2", u"2", u"Label2", 12}},
        {3, u"三", {u"Command3", u"3", u"Label3", 12}},
        {4, u"四", {u"Command5", u"4", u"Label4", 12}},
    };
    const ContentsLayout layout = contentsLayout(lines);
    QCOMPARE(layout.clientHeight, 3195 + 600);
    QCOMPARE(layout.sets.back().setNumber, 4);
    QCOMPARE(layout.sets.back().button.place.top, 1920);
    QCOMPARE(q(layout.sets.back().label.caption), u"四"_s);
    QCOMPARE(layout.quit.place.top, 2040 + 600);
    QCOMPARE(layout.homePage.place.top, 2640 + 600);
    QCOMPARE(layout.homePage.tab, 6);
    QCOMPARE(layout.printButton.row.place.top, 2040 + 600);
    QCOMPARE(layout.printButton.row.tab, 7);
}

// Every control of 目次 lies inside the window, clear of every other, for
// three sets and for more: what a set's line adds moves everything below
// it, the button of プリント too.
void TestLayouts::contentsControlsApart_data()
{
    QTest::addColumn<int>("sets");
    for (int sets : {1, 3, 4, 6})
        QTest::addRow("%d sets", sets) << sets;
}

void TestLayouts::contentsControlsApart()
{
    QFETCH(int, sets);
    static constexpr std::u16string_view names[] = {u"一", u"二", u"三", u"四", u"五", u"六"};
    std::vector<std::u16string> objectNames;
    for (int k = 1; k <= sets; ++k) {
        objectNames.push_back(u"Command" + std::u16string(1, char16_t(u'0' + k)));
        objectNames.push_back(u"Label" + std::u16string(1, char16_t(u'0' + k)));
        objectNames.push_back(u"LabelTally" + std::u16string(1, char16_t(u'0' + k)));
    }
    std::vector<ContentsLine> lines;
    for (int k = 0; k < sets; ++k)
        lines.push_back(
            {k + 1,
             names[k],
             {objectNames[3 * k], u"1", objectNames[3 * k + 1], 12, objectNames[3 * k + 2]}});
    const ContentsLayout layout = contentsLayout(lines);
    std::vector<const ControlRow *> rows;
    for (const ContentsLayout::SetRows &set : layout.sets)
        rows.insert(rows.end(), {&set.button, &set.label, &set.tally});
    rows.insert(rows.end(), {&layout.quit, &layout.homePage, &layout.printButton.row});
    QCOMPARE(rows.size(), std::size_t(3 * sets + 3));
    for (const ControlRow *row : rows) {
        const TwipsRect &r = row->place;
        QVERIFY2(r.left >= 0 && r.top >= 0 && r.left + r.width <= layout.clientWidth
                     && r.top + r.height <= layout.clientHeight,
                 qPrintable(q(row->objectName)));
    }
    for (std::size_t a = 0; a < rows.size(); ++a) {
        for (std::size_t b = a + 1; b < rows.size(); ++b) {
            const TwipsRect &r = rows[a]->place;
            const TwipsRect &s = rows[b]->place;
            const bool apart = r.left + r.width <= s.left || s.left + s.width <= r.left
                || r.top + r.height <= s.top || s.top + s.height <= r.top;
            QVERIFY2(apart,
                     qPrintable(q(rows[a]->objectName) + u" over "_s + q(rows[b]->objectName)));
        }
    }
    // Each button has its own place in the tab order, from 1.
    std::vector<int> tabs;
    for (const ControlRow *row : rows) {
        if (row->kind == ControlKind::Button)
            tabs.push_back(row->tab);
    }
    std::ranges::sort(tabs);
    for (std::size_t k = 0; k < tabs.size(); ++k)
        QCOMPARE(tabs[k], int(k) + 1);
}

QTEST_GUILESS_MAIN(TestLayouts)
#include "tst_layouts.moc"
