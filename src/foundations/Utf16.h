// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The halves of a surrogate pair, as the texts' UTF-16 code units hold
// them: a code point beyond the Basic Multilingual Plane is a high half
// followed by a low half; either half alone is a code unit of its own.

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

} // namespace bunsho
