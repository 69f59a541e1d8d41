// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet module's bindings (Bindings.cpp describes the page's API): the
// random sources, the tally and the testing surface through embind, which
// a page calls seldom; and a sheet's operations, its view and typeInto as
// plain functions of the module on the sheet's address, which
// SheetBindings.js calls and gives the page's API; their texts cross through
// the buffers of Bindings.h.

#include "Bindings.h"
#include "EmbindValues.h"
#include "WebCore.h"
#include "drill/Tally.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using emscripten::val;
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

std::unique_ptr<RandomSource> makeRandomSource()
{
    return std::make_unique<PageRandomSource>();
}

std::unique_ptr<RandomSource> makeReplayingSource(const val &reals)
{
    if (reals.isUndefined())
        return makeRandomSource();
    if (!reals.isArray())
        throwError("TypeError", "makeRandomSource takes an array of reals, each 0 <= r < 1");
    std::vector<double> values;
    const int length = reals["length"].as<int>();
    values.reserve(length);
    for (int k = 0; k < length; ++k) {
        const val real = reals[k];
        const double value =
            real.typeOf().as<std::string>() == "number" ? real.as<double>() : std::nan("");
        if (!(value >= 0 && value < 1))
            throwError("RangeError", "makeRandomSource takes reals, each 0 <= r < 1");
        values.push_back(value);
    }
    return std::make_unique<ReplayingRandomSource>(std::move(values));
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

// A sheet at an address the page holds (SheetBindings.js); a RangeError for
// a set outside the list.
std::uintptr_t openSheet(int number, RandomSource &random, Tally *tally)
{
    return reinterpret_cast<std::uintptr_t>(new Sheet(setNumbered(number), random, tally));
}

// The sheet at the address of a page's sheet object.
Sheet &sheetOf(const val &sheet)
{
    const val handle = isObject(sheet) ? sheet["handle"] : val::undefined();
    if (handle.typeOf().as<std::string>() != "number" || handle.as<double>() == 0)
        throwError("TypeError", "a sheet of the module's, not deleted, is wanted");
    return *reinterpret_cast<Sheet *>(std::uintptr_t(handle.as<double>()));
}

// The testing surface, for the tests and benchmarks alone: the worksheets'
// generator as a sheet's source, so that a test or a benchmark draws the
// same problems as the native core, and what a page never asks of a sheet.
struct Testing
{
    static std::unique_ptr<RandomSource> seededSource(double seed)
    {
        if (!(seed >= 0 && seed < 18446744073709551616.0) || seed != std::floor(seed))
            throwError("RangeError", "a seed is a whole number from 0");
        return std::make_unique<SeededRandomSource>(std::uint64_t(seed));
    }

    static void poseType(const val &sheet, int type)
    {
        Sheet &on = sheetOf(sheet);
        if (type < 0 || type > 10)
            throwError("RangeError", "a problem type is 0 to 10");
        on.state().pose(type);
    }

    static bool pressKeyNamed(const val &sheet, const std::u16string &name)
    {
        return sheetOf(sheet).pressKeyNamed(name);
    }

    static val input(const val &sheet, const std::u16string &box)
    {
        Sheet &on = sheetOf(sheet);
        return toJs(editStateValue(on.state().input(boxNamed(box))));
    }

    static int changes(const val &sheet) { return sheetOf(sheet).changes(); }
};

// The line of set number's tally, as 目次 and the sheet show it.
std::u16string tallyTextJs(const Tally &tally, int number)
{
    return tallyText(tally.of(setNumbered(number).number));
}

} // namespace

// The plain functions SheetBindings.js calls.
extern "C" {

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

} // extern "C"

EMSCRIPTEN_BINDINGS(bunsho_sheet)
{
    using namespace emscripten;
    class_<RandomSource>("RandomSource")
        .function("nextReal", &RandomSource::nextReal)
        .function("reseed", &RandomSource::reseed);
    function("makeRandomSource", &makeRandomSource);
    function("makeRandomSource", &makeReplayingSource);

    class_<Tally>("Tally").constructor<>();
    function("tallyText", &tallyTextJs);
    constant("boxMaxLength", BoxMaxLength);

    // core.Sheet's own (SheetBindings.js): a new sheet's address.
    function("openSheet", &openSheet, allow_raw_pointers());

    class_<Testing>("Testing")
        .class_function("seededSource", &Testing::seededSource)
        .class_function("poseType", &Testing::poseType)
        .class_function("pressKeyNamed", &Testing::pressKeyNamed)
        .class_function("input", &Testing::input)
        .class_function("changes", &Testing::changes);
}
