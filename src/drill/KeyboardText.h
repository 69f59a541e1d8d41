// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a keyboard writes into the pupil's boxes. The keypad writes every
// sign in one width and form ("＝", "＋", "1", "ｃｍ"), the model texts are
// written with the keypad's characters, and grading compares code units;
// a keyboard or an input method gives the same signs in other forms ("=",
// "+", "１", "c", "㎝"). So a typed character is written as the keypad
// writes it where the two are one sign:
//
// - a character whose compatibility form (Unicode NFKC) is that of a
//   character that one of the set's Insert keys writes is written as that
//   key writes it ("=" as "＝", "１" as "1", "c" as "ｃ", "（" as "(");
// - "*" and "/" (and every character of those forms, "＊", "／") count as
//   "×" and "÷", which no keyboard has, unless a key writes them in a form
//   of their own;
// - a single character whose form is that of a whole key of several
//   characters is written as that key ("㎝" as "ｃｍ", "㎏" as "ｋｇ"), as an
//   input method offers it for "cm".
//
// Everything else is written exactly as typed: "−" (U+2212) and "ー" are no
// "－", "C" is no "ｃ", and a character the set's keys do not write is no
// key's. The keypad's own keys write their texts as they are.

#include "CompatibilityForms.h"
#include "Keypad.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bunsho {

class KeyboardText
{
public:
    // Writes every text as it is typed.
    KeyboardText() = default;
    // Writes as the Insert keys among keys do; their texts are copied. The
    // forms are forms' (which must outlive it): the program's own table by
    // default (keyboardCompatibilityForms()).
    explicit KeyboardText(std::span<const Key> keys,
                          const CompatibilityTable &forms = keyboardCompatibilityForms());

    // What a box is given for a typed, committed, pasted or dropped text,
    // code point by code point; a lone half of a surrogate pair stays.
    std::u16string written(std::u16string_view typed) const;

    // Every form that written() looks up for keys, under forms: each Insert
    // key's characters' forms, the forms of its keys of several characters,
    // and "*" and "/". A code point of any other form is written as typed,
    // so a table of only the entries of these forms writes the same.
    static std::vector<std::u16string> formsRead(std::span<const Key> keys,
                                                 const CompatibilityTable &forms);

private:
    using Forms = std::map<std::u16string, std::u16string, std::less<>>;

    std::u16string_view formOf(char32_t codePoint, std::u16string_view units) const;

    const CompatibilityTable *m_forms = nullptr;

    std::vector<char32_t> m_keyCharacters; // sorted
    Forms m_characters;                    // a character's form: the keys' character of that form
    Forms m_wholeKeys;                     // a key of several characters: its form, its text
};

} // namespace bunsho
