// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pose as the pupil feels it: a click on "出題" followed by a synchronous
// repaint of the whole window, against a floor that is the same gesture
// doing nothing: a click on "クリア" while the recorded box (Text1) is
// already empty, followed by the same repaint. That click changes no state
// (Text1 stays empty and stays the recorded box), but it pays for everything
// a click costs apart from the Pose: the button's own repaint on press and on
// release, the focus moving to the button and back to Text1, and the
// window's mirror of an unchanged state. The ratio is what posing a new
// problem adds on top. Beside it stands the older ratio against a repaint
// alone, with no click at all.
//
// Every click goes through QTest::mouseClick on the button and every repaint
// is QWidget::repaint() of the sheet, which paints and flushes it to the
// screen before returning. Each round times the three kinds one by one,
// interleaved, in the order 出題, クリア, repaint and then the reverse, so
// that drift in the machine falls on all of them alike; a round's ratio is
// the sum of one kind's times over the sum of the other's. Before every
// timed クリア click the benchmark checks, untimed, that Text1 is empty, is
// the recorded box and has the focus (出題 leaves it so, and so does クリア);
// were it not, it would put it back outside the timing and say so.
//
// A second table sets a Grade with a hint against a Grade without one: a
// click on "採点" and the repaint, once with the model's texts in the boxes
// (○○, no hint) and once with an expression that computes the model's
// result written another way (the model's left side in brackets), which
// earns "×" and a hint: the hint's reading of both texts, its line's text
// and its showing. Before each timed click the boxes are written untimed and
// the window mirrors them, and the hint of the click before is gone, so
// that each click starts from the same kind of sheet.
//
// The report gives, per sheet, the median of the rounds' ratios and their
// spread (lowest to highest). Unless QT_QPA_PLATFORM is set in the
// environment, the benchmark starts an Xvfb of its own and runs on xcb, as a
// desktop does; only when no Xvfb starts does it fall back to offscreen, and
// the report says so. The report names the platform it ran on.
//
//   bench_sheet_pose [clicks of each kind per round]

#include "BenchPlatform.h"
#include "Spread.h"
#include "foundations/RandomSource.h"
#include "kit/Appearance.h"
#include "sets/ProblemSets.h"
#include "sheet/SheetWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace bunsho;
using namespace Qt::Literals::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Rounds = 7;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

struct Sheet
{
    SheetWindow &window;
    QPushButton *pose = nullptr;
    QPushButton *grade = nullptr;
    QPushButton *clear = nullptr;
    QLineEdit *text1 = nullptr;
    int restored = 0; // times the floor's starting state had to be put back
};

// The state the floor needs: Text1 empty, recorded by the focus tracker and
// holding the focus. Untimed.
bool floorReady(const Sheet &sheet)
{
    const SheetState &state = sheet.window.state();
    return state.inputText(InputBox::Expression).empty()
        && state.focusTracker() == InputBox::Expression && sheet.text1->text().isEmpty()
        && sheet.text1->hasFocus();
}

void makeFloorReady(Sheet &sheet)
{
    if (floorReady(sheet))
        return;
    ++sheet.restored;
    // A click in Text1 records it; クリア then empties it and gives the
    // focus back to it.
    QTest::mouseClick(sheet.text1, Qt::LeftButton);
    QTest::mouseClick(sheet.clear, Qt::LeftButton);
}

double timeRepaint(Sheet &sheet)
{
    const auto start = Clock::now();
    sheet.window.repaint();
    return seconds(Clock::now() - start);
}

double timeClick(Sheet &sheet, QPushButton *button)
{
    const auto start = Clock::now();
    QTest::mouseClick(button, Qt::LeftButton);
    sheet.window.repaint();
    return seconds(Clock::now() - start);
}

double timeFloor(Sheet &sheet)
{
    makeFloorReady(sheet);
    return timeClick(sheet, sheet.clear);
}

// The boxes written for a Grade, untimed, and mirrored by the window: the
// model's texts, or the model's calculation written another way.
void writeForGrade(Sheet &sheet, bool withHint)
{
    SheetState &state = sheet.window.state();
    const std::u16string &model = state.modelExpression();
    const std::size_t equals = model.find(u'＝');
    const std::u16string other = u"(" + model.substr(0, equals) + u")" + model.substr(equals);
    // Emptied first, so that the hint of the Grade before goes.
    state.setInputText(InputBox::Expression, {});
    state.setInputText(InputBox::Expression, withHint ? other : model);
    state.setInputText(InputBox::Answer, state.modelAnswer());
    // A move of the focus tracker makes the window mirror the state now.
    state.boxFocused(InputBox::Answer);
    state.boxFocused(InputBox::Expression);
}

double timeGrade(Sheet &sheet, bool withHint)
{
    writeForGrade(sheet, withHint);
    const double time = timeClick(sheet, sheet.grade);
    const bool hinted = sheet.window.state().hint() != Hint::None;
    if (hinted != withHint) {
        std::fprintf(stderr, "a Grade %s a hint gave %s\n", withHint ? "with" : "without",
                     hinted ? "one" : "none");
        std::exit(1);
    }
    return time;
}

