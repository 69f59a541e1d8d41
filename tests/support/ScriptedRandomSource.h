// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A random source that yields a scripted list of reals, so that a test fixes
// every draw of a load or a Pose and can tell how many were made.

#include "foundations/RandomSource.h"

#include <QList>
#include <QMetaType>

#include <cstdint>
#include <utility>

namespace bunsho::test {

// One draw as the test means it: randomWhole(bound) is to give value.
struct Draw
{
    int bound;
    int value;
};
using Draws = QList<Draw>;

// The real that makes randomWhole(bound) give value: value / bound, or just
// below the top end for value == bound, since a real is never 1.
double realFor(const Draw &draw);

// ProblemType, then the common first draw: (ア) hundreds, (イ) tens, (ウ), (エ).
Draws firstDraw(int problemType, int a, int i, int u, int e);

class ScriptedRandomSource final : public RandomSource
{
public:
    ScriptedRandomSource() = default;
    explicit ScriptedRandomSource(const Draws &draws) { append(draws); }

    void append(const Draws &draws);
    void appendReal(double real) { m_reals.append(real); }

    void reseed() override { ++m_reseeds; }
    // Throws std::out_of_range once the script is used up.
    double nextReal() override;

    qsizetype remaining() const { return m_reals.size() - m_next; }
    qsizetype drawn() const { return m_next; }
    int reseeds() const { return m_reseeds; }

private:
    QList<double> m_reals;
    qsizetype m_next = 0;
    int m_reseeds = 0;
};

// The real generator, reseeded from a counter instead of the clock, so that
// a long run of loads and Poses is the same in every run.
class ReplayableSource final : public RandomSource
{
public:
    explicit ReplayableSource(std::uint64_t base)
        : m_next(base)
    {
    }

    void reseed() override { m_inner.seed(m_next++); }
    double nextReal() override { return m_inner.nextReal(); }

private:
    ClockRandomSource m_inner;
    std::uint64_t m_next;
};

} // namespace bunsho::test

Q_DECLARE_METATYPE(bunsho::test::Draws)
