// SPDX-License-Identifier: GPL-3.0-or-later
// Pose as the pupil feels it: from the click on "出題" to the repainted
// window, against the same window repainting with no change of state,
// measured side by side in one run and reported as a ratio (the median of
// several rounds). Runs on any platform plugin; offscreen by default.
//
//   bench_sheet_pose [repaints per round]

#include "banks/ProblemSet1.h"
#include "banks/ProblemSet2.h"
#include "banks/ProblemSet3.h"
#include "foundations/RandomSource.h"
#include "sheet/Appearance.h"
#include "sheet/ProblemBank.h"
#include "sheet/SheetWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace bunsho;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double timeRepaints(SheetWindow &window, int count)
{
    const auto start = Clock::now();
    for (int k = 0; k < count; ++k)
        window.repaint();
    return seconds(Clock::now() - start);
}

double timePoses(SheetWindow &window, QPushButton *pose, int count)
{
    const auto start = Clock::now();
    for (int k = 0; k < count; ++k) {
        QTest::mouseClick(pose, Qt::LeftButton);
        window.repaint();
    }
    return seconds(Clock::now() - start);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareAppearance();
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    constexpr int Rounds = 7;

    std::printf("Click on 出題 and repaint, against a repaint alone (%d a round, median of %d)\n\n",
                count, Rounds);
    std::printf("%-6s %8s\n", "sheet", "ratio");
    ClockRandomSource random;
    const ProblemBank *banks[] = {&problemSet1(), &problemSet2(), &problemSet3()};
    for (const ProblemBank *bank : banks) {
        SheetWindow window(*bank, random);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        auto *pose = window.findChild<QPushButton *>(QStringLiteral("Command29"));
        timePoses(window, pose, 20); // warm up fonts and caches
        std::vector<double> ratios;
        for (int round = 0; round < Rounds; ++round) {
            const double still = timeRepaints(window, count);
            const double posed = timePoses(window, pose, count);
            ratios.push_back(posed / still);
        }
        std::sort(ratios.begin(), ratios.end());
        std::printf("Form%-2d %7.2fx\n", bank->setNumber(), ratios[ratios.size() / 2]);
        window.closeSheet();
    }
    return 0;
}
