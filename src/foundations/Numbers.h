// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number rules of the drill. Every number of a sheet lives as text: it is
// drawn (randomWhole), written (numberText), read back (leadingValue,
// strictValue), combined and written again. The model answers a pupil must
// type follow from these rules character for character, so they are fixed
// here once and used by the sheet and the three problem banks.
//
// Texts are UTF-16 code units (std::u16string), as the windows show them.
// Nothing here reads the user's locale: "." is the only decimal point.

#include <cstdint>
#include <string> // and std::strong_ordering, which <string> brings
#include <string_view>

namespace bunsho {

class RandomSource;

// A whole number from 0 to n inclusive: the next real times n, rounded to
// nearest with halves to even. The two ends are each half as likely as every
// inner value. n must lie in 0..32767 (10, 100 and 1000 are used).
std::int16_t randomWhole(RandomSource &source, int n);

// A real as text: rounded to 15 significant digits and written in
// positional notation without trailing zeros, a lone point, group
// separators, "+" or blanks ("250", "0.5", "-1", "0.199999999999999").
// Values of magnitude 10^15 or more, which the drill never produces, use
// the exponent form "1.5E+15". Infinity and NaN are internal errors.
std::u16string numberText(double x);

// x rounded to one decimal place: the exact tenth nearest to a result that
// was computed from tenths, so that 10 - 9.8 gives 0.2, not 0.1999999999999993.
double roundToTenths(double x);

// numberText by formatting every value the general way, without the short
// cuts numberText takes for whole numbers and short decimals; the two agree
// on every value (the tests compare them).
std::u16string numberTextReference(double x);

// The text of a whole number: its decimal digits, "-" in front if negative.
std::u16string wholeText(int x);

// Lenient reading: the number the text begins with, after leading blanks;
// an optional sign, digits with at most one ".", an optional exponent.
// A text that does not begin with a number gives 0.
double leadingValue(std::u16string_view text);

// Strict reading: the whole text, blanks around it allowed, must be an
// optional "-", digits with at most one "." and an optional exponent.
// Anything else raises InternalError.
double strictValue(std::u16string_view text);

// The exact product as a signed 16-bit whole number; a product outside
// -32768..32767 raises InternalError.
std::int16_t wholeProduct(int a, int b);

struct WholeDivision
{
    std::int32_t quotient;
    std::int32_t remainder;
};

// Both operands rounded to signed 32-bit whole numbers (halves to even),
// then the quotient truncated toward zero and the remainder a - b * quotient,
// which has the sign of a. A zero divisor, an operand out of range or not
// finite, and the one overflowing case raise InternalError.
WholeDivision wholeQuotientRemainder(double a, double b);

// Same length and the same code unit at every position; nothing folded.
bool textEquals(std::u16string_view a, std::u16string_view b);

// Code unit by code unit, each as an unsigned 16-bit number; a text that is
// a prefix of the other is the smaller. "9" sorts after "10".
std::strong_ordering codeUnitOrder(std::u16string_view a, std::u16string_view b);

} // namespace bunsho
