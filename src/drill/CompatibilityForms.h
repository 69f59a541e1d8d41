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

// One entry of a generated table: a code point that is not its own form,
// and where its form lies in the table's pool of UTF-16 code units.
struct CompatibilityEntry
{
    char32_t codePoint;
    std::uint16_t start;
    std::uint16_t length;
};

// A table of forms: its entries in the order of the code points.
struct CompatibilityTable
{
    std::span<const CompatibilityEntry> entries;
    std::u16string_view pool;

    // The form of codePoint where the table has it; else none.
    std::optional<std::u16string_view> formOf(char32_t codePoint) const;
};

// Every code point's form that is another text.
const CompatibilityTable &allCompatibilityForms();

// Only the entries whose form is one that KeyboardText reads on some set's
// keypad (KeyboardText::formsRead): what a keyboard of the drill writes is
// the same with it as with every form, for every code point, and it is a
// fraction of the size. The build derives it from allCompatibilityForms()
// and the sets' keypads (tools/keypad_forms.cpp), into the library
// bunsho_keypad_forms.
const CompatibilityTable &keypadCompatibilityForms();

// The table a KeyboardText reads unless it is given another: every form
// (drill/KeyboardForms.cpp); a program may define its own instead, as the
// web edition's sheet module does with the keypads' table.
const CompatibilityTable &keyboardCompatibilityForms();

// The form of one code point where it is another text; none where the code
// point is its own form (and for the halves of surrogate pairs).
inline std::optional<std::u16string_view> compatibilityForm(char32_t codePoint)
{
    return allCompatibilityForms().formOf(codePoint);
}
inline std::span<const CompatibilityEntry> compatibilityEntries()
{
    return allCompatibilityForms().entries;
}
inline std::u16string_view compatibilityPool()
{
    return allCompatibilityForms().pool;
}

} // namespace bunsho
