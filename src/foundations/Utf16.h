// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The halves of a surrogate pair, as the texts' UTF-16 code units hold
// them: a code point beyond the Basic Multilingual Plane is a high half
// followed by a low half; either half alone is a code unit of its own.

#include <cstddef>
#include <string>
#include <string_view>

namespace bunsho {

constexpr bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point of a high and a low half.
constexpr char32_t codePointOf(char16_t high, char16_t low)
{
    return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
}

// c written in UTF-8 at the end of out.
inline void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// text in UTF-8, for a terminal or a log: a pair as its code point, a lone
// half as a code point of its own.
inline std::string utf8Text(std::u16string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            appendUtf8(out, codePointOf(text[at], text[at + 1]));
            ++at;
        } else {
            appendUtf8(out, text[at]);
        }
    }
    return out;
}

} // namespace bunsho
