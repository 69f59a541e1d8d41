// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The compatibility forms (Unicode NFKC) of single code points: "１" is
// "1", "＝" is "=", "ｃ" is "c", "㎝" is "cm". The table behind them is
// written as the library builds, from Python's unicodedata
// (tools/compatibility_forms.py), so that the core carries no Unicode
// library of its own and no hand-written Unicode data.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace bunsho {

// The form of one code point where it is another text; none where the code
// point is its own form (and for the halves of surrogate pairs).
std::optional<std::u16string_view> compatibilityForm(char32_t codePoint);

// The generated table: one entry for each code point that is not its own
// form, in the order of the code points, each naming where its form lies
// in the pool of UTF-16 code units.
struct CompatibilityEntry
{
    char32_t codePoint;
    std::uint16_t start;
    std::uint16_t length;
};
std::span<const CompatibilityEntry> compatibilityEntries();
std::u16string_view compatibilityPool();

} // namespace bunsho
