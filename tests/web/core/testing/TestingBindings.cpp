// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' own module: the page's module with a scripted source beside
// it, so that a test fixes every draw of a load or a Pose.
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

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <memory>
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
    emscripten::val recorded() const
    {
        return emscripten::val::array(m_recorded.begin(), m_recorded.end());
    }

private:
    bunsho::SeededRandomSource m_generator;
    std::vector<double> m_recorded;
};

std::unique_ptr<RecordingSource> recordingSource(double seed)
{
    if (!(seed >= 0 && seed < 18446744073709551616.0) || seed != std::floor(seed))
        bunsho::web::throwError("RangeError", "a seed is a whole number from 0");
    return std::make_unique<RecordingSource>(std::uint64_t(seed));
}

std::unique_ptr<bunsho::RandomSource> scriptedSource(const emscripten::val &reals)
{
    std::vector<double> values;
    if (reals.isArray())
        values = emscripten::vecFromJSArray<double>(reals);
    if (!bunsho::web::test::ScriptedSource::acceptable(values))
        bunsho::web::throwError("RangeError",
                                "a scripted source takes an array of reals, each 0 <= r < 1");
    return std::make_unique<bunsho::web::test::ScriptedSource>(std::move(values));
}

} // namespace

EMSCRIPTEN_BINDINGS(bunsho_core_testing)
{
    emscripten::function("scriptedSource", &scriptedSource);
    emscripten::class_<RecordingSource, emscripten::base<bunsho::RandomSource>>("RecordingSource")
        .function("recorded", &RecordingSource::recorded);
    emscripten::function("recordingSource", &recordingSource);
}
