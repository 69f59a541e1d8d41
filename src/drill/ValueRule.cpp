// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValueRule.h"

#include "ProblemBank.h"
#include "SheetState.h"
#include "foundations/InternalError.h"
#include "foundations/Numbers.h"

#include <string>

namespace bunsho {

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// What a number may hold after its first digit, as the model texts write it.
bool continuesNumber(char16_t c)
{
    return isDigit(c) || c == u'.';
}

// Every box of mask reads as something other than value.
bool boxesAvoid(const SheetState &sheet, std::uint8_t mask, double value)
{
    for (int k = 0; k < BoxCount; ++k) {
        if ((mask & (1u << k)) && leadingValue(sheet.boxText(Box(k))) == value)
            return false;
    }
    return true;
}

// Every number of the answer that mask names reads as something other than
// value.
bool answerAvoids(const std::vector<double> &numbers, std::uint8_t mask, double value)
{
    for (std::size_t k = 0; k < 8; ++k) {
        if (!(mask & (1u << k)))
            continue;
        if (k >= numbers.size())
            throw InternalError("a value rule names number " + std::to_string(k + 1)
                                + " of a model answer that writes "
                                + std::to_string(numbers.size()));
        if (numbers[k] == value)
            return false;
    }
    return true;
}

} // namespace

std::vector<double> answerNumberValues(std::u16string_view answer)
{
    std::vector<double> numbers;
    for (std::size_t at = 0; at < answer.size();) {
        if (!isDigit(answer[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < answer.size() && continuesNumber(answer[end]))
            ++end;
        numbers.push_back(leadingValue(answer.substr(at, end - at)));
        at = end;
    }
    return numbers;
}

bool keepsValueRule(const SheetState &sheet)
{
    const ProblemRow *row = sheet.problemType() ? sheet.bank().row(*sheet.problemType()) : nullptr;
    if (!row)
        throw InternalError("the value rule of a sheet with no problem");
    const ValueRule &rule = row->rule;
    if (!boxesAvoid(sheet, rule.amounts, 0) || !boxesAvoid(sheet, rule.divisors, 1))
        return false;
    if (!(rule.answerAmounts | rule.answerDivisors))
        return true;
    const std::vector<double> numbers = answerNumberValues(sheet.modelAnswer());
    return answerAvoids(numbers, rule.answerAmounts, 0)
        && answerAvoids(numbers, rule.answerDivisors, 1);
}

} // namespace bunsho
