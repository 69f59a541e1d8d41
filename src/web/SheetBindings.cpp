// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet module's bindings (Bindings.cpp describes the page's API): the
// random sources, the tally, a sheet's operations, its view, typeInto and
// the testing surface as plain functions of the module on the addresses of
// what they make, which SheetBindings.js calls and gives the page's API
// (its texts and reals cross through the buffers of Bindings.h). No call
// goes through embind's generic caller, and the module carries no embind.

#include "Bindings.h"
#include "WebCore.h"
#include "drill/Tally.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

using namespace bunsho;
using namespace bunsho::web;

namespace {

// Two words of the page's own randomness.
EM_JS(unsigned, pageEntropyWord, (), {
    const words = new Uint32Array(1);
    if (globalThis.crypto && globalThis.crypto.getRandomValues)
        globalThis.crypto.getRandomValues(words);
    else
        words[0] = Math.floor(Math.random() * 4294967296);
    return words[0];
});

// The desktop's generator, reseeded from the page's randomness instead of
// the clock.
class PageRandomSource final : public RandomSource
{
public:
    PageRandomSource() { reseed(); }
    void reseed() override
    {
        const std::uint64_t high = pageEntropyWord();
        m_generator.seed((high << 32) | pageEntropyWord());
    }
    double nextReal() override { return m_generator.nextReal(); }

private:
    ClockRandomSource m_generator;
};

// The page's source after a given list of reals: it yields them first, in
// order, and a reseed while any of them remain starts nothing new; once they
// are used it is the page's own source. So a sheet loaded on the reals that
// drew a problem before the core came loads that same problem, and every
// Pose after it draws from the page's randomness.
class ReplayingRandomSource final : public RandomSource
{
public:
    explicit ReplayingRandomSource(std::vector<double> reals)
        : m_reals(std::move(reals))
    {
    }
    void reseed() override
    {
        if (m_next == m_reals.size())
            m_page.reseed();
    }
    double nextReal() override
    {
        return m_next < m_reals.size() ? m_reals[m_next++] : m_page.nextReal();
    }

private:
    std::vector<double> m_reals;
    std::size_t m_next = 0;
    PageRandomSource m_page;
};

// The worksheets' generator that keeps every real it yields (the testing
// surface's): what a load or a Pose drew, to replay.
class RecordingSource final : public RandomSource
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
    SeededRandomSource m_generator;
    std::vector<double> m_recorded;
};

std::uint64_t seedOf(double seed)
{
    if (!(seed >= 0 && seed < 18446744073709551616.0) || seed != std::floor(seed))
        throwError("RangeError", "a seed is a whole number from 0");
    return std::uint64_t(seed);
}

EditState editState(std::u16string_view text, int cursor, int selectionStart, int selectionLength)
{
    EditState state;
    state.text = text;
    state.cursor = cursor;
    state.selectionStart = selectionStart;
    state.selectionLength = selectionLength;
    return state;
}

// A keyboard for each set, made once.
const KeyboardText &keyboardOf(const ProblemSet &set)
{
    static std::map<int, KeyboardText> keyboards;
    auto found = keyboards.find(set.number);
    if (found == keyboards.end())
        found = keyboards.try_emplace(set.number, set.keypadKeys()).first;
    return found->second;
}

} // namespace

// The plain functions SheetBindings.js calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE RandomSource *bunsho_source_page()
{
    return new PageRandomSource;
}

// The buffer of reals holds them; each must be 0 <= r < 1.
EMSCRIPTEN_KEEPALIVE RandomSource *bunsho_source_replaying(int count)
{
    const std::span<const double> given = handedReals(count);
    if (!std::ranges::all_of(given, [](double r) { return r >= 0 && r < 1; }))
        throwError("RangeError", "makeRandomSource takes reals, each 0 <= r < 1");
    return new ReplayingRandomSource(std::vector<double>(given.begin(), given.end()));
}

// The worksheets' generator (the testing surface's).
EMSCRIPTEN_KEEPALIVE RandomSource *bunsho_source_seeded(double seed)
{
    return new SeededRandomSource(seedOf(seed));
}

// The same, keeping what it yields (the testing surface's).
EMSCRIPTEN_KEEPALIVE RandomSource *bunsho_source_recording(double seed)
{
    return new RecordingSource(seedOf(seed));
}

// How many reals a recording source has yielded; they lie at
// bunsho_source_recorded().
EMSCRIPTEN_KEEPALIVE int bunsho_source_recorded_count(RandomSource *source)
{
    return int(static_cast<RecordingSource *>(source)->recorded().size());
}

EMSCRIPTEN_KEEPALIVE const double *bunsho_source_recorded(RandomSource *source)
{
    return static_cast<RecordingSource *>(source)->recorded().data();
}

EMSCRIPTEN_KEEPALIVE double bunsho_source_next_real(RandomSource *source)
{
    return source->nextReal();
}

EMSCRIPTEN_KEEPALIVE void bunsho_source_reseed(RandomSource *source)
{
    source->reseed();
}

EMSCRIPTEN_KEEPALIVE void bunsho_source_delete(RandomSource *source)
{
    delete source;
}

