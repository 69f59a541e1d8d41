// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One short line after a Grade that gave a "×": what is wrong, in words a
// pupil of nine reads. The marks stay Grade's own (an exact comparison with
// the model texts); a hint only reads the pupil's texts beside the model's
// and never changes a mark.
//
// The texts are read as the keypad writes them: whole numbers and tenths
// ("3.4"), ＋ － × ÷ ( ) □ and one ＝, a remainder after ＝ as
// "…あまり…", an answer as its numbers with the words around them
// ("255000円", "33本できて10ｃｍあまる"). Every value is an exact rational
// over 64-bit integers; a value that leaves that range, a division by zero,
// a bracket nested deeper than MaxNesting or any other character is a text
// that cannot be read, never a crash.

#include <string_view>

namespace bunsho {

enum class Hint {
    None,
    // The answer box.
    AnswerUnit,   // its numbers are the model's, the words around them are not
    AnswerNumber, // a number differs, or is missing
    AnswerEmpty,
    // The expression box.
    ExpressionSameCalculation, // another order or form of the model's calculation
    ExpressionUnbalanced,      // what stands after ＝ is not what its left side gives
    ExpressionUnreadable,      // not an expression, or not the model's calculation
    ExpressionEmpty,
};

inline constexpr Hint Hints[] = {
    Hint::AnswerUnit,           Hint::AnswerNumber,
    Hint::AnswerEmpty,          Hint::ExpressionSameCalculation,
    Hint::ExpressionUnbalanced, Hint::ExpressionUnreadable,
    Hint::ExpressionEmpty,
};

// Brackets nested deeper than this make a text that cannot be read: no
// problem needs more than two, and a pupil's box holds 32,767 code units.
inline constexpr int MaxNesting = 16;

// The line shown; empty for Hint::None.
std::u16string_view hintText(Hint hint);

// Why a written expression is not the model expression, for a text that
// differs from it.
Hint expressionHint(std::u16string_view written, std::u16string_view model);

// Why a written answer is not the model answer, for a text that differs
// from it.
Hint answerHint(std::u16string_view written, std::u16string_view model);

// The one hint after a Grade, from its marks (true for "○"): none for
// ○○, the wrong box's for ○× and ×○, and the expression's for ××, as a
// teacher reads the expression first and a right answer often follows
// from a right calculation.
Hint gradeHint(bool expressionRight, std::u16string_view expression,
               std::u16string_view modelExpression, bool answerRight, std::u16string_view answer,
               std::u16string_view modelAnswer);

} // namespace bunsho
