// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoxText.h"

#include "foundations/Utf16.h"

#include <algorithm>

namespace bunsho {

namespace {

// The general category Cc is exactly C0, DEL and C1; Zl and Zp hold one
// character each. All of them lie in the Basic Multilingual Plane.
bool isLineBreakOrControl(char16_t unit)
{
    return unit <= 0x1F || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029;
}

} // namespace

std::u16string pastedText(std::u16string_view text)
{
    std::u16string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        // A pair stays a pair; a lone half is kept as it came.
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            kept.append(text.substr(at, 2));
            ++at;
        } else if (!isLineBreakOrControl(unit)) {
            kept.push_back(unit);
        }
    }
    return kept;
}

std::u16string cutToFit(std::u16string_view text, std::size_t room)
{
    if (text.size() <= room)
        return std::u16string(text);
    std::size_t length = room;
    if (length > 0 && isHighSurrogate(text[length - 1]))
        --length;
    return std::u16string(text.substr(0, length));
}

EditState fittedEditState(EditState state, int maxLength)
{
    state.text = cutToFit(state.text, std::size_t(std::max(maxLength, 0)));
    const int size = int(state.text.size());
    state.cursor = std::clamp(state.cursor, 0, size);
    state.selectionStart = std::clamp(state.selectionStart, 0, size);
    state.selectionLength = std::clamp(state.selectionLength, 0, size - state.selectionStart);
    return state;
}

std::u16string fittingText(const EditState &state, std::u16string_view inserted, int maxLength)
{
    const long long kept = (long long)state.text.size() - std::max(state.selectionLength, 0);
    const long long room = std::max(0LL, maxLength - kept);
    return cutToFit(inserted, std::size_t(room));
}

EditState insertedInto(const EditState &given, std::u16string_view inserted, int maxLength)
{
    EditState state = fittedEditState(given, maxLength);
    const std::u16string written = fittingText(state, inserted, maxLength);
    int at = state.cursor;
    if (state.selectionLength > 0) {
        at = state.selectionStart;
        state.text.erase(std::size_t(at), std::size_t(state.selectionLength));
    }
    state.text.insert(std::size_t(at), written);
    state.cursor = at + int(written.size());
    state.selectionStart = state.cursor;
    state.selectionLength = 0;
    return state;
}

} // namespace bunsho
