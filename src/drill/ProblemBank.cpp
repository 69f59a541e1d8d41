// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemBank.h"

#include "foundations/Numbers.h"

namespace bunsho {

BankPage::BankPage(int problemType, ProblemContent &problem, RandomSource &random)
    : m_problemType(problemType)
    , m_problem(problem)
    , m_random(random)
{
}

double BankPage::leadingValue(Box box) const
{
    return bunsho::leadingValue(text(box));
}

double BankPage::strictValue(Box box) const
{
    return bunsho::strictValue(text(box));
}

std::int16_t BankPage::draw(int k)
{
    return randomWhole(m_random, k);
}

std::u16string BankPage::drawText(int k)
{
    return wholeText(draw(k));
}

void BankPage::showSlot(Box slot)
{
    if (isSlot(slot))
        m_problem.slotVisible[index(slot)] = true;
}

namespace {

// The pieces one after another, in a text of their length.
void writeJoined(std::u16string &text, std::initializer_list<std::u16string_view> pieces)
{
    std::size_t length = 0;
    for (std::u16string_view piece : pieces)
        length += piece.size();
    text.clear();
    text.reserve(length);
    for (std::u16string_view piece : pieces)
        text.append(piece);
}

} // namespace

void BankPage::setModel(std::initializer_list<std::u16string_view> expression,
                        std::initializer_list<std::u16string_view> answer)
{
    writeJoined(m_problem.modelExpression, expression);
    writeJoined(m_problem.modelAnswer, answer);
}

void BankPage::setExactDivisionModel(Box dividend, Box divisor, std::u16string_view unit)
{
    const std::u16string &quotient = text(Box::WorkField1);
    setModel({text(dividend), u"÷", text(divisor), u"＝", quotient}, {quotient, unit});
}

const ProblemRow *ProblemBank::row(int problemType) const
{
    if (problemType >= 1 && problemType <= 9)
        return &m_data.rows[std::size_t(problemType - 1)];
    if (problemType == 0 || problemType == 10)
        return &m_data.rows[PromptCount - 1];
    return nullptr;
}

void ProblemBank::step(BankPage &page, Occasion occasion) const
{
    const ProblemRow *row = this->row(page.problemType());
    if (!row)
        return;

    page.showPrompt(row->prompt);
    for (Box slot : {Box::A, Box::I, Box::U, Box::E}) {
        if (row->shownSlots & slotMask({slot}))
            page.showSlot(slot);
    }
    row->run(page, occasion);
}

} // namespace bunsho
