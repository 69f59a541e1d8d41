// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The web core's tests' own random source, for the native runner and the
// testing module alike: a scripted list of reals, replayed.

#include "foundations/RandomSource.h"

#include <cstddef>
#include <vector>

namespace bunsho::web::test {

// A source that yields the given reals (each 0 <= r < 1) in order and, once
// they are used up, from the first again; a reseed starts nothing new. Tests
// script every draw of a load or a Pose with it.
class ScriptedSource final : public RandomSource
{
public:
    // An empty list, or a real outside [0, 1), is an InternalError; the
    // testing module refuses them before.
    explicit ScriptedSource(std::vector<double> reals);

    void reseed() override {}
    double nextReal() override;

    // How many reals it has yielded.
    long long drawn() const { return m_drawn; }

    static bool acceptable(const std::vector<double> &reals);

private:
    std::vector<double> m_reals;
    std::size_t m_next = 0;
    long long m_drawn = 0;
};

} // namespace bunsho::web::test
