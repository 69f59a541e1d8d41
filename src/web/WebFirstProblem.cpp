// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebCore.h"

#include "drill/Tally.h"
#include "sets/ProblemSets.h"

#include <cmath>

namespace bunsho::web {

namespace {

// Hands on another source's reals, and keeps each one it hands on.
class RecordingSource final : public RandomSource
{
public:
    explicit RecordingSource(RandomSource &source)
        : m_source(source)
    {
    }

    void reseed() override { m_source.reseed(); }
    double nextReal() override
    {
        const double real = m_source.nextReal();
        m_reals.push_back(real);
        return real;
    }

    std::vector<double> takeReals() { return std::move(m_reals); }

private:
    RandomSource &m_source;
    std::vector<double> m_reals;
};

// A seeded sequence whose reals have four decimal places: k / 10000 is the
// double nearest to its decimal text, so the text reads back as this real.
class ShortRealSource final : public RandomSource
{
public:
    explicit ShortRealSource(std::uint64_t seed)
        : m_sequence(seed)
    {
    }

    void reseed() override {}
    double nextReal() override { return std::floor(m_sequence.nextReal() * 10000.0) / 10000.0; }

private:
    SeededRandomSource m_sequence;
};

} // namespace

FirstProblem firstProblem(const ProblemSet &set, RandomSource &source)
{
    RecordingSource recording(source);
    Tally tally;
    Sheet sheet(set, recording, &tally);
    sheet.state().load();
    Value view = sheet.view();
    return {recording.takeReals(), std::move(view)};
}

FirstProblem firstProblemOfSeed(const ProblemSet &set, std::uint64_t seed)
{
    ShortRealSource source(seed);
    return firstProblem(set, source);
}

} // namespace bunsho::web
