// SPDX-License-Identifier: GPL-3.0-or-later
#include "Appearance.h"

#include "SheetLayout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

QString drillFontFamily()
{
    return u"ＭＳ Ｐゴシック"_s;
}

namespace {

// Fusion, with the face of a push button drawn directly. Fusion keeps every
// face it draws in the pixmap cache under the key of the button's palette;
// the drill's buttons each have a palette of their own, new with every
// window, so that cache would only grow with each window opened.
class DrillStyle : public QProxyStyle
{
public:
    DrillStyle()
        : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_PanelButtonCommand) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QColor face = option->palette.color(QPalette::Button);
        const bool sunken = option->state & (State_Sunken | State_On);
        const QRectF rect = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, sunken ? face.darker(110) : face.lighter(108));
        gradient.setColorAt(1, sunken ? face.darker(104) : face.darker(106));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(gradient);
        painter->setPen(face.darker(150));
        painter->drawRoundedRect(rect, 2, 2);
        if (option->state & State_HasFocus) {
            QColor focus = option->palette.color(QPalette::Highlight);
            focus.setAlpha(160);
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(focus, 1));
            painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), 1.5, 1.5);
        }
        painter->restore();
    }
};

// The drill's windows are plain widgets; assistive technology is to see
// them as windows (AT-SPI frames) named by their caption.
QAccessibleInterface *drillWindowAccessible(const QString &className, QObject *object)
{
    // The class name first: Qt asks for objects of every kind, some of them
    // still being built, which are not to be touched.
    if (!className.startsWith(u"bunsho::") || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (!widget->isWindow())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// The faces that stand in for "ＭＳ Ｐゴシック", best first, each under every
// name the font database may list it by: fontconfig names a family in the
// language of the user's locale where the font has such a name, so IPA's
// face is "IPA Pゴシック" under ja_JP and "IPAPGothic" elsewhere.
const QStringList &standInFaces()
{
    static const QStringList faces{u"IPAPGothic"_s, u"IPA Pゴシック"_s, u"Noto Sans CJK JP"_s};
    return faces;
}

// Qt's own texts (the context menu of a text box, the buttons of its
// dialogs) in Japanese, as every other text of the program, whatever the
// locale. Qt's translations are Debian's qt6-translations-l10n.
void installQtTranslations()
{
    static QPointer<QTranslator> installed; // goes with the application object
    if (installed)
        return;
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(u"qtbase_ja"_s, folder)) {
        qWarning("bunsho-mondai: Qt's Japanese texts (qtbase_ja.qm) are not in %s", qPrintable(folder));
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

} // namespace

void prepareAppearance()
{
    installQtTranslations();
    const QStringList &substitutes = standInFaces();
    QFont::insertSubstitutions(drillFontFamily(), substitutes);
    QFont::insertSubstitutions(u"MS PGothic"_s, substitutes);
    QApplication::setStyle(new DrillStyle);
    static bool factoryInstalled = false;
    if (!factoryInstalled) {
        QAccessible::installFactory(drillWindowAccessible);
        factoryInstalled = true;
    }
}

namespace {

// The installed face that stands in for "ＭＳ Ｐゴシック". Asking for it by
// its own name spares every font request the search for a missing family.
QString installedFace()
{
    static const QString face = [] {
        // The families as installed; hasFamily() would also ask fontconfig
        // to resolve each name as an alias, which costs more than building
        // the whole first sheet.
        const QStringList installed = QFontDatabase::families();
        for (const QString &substitute : standInFaces()) {
            if (installed.contains(substitute))
                return substitute;
        }
        return drillFontFamily();
    }();
    return face;
}

} // namespace

QFont drillFont(const FontStyle &row)
{
    QFont font(installedFace());
    font.setPointSizeF(row.points);
    font.setBold(row.bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace bunsho
