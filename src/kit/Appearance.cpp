// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Appearance.h"

#include "layout/ControlRow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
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

// The frame of a group box as Fusion draws it: a faint grey line with its
// corners cut, round a slightly shaded field, the line one pixel inside the
// frame's left and top edges. Fusion draws it from a picture, and reading
// that picture at the first paint loads every image-format plugin (and the
// libraries behind them) and starts a pool of threads to stretch it: a
// tenth of the program's start-up.
void drawGroupBoxFrame(QPainter *painter, const QRect &frame)
{
    const int x = frame.x();
    const int y = frame.y();
    const int w = frame.width();
    const int h = frame.height();
    const int right = frame.right();
    const int bottom = frame.bottom();
    if (w < 6 || h < 6)
        return;
    const QColor line(117, 117, 117, 50);
    const QColor corner(90, 90, 90, 31);
    const QColor rim(0, 0, 0, 7);
    const QColor field(0, 0, 0, 3);
    painter->fillRect(QRect(x + 2, y + 1, w - 3, 1), line);
    painter->fillRect(QRect(x + 2, bottom, w - 3, 1), line);
    painter->fillRect(QRect(x + 1, y + 2, 1, h - 3), line);
    painter->fillRect(QRect(right, y + 2, 1, h - 3), line);
    for (const QPoint &point : {QPoint(x + 2, y + 2), QPoint(right - 1, y + 2),
                                QPoint(x + 2, bottom - 1), QPoint(right - 1, bottom - 1)})
        painter->fillRect(QRect(point, QSize(1, 1)), corner);
    painter->fillRect(QRect(x + 3, y + 2, w - 5, 1), rim);
    painter->fillRect(QRect(x + 3, bottom - 1, w - 5, 1), rim);
    painter->fillRect(QRect(x + 2, y + 3, 1, h - 5), rim);
    painter->fillRect(QRect(right - 1, y + 3, 1, h - 5), rim);
    painter->fillRect(QRect(x + 3, y + 3, w - 5, h - 5), field);
}

void paintButtonFace(QPainter *painter, const QRect &area, const QColor &face, bool sunken,
                     const QColor &focus)
{
    const QRectF rect = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, sunken ? face.darker(110) : face.lighter(108));
    gradient.setColorAt(1, sunken ? face.darker(104) : face.darker(106));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(gradient);
    painter->setPen(face.darker(150));
    painter->drawRoundedRect(rect, 2, 2);
    if (focus.isValid()) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(focus, 1));
        painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), 1.5, 1.5);
    }
}

// The face of a push button, drawn once for each size, colour and state and
// then copied: the keys of a keypad share a few faces, and a rounded,
// shaded face is costly to draw. The cache is keyed by those values, not by
// a palette, so it holds no more faces than the windows have kinds of key.
void drawButtonFace(QPainter *painter, const QRect &area, const QColor &face, bool sunken,
                    const QColor &focus)
{
    if (area.isEmpty())
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QString key = u"bunsho-button-%1x%2@%3-%4-%5-%6"_s.arg(area.width())
                            .arg(area.height())
                            .arg(ratio)
                            .arg(face.rgba(), 0, 16)
                            .arg(sunken)
                            .arg(focus.isValid() ? focus.rgba() : 0u, 0, 16);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap((QSizeF(area.size()) * ratio).toSize());
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter facePainter(&pixmap);
        paintButtonFace(&facePainter, QRect(QPoint(), area.size()), face, sunken, focus);
        facePainter.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(area.topLeft(), pixmap);
}

// Fusion, with the face of a push button and the frame of a group box drawn
// directly. Fusion keeps every button face it draws in the pixmap cache
// under the key of the button's palette; the drill's buttons each have a
// palette of their own, new with every window, so that cache would only
// grow with each window opened.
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
        if (element == PE_FrameGroupBox) {
            // Where Fusion puts the frame: below the title, if any.
            constexpr int topMargin = 3;
            const auto *box = qobject_cast<const QGroupBox *>(widget);
            const bool titled = !box || box->isCheckable() || !box->title().isEmpty();
            const int title = qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                   option->fontMetrics.height());
            const int top = titled ? title + topMargin : topMargin;
            drawGroupBoxFrame(painter, option->rect.adjusted(0, top, 0, 0));
            return;
        }
        if (element != PE_PanelButtonCommand) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QColor focus;
        if (option->state & State_HasFocus) {
            focus = option->palette.color(QPalette::Highlight);
            focus.setAlpha(160);
        }
        drawButtonFace(painter, option->rect, option->palette.color(QPalette::Button),
                       option->state & (State_Sunken | State_On), focus);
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
        qWarning("bunsho-mondai: Qt's Japanese texts (qtbase_ja.qm) are not in %s",
                 qPrintable(folder));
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
    // Qt's own texts (a text box's menu, a notice) in the drill's face too.
    // A text box lays out its first text in the default font before it is
    // given its own: in this face, that costs no face of its own to load.
    QApplication::setFont(drillFont({9, false}));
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
    // Outlines as designed, whatever the desktop's hinting settings: the
    // face then draws alike on every machine and at every scale (Qt draws
    // scaled screens unhinted anyway), and the glyphs of a new window cost a
    // fifth of what the auto-hinter makes of them. The text's widths do not
    // change: at the desktops' usual light hinting, Qt lays out with the
    // design widths already.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace bunsho
