// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' own module: the page's module with a scripted source beside
// it, so that a test fixes every draw of a load or a Pose; plain functions
// of the module, which TestingBindings.js calls.
//
//   core.scriptedSource([0.5, 0.25, ...])   yields these reals (each
//       0 <= r < 1) in order, then from the first again; a reseed starts
//       nothing new. An empty list or a real outside [0, 1) throws a
//       RangeError.
//   core.recordingSource(seed)   the worksheets' generator from that seed
//       (as core.Testing.seededSource) that keeps every real it yields:
//       source.recorded() is the array of them so far, in order.

#include "ScriptedSource.h"
#include "foundations/RandomSource.h"
#include "web/Bindings.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

class RecordingSource final : public bunsho::RandomSource
{
public:
    explicit RecordingSource(std::uint64_t seed)
        : m_generator(seed)
    {
    }
    void reseed() override { m_generator.reseed(); }
    double nextReal() override
    {
        m_recorded.push_back(m_generator.nextReal());
        return m_recorded.back();
    }
    const std::vector<double> &recorded() const { return m_recorded; }

private:
    bunsho::SeededRandomSource m_generator;
    std::vector<double> m_recorded;
};

} // namespace

extern "C" {

// The buffer of reals holds the script.
EMSCRIPTEN_KEEPALIVE bunsho::RandomSource *bunsho_testing_scripted_source(int count)
{
    const std::span<const double> given = bunsho::web::handedReals(count);
    std::vector<double> reals(given.begin(), given.end());
    if (!bunsho::web::test::ScriptedSource::acceptable(reals))
        bunsho::web::throwError("RangeError",
                                "a scripted source takes an array of reals, each 0 <= r < 1");
    return new bunsho::web::test::ScriptedSource(std::move(reals));
}

EMSCRIPTEN_KEEPALIVE bunsho::RandomSource *bunsho_testing_recording_source(double seed)
{
    if (!(seed >= 0 && seed < 18446744073709551616.0) || seed != std::floor(seed))
        bunsho::web::throwError("RangeError", "a seed is a whole number from 0");
    return new RecordingSource(std::uint64_t(seed));
}

// How many reals the source has recorded; they lie at recorded_reals().
EMSCRIPTEN_KEEPALIVE int bunsho_testing_recorded_count(bunsho::RandomSource *source)
{
    return int(static_cast<RecordingSource *>(source)->recorded().size());
}

EMSCRIPTEN_KEEPALIVE const double *bunsho_testing_recorded_reals(bunsho::RandomSource *source)
{
    return static_cast<RecordingSource *>(source)->recorded().data();
}

} // extern "C"
