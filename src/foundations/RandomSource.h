// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace bunsho {

// The one source of uniform reals for the whole program. It is created once
// and handed to every sheet; tests hand in a scripted one instead.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // Starts a new sequence from the time of day.
    virtual void reseed() = 0;

    // The next real r of the sequence, 0 <= r < 1.
    virtual double nextReal() = 0;
};

// xoshiro256** (Blackman and Vigna), seeded through SplitMix64 from the
// system clock in nanoseconds. The sheet reseeds at every load and Pose, so
// the generator keeps a state of four words that a reseed fills at once,
// where a Mersenne Twister would rebuild 312. Each real carries 53 random
// bits, the full resolution of a double in [0, 1). A reseed counter is mixed
// into the seed, so two reseeds that read one clock value still differ.
class ClockRandomSource final : public RandomSource
{
public:
    ClockRandomSource();

    void reseed() override;
    double nextReal() override;

    // Deterministic start, for benchmarks and statistical tests.
    void seed(std::uint64_t value);

private:
    std::uint64_t next();

    std::array<std::uint64_t, 4> m_state{};
    std::uint64_t m_reseeds = 0;
};

// A sequence fixed by its seed, for a worksheet that must come out the
// same again from the same seed: every draw of every problem comes from the
// one sequence, since a reseed starts nothing new.
class SeededRandomSource final : public RandomSource
{
public:
    explicit SeededRandomSource(std::uint64_t seed) { m_generator.seed(seed); }

    void reseed() override {}
    double nextReal() override { return m_generator.nextReal(); }

private:
    ClockRandomSource m_generator;
};

} // namespace bunsho
