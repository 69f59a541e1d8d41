// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A control's words with the letter that reaches it from the keyboard
// (Alt with it in a dialog, the letter alone in an open menu), as Japanese
// programs show it: "(S)" after the words, before a closing "…".

#include <string>
#include <string_view>

namespace bunsho {

inline constexpr char16_t NoAccessKey = 0;

struct KeyedWords
{
    std::u16string_view words;        // "問題セット", "プリント…"
    char16_t accessKey = NoAccessKey; // an ASCII capital letter, or none

    friend bool operator==(const KeyedWords &, const KeyedWords &) = default;
};

// The words with the key in brackets, marker before it: "&" gives the
// desktop's mnemonic "プリント(&P)…", "" the words a page shows,
// "プリント(P)…". Words without a key stay as they are.
inline std::u16string withAccessKey(const KeyedWords &keyed, std::u16string_view marker)
{
    std::u16string text(keyed.words);
    if (keyed.accessKey == NoAccessKey)
        return text;
    constexpr std::u16string_view ellipsis = u"…";
    const std::size_t at = text.ends_with(ellipsis) ? text.size() - ellipsis.size() : text.size();
    std::u16string key = u"(";
    key += marker;
    key += keyed.accessKey;
    key += u')';
    text.insert(at, key);
    return text;
}

} // namespace bunsho
