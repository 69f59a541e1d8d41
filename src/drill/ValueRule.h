// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a posed problem's numbers are ones a teacher would set on paper:
// its row's ValueRule (drill/ProblemBank.h) read against the boxes and the
// model answer that the sheet holds. A worksheet poses again a problem that
// breaks it; the sheet on screen does not ask.

#include <string_view>
#include <vector>

namespace bunsho {

class SheetState;

// The numbers a model answer writes, in their order, each read as
// leadingValue reads it from its first digit: "3本できて5ｃｍあまる" gives
// 3 and 5, "2.5ｋｇ" gives 2.5, "7" gives 7.
std::vector<double> answerNumberValues(std::u16string_view answer);

// No box of the rule's amounts and no number of its answer amounts reads
// as 0, and none of its divisors reads as 1. A sheet with no problem yet,
// or a rule that names a number the answer does not write, is an
// InternalError: the rule and the row are out of step.
bool keepsValueRule(const SheetState &sheet);

} // namespace bunsho
