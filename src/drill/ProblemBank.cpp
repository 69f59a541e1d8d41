// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemBank.h"

#include "foundations/Numbers.h"

using namespace Qt::Literals::StringLiterals;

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

qint16 BankPage::draw(int k)
{
    return randomWhole(m_random, k);
}

QString BankPage::drawText(int k)
{
    return wholeText(draw(k));
}

void BankPage::showSlot(Box slot)
{
    if (isSlot(slot))
        m_problem.slotVisible[index(slot)] = true;
}

void BankPage::setModel(const QString &expression, const QString &answer)
{
    m_problem.modelExpression = expression;
    m_problem.modelAnswer = answer;
}

QString ProblemBank::promptCaption(Prompt prompt) const
{
    return QString::fromUtf16(m_data.promptCaptions[index(prompt)]);
}

QString ProblemBank::windowCaption() const
{
    return u"文章問題"_s + wholeText(m_data.setNumber);
}

void ProblemBank::step(BankPage &page, Occasion occasion) const
{
    // ProblemType 1 to 9 select rows 1 to 9; 0 and 10 both the last row.
    const int type = page.problemType();
    const ProblemRow *row = nullptr;
    for (int k = 1; k <= 9; ++k) {
        if (type == k)
            row = &m_data.rows[k - 1];
    }
    if (type == 0 || type == 10)
        row = &m_data.rows[PromptCount - 1];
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
