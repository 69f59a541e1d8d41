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
//
// Whatever writes into a box (a key of the keypad, a text set by the
// program, typing, a paste, an input method) inserts at the caret, replaces
// the selection and keeps within the box's maximum length by the one rule
// here, on every front-end.

#include <cstddef>
#include <string>
#include <string_view>

namespace bunsho {

// The most code units a pupil's box holds, on every front-end: a desktop
// line edit's own maximum.
inline constexpr int BoxMaxLength = 32767;

// The text, caret and selection of one input box. A selection is
// [selectionStart, selectionStart + selectionLength); none when the length is 0.
struct EditState
{
    std::u16string text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0;

    friend bool operator==(const EditState &, const EditState &) = default;
};

// state as a box of maxLength holds it: its text cut to maxLength (never
// inside a surrogate pair), its caret and selection inside the text.
EditState fittedEditState(EditState state, int maxLength);

// What of inserted the box takes when it replaces state's selection:
// inserted cut to the room that is left, never inside a surrogate pair.
std::u16string fittingText(const EditState &state, std::u16string_view inserted, int maxLength);

// The box after inserted is written at its caret in place of its selection,
// as much of it as fits; then the caret stands after it, nothing selected.
EditState insertedInto(const EditState &state, std::u16string_view inserted, int maxLength);

// Pasted or dropped text without its line breaks and control characters
// (Unicode's Cc, and the line and paragraph separators U+2028 and U+2029).
std::u16string pastedText(std::u16string_view text);

// text cut to at most room code units, never between the two halves of a
// surrogate pair.
std::u16string cutToFit(std::u16string_view text, std::size_t room);

} // namespace bunsho
