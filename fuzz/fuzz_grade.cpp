// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Grade of arbitrary pupil texts against the model texts of every set: no
// crash, "○" exactly when a text equals its model, and the hint of the box
// that is wrong (the expression's first), none after ○○. The texts are read
// as a model too, so that the hint's reading of a model meets them.

#include "drill/Hint.h"
#include "drill/SheetState.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reseeded from the input, so that each input meets one problem.
class InputSeededSource final : public bunsho::RandomSource
{
public:
    explicit InputSeededSource(std::uint64_t seed)
        : m_seed(seed)
    {
    }
    void reseed() override { m_inner.seed(m_seed); }
    double nextReal() override { return m_inner.nextReal(); }

private:
    bunsho::ClockRandomSource m_inner;
    std::uint64_t m_seed;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9)
        return 0;
    std::uint64_t seed = 0;
    std::memcpy(&seed, data, sizeof seed);
    const auto sets = bunsho::problemSets();
    const bunsho::ProblemSet &set = sets[data[8] % sets.size()];
    // The pupil's texts: the input split at its first U+0000, or, with a
    // leading unit of 1, the model text with the input after it.
    std::u16string input((size - 9) / 2, u'\0');
    std::memcpy(input.data(), data + 9, input.size() * sizeof(char16_t));
    const std::size_t split = input.find(u'\0');
    std::u16string expression = input.substr(0, split);
    std::u16string answer =
        split == std::u16string::npos ? std::u16string() : input.substr(split + 1);

    InputSeededSource random(seed);
    bunsho::SheetState sheet(set.bank(), random);
    sheet.load();
    if (expression.starts_with(u'\1'))
        expression = sheet.modelExpression() + expression.substr(1);
    if (answer.starts_with(u'\1'))
        answer = sheet.modelAnswer() + answer.substr(1);
    sheet.setInputText(bunsho::InputBox::Expression, expression);
    sheet.setInputText(bunsho::InputBox::Answer, answer);
    sheet.grade();
    const std::u16string_view right = u"○";
    if ((sheet.expressionMark() == right) != (expression == sheet.modelExpression()))
        std::abort();
    if ((sheet.answerMark() == right) != (answer == sheet.modelAnswer()))
        std::abort();

    using bunsho::Hint;
    const bool expressionRight = sheet.expressionMark() == right;
    const bool answerRight = sheet.answerMark() == right;
    const Hint hint = sheet.hint();
    const bool expressionHint = hint == Hint::ExpressionSameCalculation
        || hint == Hint::ExpressionUnbalanced || hint == Hint::ExpressionUnreadable
        || hint == Hint::ExpressionEmpty;
    const bool answerHint =
        hint == Hint::AnswerUnit || hint == Hint::AnswerNumber || hint == Hint::AnswerEmpty;
    if (expressionRight && answerRight && hint != Hint::None)
        std::abort();
    if (!expressionRight && !expressionHint)
        std::abort();
    if (expressionRight && !answerRight && !answerHint)
        std::abort();
    if ((hint == Hint::ExpressionEmpty) != (!expressionRight && expression.empty()))
        std::abort();
    if (bunsho::hintText(hint).empty() != (hint == Hint::None))
        std::abort();
    // Every model reads as its own calculation, its answer's numbers as its
    // own.
    if (bunsho::expressionHint(sheet.modelExpression(), sheet.modelExpression())
        != Hint::ExpressionSameCalculation)
        std::abort();
    if (bunsho::answerHint(sheet.modelAnswer(), sheet.modelAnswer()) != Hint::AnswerUnit)
        std::abort();
    // The input read as a model: what this looks for is a crash or a
    // sanitizer's finding, whatever the hint.
    static_cast<void>(bunsho::expressionHint(sheet.modelExpression(), expression));
    return 0;
}
