// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemBank.h"

#include "SheetState.h"
#include "foundations/Numbers.h"

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

BankPage::BankPage(SheetState &sheet, RandomSource &random)
    : m_sheet(sheet)
    , m_random(random)
{
}

int BankPage::problemType() const
{
    return m_sheet.m_problemType.value_or(0);
}

QString BankPage::text(Box box) const
{
    return m_sheet.boxText(box);
}

void BankPage::setText(Box box, const QString &text)
{
    m_sheet.setBoxText(box, text);
}

double BankPage::n(Box box) const
{
    return leadingValue(text(box));
}

double BankPage::s(Box box) const
{
    return strictValue(text(box));
}

qint16 BankPage::draw(int k)
{
    return randomWhole(m_random, k);
}

QString BankPage::W(int k)
{
    return wholeText(draw(k));
}

void BankPage::showPrompt(Prompt prompt)
{
    m_sheet.m_promptVisible[index(prompt)] = true;
}

void BankPage::showSlot(Box slot)
{
    if (isSlot(slot))
        m_sheet.m_slotVisible[index(slot)] = true;
}

void BankPage::setModel(const QString &expression, const QString &answer)
{
    m_sheet.m_modelExpression = expression;
    m_sheet.m_modelAnswer = answer;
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
