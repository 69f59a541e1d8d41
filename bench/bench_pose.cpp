// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one Pose of each set against a floor loop that makes the same
// number of randomWhole draws and numberText calls, measured side by side in
// one run and reported as a ratio (the median of several rounds).
//
// The floor writes every drawn number with numberText, as the text of a
// whole number is defined, and makes two more numberText calls per Pose on
// the result that Pose computed (the model expression and the model answer
// each write it). It does no reseeding, no reading back, no looping over
// rejected draws and no string building: the ratio is what all of that
// costs on top of the draws and the formatting.
//
//   bench_pose [poses per round]

#include "drill/SheetState.h"
#include "foundations/Numbers.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bunsho;

namespace {

// Reseeds from a counter, so that two runs of the same poses draw alike.
class CountingSource final : public RandomSource
{
public:
    void reseed() override { m_inner.seed(++m_seed); }
    double nextReal() override
    {
        ++m_draws;
        return m_inner.nextReal();
    }
    long long draws() const { return m_draws; }

private:
    ClockRandomSource m_inner;
    std::uint64_t m_seed = 0;
    long long m_draws = 0;
};

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Keeps the optimiser from dropping the floor's work.
volatile std::size_t sink = 0;

struct Recorded
{
    long long draws = 0;
    std::vector<double> results; // the number each model answer begins with
};

Recorded record(const ProblemBank &bank, int poses)
{
    CountingSource source;
    SheetState sheet(bank, source);
    sheet.load();
    const long long before = source.draws();
    Recorded recorded;
    recorded.results.reserve(poses);
    for (int k = 0; k < poses; ++k) {
        sheet.pose();
        recorded.results.push_back(leadingValue(sheet.modelAnswer()));
    }
    recorded.draws = source.draws() - before;
    return recorded;
}

Clock::duration timePoses(const ProblemBank &bank, int poses)
{
    CountingSource source;
    SheetState sheet(bank, source);
    sheet.load();
    const auto start = Clock::now();
    for (int k = 0; k < poses; ++k)
        sheet.pose();
    return Clock::now() - start;
}

Clock::duration timeFloor(const Recorded &recorded, std::uint64_t seed)
{
    ClockRandomSource source;
    source.seed(seed);
    std::size_t length = 0;
    const auto start = Clock::now();
    for (long long k = 0; k < recorded.draws; ++k)
        length += numberText(randomWhole(source, 100)).size();
    for (double result : recorded.results) {
        length += numberText(result).size();
        length += numberText(result).size();
    }
    const auto elapsed = Clock::now() - start;
    sink = sink + length;
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    const int poses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
    constexpr int Rounds = 9;

    std::printf("One Pose against its floor (the same draws and numberText calls)\n");
    std::printf("%d poses a round, median of %d rounds\n\n", poses, Rounds);
    std::printf("%-4s %11s %11s %8s\n", "set", "draws/pose", "texts/pose", "ratio");
    for (const ProblemSet &set : problemSets()) {
        const ProblemBank &bank = set.bank();
        const Recorded recorded = record(bank, poses);
        std::vector<double> ratios;
        for (int round = 0; round < Rounds; ++round) {
            // Alternate the order so that neither side always runs warm.
            double pose = 0;
            double floor = 0;
            if (round % 2) {
                floor = seconds(timeFloor(recorded, round));
                pose = seconds(timePoses(bank, poses));
            } else {
                pose = seconds(timePoses(bank, poses));
                floor = seconds(timeFloor(recorded, round));
            }
            ratios.push_back(pose / floor);
        }
        std::sort(ratios.begin(), ratios.end());
        const double drawsPerPose = double(recorded.draws) / poses;
        std::printf("%-4d %11.2f %11.2f %7.2fx\n", set.number, drawsPerPose, drawsPerPose + 2,
                    ratios[ratios.size() / 2]);
    }
    return 0;
}
