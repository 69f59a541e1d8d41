// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomSource.h"

#include <bit>
#include <chrono>

namespace bunsho {

namespace {

// SplitMix64: spreads one 64-bit seed over the generator's state, so that
// nearby seeds (clock readings a few nanoseconds apart) start unrelated
// sequences and the state is never all zero.
std::uint64_t splitMix64(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace

ClockRandomSource::ClockRandomSource()
{
    reseed();
}

void ClockRandomSource::reseed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    ++m_reseeds;
    std::uint64_t x = nanoseconds ^ std::rotl(m_reseeds * 0xd1342543de82ef95ull, 32);
    for (std::uint64_t &word : m_state)
        word = splitMix64(x);
}

void ClockRandomSource::seed(std::uint64_t value)
{
    for (std::uint64_t &word : m_state)
        word = splitMix64(value);
}

std::uint64_t ClockRandomSource::next()
{
    const std::uint64_t result = std::rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = std::rotl(m_state[3], 45);
    return result;
}

double ClockRandomSource::nextReal()
{
    // The top 53 bits, scaled by 2^-53: uniform on the 2^53 doubles
    // k * 2^-53 with 0 <= k < 2^53, so the result is never 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

} // namespace bunsho
