// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardText.h"

#include "CompatibilityForms.h"
#include "foundations/Utf16.h"

#include <algorithm>

namespace bunsho {

namespace {

// Calls act(code point, its code units) for each code point of text; a lone
// half of a pair is a code point of its own value.
template<typename Act>
void forEachCodePoint(std::u16string_view text, Act act)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            act(codePointOf(unit, text[at + 1]), text.substr(at, 2));
            ++at;
        } else {
            act(char32_t(unit), text.substr(at, 1));
        }
    }
}

// "*" and "/" count as "×" and "÷", which are their own forms.
constexpr std::u16string_view Asterisk = u"*";
constexpr std::u16string_view Times = u"×";
constexpr std::u16string_view Slash = u"/";
constexpr std::u16string_view Divide = u"÷";

} // namespace

std::u16string_view KeyboardText::formOf(char32_t codePoint, std::u16string_view units) const
{
    return m_forms ? m_forms->formOf(codePoint).value_or(units) : units;
}

KeyboardText::KeyboardText(std::span<const Key> keys, const CompatibilityTable &forms)
    : m_forms(&forms)
{
    for (const Key &key : keys) {
        if (key.action != KeyAction::Insert)
            continue;
        // A key's form is its characters' forms one after another: the NFKC
        // of the whole text wherever no character of it combines with its
        // neighbour, as none of the keypads' does.
        std::u16string keyForm;
        int characters = 0;
        forEachCodePoint(key.text, [&](char32_t codePoint, std::u16string_view units) {
            m_keyCharacters.push_back(codePoint);
            const std::u16string_view form = formOf(codePoint, units);
            // Of two key characters of one form, the first in the keypad's
            // order is written.
            m_characters.try_emplace(std::u16string(form), units);
            keyForm += form;
            ++characters;
        });
        if (characters > 1)
            m_wholeKeys.try_emplace(std::move(keyForm), key.text);
    }
    std::ranges::sort(m_keyCharacters);
    m_keyCharacters.erase(std::unique(m_keyCharacters.begin(), m_keyCharacters.end()),
                          m_keyCharacters.end());
}

std::vector<std::u16string> KeyboardText::formsRead(std::span<const Key> keys,
                                                    const CompatibilityTable &forms)
{
    const KeyboardText keyboard(keys, forms);
    std::vector<std::u16string> read{std::u16string(Asterisk), std::u16string(Slash)};
    for (const auto &[form, text] : keyboard.m_characters)
        read.push_back(form);
    for (const auto &[form, text] : keyboard.m_wholeKeys)
        read.push_back(form);
    std::ranges::sort(read);
    read.erase(std::unique(read.begin(), read.end()), read.end());
    return read;
}

std::u16string KeyboardText::written(std::u16string_view typed) const
{
    std::u16string text;
    text.reserve(typed.size());
    forEachCodePoint(typed, [&](char32_t codePoint, std::u16string_view units) {
        // A key's own character stays as it is.
        if (std::ranges::binary_search(m_keyCharacters, codePoint)) {
            text += units;
            return;
        }
        const std::u16string_view form = formOf(codePoint, units);
        auto found = m_characters.find(form);
        // "*" and "/" are "×" and "÷" where no key writes them as they are.
        if (found == m_characters.end() && (form == Asterisk || form == Slash))
            found = m_characters.find(form == Asterisk ? Times : Divide);
        if (found != m_characters.end())
            text += found->second;
        else if (const auto whole = m_wholeKeys.find(form); whole != m_wholeKeys.end())
            text += whole->second;
        else
            text += units;
    });
    return text;
}

} // namespace bunsho
