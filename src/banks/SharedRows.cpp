// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedRows.h"

#include "foundations/Numbers.h"
#include "sheet/ProblemBank.h"

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

void diameterFromRadius(BankPage &p, Occasion)
{
    const QString result = NumberText(p.n(Box::U) + p.n(Box::U));
    p.setModel(p.text(Box::U) + u"×2＝"_s + result, result + u"ｃｍ"_s);
}

void radiusFromDiameter(BankPage &p, Occasion)
{
    const QString result = NumberText(p.n(Box::I) / 2);
    p.setModel(p.text(Box::I) + u"÷2＝"_s + result, result + u"ｃｍ"_s);
}

} // namespace bunsho
