// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the pupil's one-line boxes take in besides the keypad's keys. A box
// holds what is typed, with the keyboard's forms of the keypad's signs
// written as the keypad writes them (KeyboardText.h); besides that, two
// things never reach it whole: line breaks and other control characters
// in pasted or dropped text, which a one-line box would hide and which
// could only earn "×", and half of a surrogate pair where a text is cut at
// the box's maximum length. A paste loses its line breaks first, is
// written as the keyboard's texts are, and is cut last.

#include <cstddef>
#include <string>
#include <string_view>

namespace bunsho {

// Pasted or dropped text without its line breaks and control characters
// (Unicode's Cc, and the line and paragraph separators U+2028 and U+2029).
std::u16string pastedText(std::u16string_view text);

// text cut to at most room code units, never between the two halves of a
// surrogate pair.
std::u16string cutToFit(std::u16string_view text, std::size_t room);

} // namespace bunsho