EMSCRIPTEN_KEEPALIVE Tally *bunsho_tally_new()
{
    return new Tally;
}

EMSCRIPTEN_KEEPALIVE void bunsho_tally_delete(Tally *tally)
{
    delete tally;
}

// Set number's line of the tally, as 目次 and the sheet show it, in the
// output buffer: its length.
EMSCRIPTEN_KEEPALIVE int bunsho_tally_text(Tally *tally, int number)
{
    return answerText(tallyText(tally->of(setNumbered(number).number)));
}

EMSCRIPTEN_KEEPALIVE int bunsho_box_max_length()
{
    return BoxMaxLength;
}

// A sheet of set number (a RangeError for a set outside the list), drawing
// from source and counting into tally (none: nothing).
EMSCRIPTEN_KEEPALIVE Sheet *bunsho_sheet_new(int number, RandomSource *source, Tally *tally)
{
    return new Sheet(setNumbered(number), *source, tally);
}

EMSCRIPTEN_KEEPALIVE void bunsho_sheet_delete(Sheet *sheet)
{
    delete sheet;
}

EMSCRIPTEN_KEEPALIVE void bunsho_sheet_load(Sheet *sheet)
{
    sheet->state().load();
}

EMSCRIPTEN_KEEPALIVE void bunsho_sheet_pose(Sheet *sheet)
{
    sheet->state().pose();
}

EMSCRIPTEN_KEEPALIVE void bunsho_sheet_grade(Sheet *sheet)
{
    sheet->state().grade();
}

EMSCRIPTEN_KEEPALIVE void bunsho_sheet_show_model(Sheet *sheet)
{
    sheet->state().showModel();
}

EMSCRIPTEN_KEEPALIVE void bunsho_sheet_hide_model(Sheet *sheet)
{
    sheet->state().hideModel();
}

EMSCRIPTEN_KEEPALIVE void bunsho_sheet_clear_key(Sheet *sheet)
{
    sheet->state().clearKey();
}

// The input buffer holds the box's name.
EMSCRIPTEN_KEEPALIVE void bunsho_sheet_box_focused(Sheet *sheet, int boxLength)
{
    Inputs inputs;
    sheet->state().boxFocused(boxNamed(inputs.next(boxLength)));
}

// The input buffer holds the key's text.
EMSCRIPTEN_KEEPALIVE void bunsho_sheet_press_key(Sheet *sheet, int textLength)
{
    Inputs inputs;
    sheet->state().pressKey(std::u16string(inputs.next(textLength)));
}

// The input buffer holds the box's name, then its text.
EMSCRIPTEN_KEEPALIVE void bunsho_sheet_set_input(Sheet *sheet, int boxLength, int textLength,
                                                 int cursor, int selectionStart,
                                                 int selectionLength)
{
    Inputs inputs;
    const InputBox box = boxNamed(inputs.next(boxLength));
    sheet->state().setInput(
        box, editState(inputs.next(textLength), cursor, selectionStart, selectionLength));
}

// The view's JSON in the output buffer: its length.
EMSCRIPTEN_KEEPALIVE int bunsho_sheet_view(Sheet *sheet)
{
    return answerJson(sheet->view());
}

// The input buffer holds the box's name, its text, the text inserted and
// how it came; the box after it, as JSON in the output buffer: its length.
EMSCRIPTEN_KEEPALIVE int bunsho_type_into(int number, int boxLength, int textLength,
                                          int insertedLength, int howLength, int cursor,
                                          int selectionStart, int selectionLength)
{
    Inputs inputs;
    const ProblemSet &set = setNumbered(number);
    boxNamed(inputs.next(boxLength));
    const EditState state =
        editState(inputs.next(textLength), cursor, selectionStart, selectionLength);
    const std::u16string_view inserted = inputs.next(insertedLength);
    const auto entry = entryNamed(inputs.next(howLength));
    if (!entry)
        throwError("RangeError", "how is \"key\", \"composition\", \"paste\" or \"drop\"");
    return answerJson(typeInto(keyboardOf(set), state, inserted, *entry));
}

// The testing surface's (Bindings.cpp).
EMSCRIPTEN_KEEPALIVE void bunsho_testing_pose_type(Sheet *sheet, int type)
{
    if (type < 0 || type > 10)
        throwError("RangeError", "a problem type is 0 to 10");
    sheet->state().pose(type);
}

// The input buffer holds the key's objectName.
EMSCRIPTEN_KEEPALIVE bool bunsho_testing_press_key_named(Sheet *sheet, int nameLength)
{
    Inputs inputs;
    return sheet->pressKeyNamed(inputs.next(nameLength));
}

// The input buffer holds the box's name; its edit state as JSON in the
// output buffer: its length.
EMSCRIPTEN_KEEPALIVE int bunsho_testing_input(Sheet *sheet, int boxLength)
{
    Inputs inputs;
    return answerJson(editStateValue(sheet->state().input(boxNamed(inputs.next(boxLength)))));
}

EMSCRIPTEN_KEEPALIVE int bunsho_testing_changes(Sheet *sheet)
{
    return sheet->changes();
}

} // extern "C"
