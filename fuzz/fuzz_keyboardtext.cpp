// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a keyboard writes into a set's boxes, for any UTF-16 text (lone
// halves of pairs among them): writing it again changes nothing, and the
// text is written code point by code point, so that a text cut between two
// code points is written as its two parts are.

#include "drill/KeyboardText.h"
#include "foundations/Utf16.h"
#include "sets/ProblemSets.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<bunsho::KeyboardText> keyboards()
{
    std::vector<bunsho::KeyboardText> all;
    for (const bunsho::ProblemSet &set : bunsho::problemSets())
        all.emplace_back(set.keypadKeys());
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<bunsho::KeyboardText> sets = keyboards();
    if (size < 1)
        return 0;
    // The first byte picks where the text is cut; the rest is the text.
    const std::size_t cutAt = data[0];
    std::u16string text((size - 1) / 2, u'\0');
    std::memcpy(text.data(), data + 1, text.size() * 2);
    std::size_t cut = text.empty() ? 0 : cutAt % (text.size() + 1);
    if (cut > 0 && cut < text.size() && bunsho::isHighSurrogate(text[cut - 1]))
        --cut;
    for (const bunsho::KeyboardText &keyboard : sets) {
        const std::u16string written = keyboard.written(text);
        if (keyboard.written(written) != written)
            std::abort();
        const std::u16string_view view(text);
        if (keyboard.written(view.substr(0, cut)) + keyboard.written(view.substr(cut)) != written)
            std::abort();
    }
    return 0;
}