struct GradeRound
{
    double hint = 0;   // 採点 click + repaint, giving a hint
    double noHint = 0; // 採点 click + repaint, ○○
};

GradeRound measureGradeRound(Sheet &sheet, int count)
{
    GradeRound round;
    for (int k = 0; k < count; ++k) {
        if (k % 2 == 0) {
            round.hint += timeGrade(sheet, true);
            round.noHint += timeGrade(sheet, false);
        } else {
            round.noHint += timeGrade(sheet, false);
            round.hint += timeGrade(sheet, true);
        }
    }
    return round;
}

struct Round
{
    double pose = 0;  // 出題 click + repaint
    double floor = 0; // クリア no-op click + repaint
    double still = 0; // repaint alone
};

Round measureRound(Sheet &sheet, int count)
{
    Round round;
    for (int k = 0; k < count; ++k) {
        if (k % 2 == 0) {
            round.pose += timeClick(sheet, sheet.pose);
            round.floor += timeFloor(sheet);
            round.still += timeRepaint(sheet);
        } else {
            round.still += timeRepaint(sheet);
            round.floor += timeFloor(sheet);
            round.pose += timeClick(sheet, sheet.pose);
        }
    }
    return round;
}

QPushButton *clearKey(const SheetWindow &window)
{
    QPushButton *found = nullptr;
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->text() == u"クリア") {
            if (found)
                return nullptr; // more than one: not the key we mean
            found = button;
        }
    }
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchPlatform platform;
    QApplication app(argc, argv);
    prepareAppearance();
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 300;

    platform.report();
    std::printf(
        "%d clicks of each kind a round, interleaved; median of %d rounds and, in brackets,\n"
        "the spread (lowest-highest) of the rounds' ratios\n"
        "  main column: 出題 click + repaint / クリア no-op click (Text1 empty) + repaint"
        "  (goal <= 1.1x)\n"
        "  beside it:   出題 click + repaint / repaint alone\n\n",
        count, Rounds);
    std::printf("sheet   vs クリア no-op       vs repaint alone\n");

    ClockRandomSource random;
    std::vector<std::string> gradeLines;
    for (const ProblemSet &set : problemSets()) {
        SheetWindow window(set, random);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fprintf(stderr, "Form%d: the window was never exposed\n", set.number);
            return 1;
        }
        if (!QTest::qWaitForWindowActive(&window))
            std::fprintf(stderr, "Form%d: the window did not become active\n", set.number);

        Sheet sheet{window};
        sheet.pose = window.findChild<QPushButton *>(u"Command29"_s);
        sheet.grade = window.findChild<QPushButton *>(u"Command30"_s);
        sheet.clear = clearKey(window);
        sheet.text1 = window.findChild<QLineEdit *>(u"Text1"_s);
        if (!sheet.pose || !sheet.grade || !sheet.clear || !sheet.text1) {
            std::fprintf(stderr, "Form%d: 出題, 採点, クリア or Text1 not found\n", set.number);
            return 1;
        }

        measureRound(sheet, 20); // warm up fonts and caches
        sheet.restored = 0;
        std::vector<double> againstFloor;
        std::vector<double> againstStill;
        for (int r = 0; r < Rounds; ++r) {
            const Round round = measureRound(sheet, count);
            againstFloor.push_back(round.pose / round.floor);
            againstStill.push_back(round.pose / round.still);
        }
        const bunsho::bench::Spread floor = bunsho::bench::spreadOf(againstFloor);
        const bunsho::bench::Spread still = bunsho::bench::spreadOf(againstStill);
        char floorText[64];
        std::snprintf(floorText, sizeof floorText, "%.2fx (%.2f-%.2fx)", floor.median, floor.low,
                      floor.high);
        std::printf("Form%-2d  %-22s%.2fx (%.2f-%.2fx)\n", set.number, floorText, still.median,
                    still.low, still.high);
        if (sheet.restored > 0)
            std::printf(
                "        (Text1 was not empty or not the recorded box before %d of the クリア clicks;"
                " put back untimed)\n",
                sheet.restored);

        measureGradeRound(sheet, 20); // warm up
        std::vector<double> hintOverNone;
        for (int r = 0; r < Rounds; ++r) {
            const GradeRound round = measureGradeRound(sheet, count);
            hintOverNone.push_back(round.hint / round.noHint);
        }
        const bunsho::bench::Spread grade = bunsho::bench::spreadOf(hintOverNone);
        char gradeText[96];
        std::snprintf(gradeText, sizeof gradeText, "Form%-2d  %.2fx (%.2f-%.2fx)", set.number,
                      grade.median, grade.low, grade.high);
        gradeLines.emplace_back(gradeText);
        window.closeForGood();
    }
    std::printf("\n  採点 click + repaint with a hint / without one (○○)  (goal <= 1.2x)\n");
    for (const std::string &line : gradeLines)
        std::printf("%s\n", line.c_str());
    return 0;
}
