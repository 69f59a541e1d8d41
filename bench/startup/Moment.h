// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a start-up child tells bench_startup when something happened: a line
// "WHAT NANOSECONDS" on its standard output, on the monotonic clock that
// the benchmark reads too. "start" marks where the measured time begins
// (when not at the child's own start), "ready" where it ends.

#include <cstdio>
#include <ctime>

namespace bunsho::bench {

inline long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

inline void reportMoment(const char *what)
{
    std::printf("%s %lld\n", what, monotonicNanoseconds());
    std::fflush(stdout);
}

} // namespace bunsho::bench
