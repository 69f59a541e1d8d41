// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedSource.h"

#include "foundations/InternalError.h"

#include <algorithm>
#include <utility>

namespace bunsho::web::test {

// Replays a fixed list of reals in a loop; the constructor throws on a list that acceptable()
// rejects, so nextReal() indexes and wraps unchecked.
ScriptedSource::ScriptedSource(std::vector<double> reals)
    : m_reals(std::move(reals))
{
    if (!acceptable(m_reals))
        throw InternalError("a scripted source needs reals, each 0 <= r < 1");
}

bool ScriptedSource::acceptable(const std::vector<double> &reals)
{
    // all_of holds for an empty list, hence the separate test; NaN fails both comparisons.
    return !reals.empty() && std::ranges::all_of(reals, [](double r) { return r >= 0 && r < 1; });
}

double ScriptedSource::nextReal()
{
    const double real = m_reals[m_next];
    // With two reals the index runs 0, 1, 0.
    m_next = (m_next + 1) % m_reals.size();
    ++m_drawn;
    return real;
}

} // namespace bunsho::web::test
