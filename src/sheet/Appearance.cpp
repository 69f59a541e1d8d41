// SPDX-License-Identifier: GPL-3.0-or-later
#include "Appearance.h"

#include "SheetLayout.h"

#include <QApplication>
#include <QStyleFactory>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

QString drillFontFamily()
{
    return u"ＭＳ Ｐゴシック"_s;
}

void prepareAppearance()
{
    const QStringList substitutes{u"IPAPGothic"_s, u"Noto Sans CJK JP"_s};
    QFont::insertSubstitutions(drillFontFamily(), substitutes);
    QFont::insertSubstitutions(u"MS PGothic"_s, substitutes);
    if (QStyle *fusion = QStyleFactory::create(u"Fusion"_s))
        QApplication::setStyle(fusion);
}

QFont drillFont(const FontSpec &spec)
{
    QFont font(drillFontFamily());
    font.setPointSizeF(spec.points);
    font.setBold(spec.bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace bunsho
