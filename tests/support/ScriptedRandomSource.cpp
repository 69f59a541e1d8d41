// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedRandomSource.h"

#include <stdexcept>

namespace bunsho::test {

double realFor(const Draw &draw)
{
    if (draw.bound == 0)
        return 0.0;
    if (draw.value == draw.bound)
        return (draw.bound - 0.25) / draw.bound;
    return double(draw.value) / draw.bound;
}

Draws firstDraw(int problemType, int a, int i, int u, int e)
{
    return {{10, problemType}, {100, a}, {10, i}, {100, u}, {100, e}};
}

void ScriptedRandomSource::append(const Draws &draws)
{
    for (const Draw &draw : draws)
        m_reals.append(realFor(draw));
}

double ScriptedRandomSource::nextReal()
{
    if (m_next >= m_reals.size())
        throw std::out_of_range("scripted random source used up");
    return m_reals[m_next++];
}

} // namespace bunsho::test
