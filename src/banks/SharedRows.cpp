// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedRows.h"

#include "drill/ProblemBank.h"
#include "foundations/Numbers.h"

namespace bunsho {

void diameterFromRadius(BankPage &p, Occasion)
{
    const std::u16string result = numberText(p.leadingValue(Box::U) + p.leadingValue(Box::U));
    p.setModel({p.text(Box::U), u"×2＝", result}, {result, u"ｃｍ"});
}

void radiusFromDiameter(BankPage &p, Occasion)
{
    const std::u16string result = numberText(p.leadingValue(Box::I) / 2);
    p.setModel({p.text(Box::I), u"÷2＝", result}, {result, u"ｃｍ"});
}

void cutWithRemainder(BankPage &p, const Cutting &cutting)
{
    do {
        p.setText(Box::A, p.drawText(1000));
        p.setText(cutting.piece, p.drawText(100));
    } while (!(p.strictValue(Box::A) > 100 && p.strictValue(cutting.piece) > cutting.pieceAbove));
    const WholeDivision pieces =
        wholeQuotientRemainder(p.leadingValue(Box::A), p.leadingValue(cutting.piece));
    p.setText(Box::WorkField1, wholeText(pieces.quotient));
    p.setText(Box::WorkField2, wholeText(pieces.remainder));
    p.setModel({p.text(Box::A), u"÷", p.text(cutting.piece), u"＝", p.text(Box::WorkField1),
                u"あまり", p.text(Box::WorkField2)},
               {p.text(Box::WorkField1), cutting.pieces, u"できて", p.text(Box::WorkField2),
                cutting.unit, u"あまる"});
}

} // namespace bunsho
