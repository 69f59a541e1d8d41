// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlFactory.h"

#include "Appearance.h"
#include "CoreText.h"
#include "PromptLabel.h"
#include "Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace bunsho {

namespace {

// Every control: its objectName and its face.
void nameAndFace(QWidget *widget, const ControlRow &row)
{
    widget->setObjectName(qtText(row.objectName));
    widget->setFont(drillFont(row.font));
}

// Sized to its caption: the line box of the font (and the label's frame),
// taller where the glyphs' ink reaches beyond it (a full-width bracket rises
// above the ascent of the faces that stand in for "ＭＳ Ｐゴシック"); the
// line sits where the extra room leaves its ink inside.
void sizeToCaption(QLabel *label)
{
    const QFontMetricsF metrics(label->font(), label);
    const QRectF ink = metrics.tightBoundingRect(label->text());
    const int above = qMax(0, int(std::ceil(-ink.top() - metrics.ascent())));
    const int below = qMax(0, int(std::ceil(ink.bottom() - metrics.descent())));
    const QSize hint = label->sizeHint();
    label->resize(hint.width(), hint.height() + above + below);
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (below == 0)
        vertical = Qt::AlignBottom;
    else if (above == 0)
        vertical = Qt::AlignTop;
    label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | vertical);
}

} // namespace

void paintRole(QWidget *widget, QPalette::ColorRole role, Rgb colour)
{
    if (colour == NoColour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, QColor::fromRgb(colour));
    widget->setPalette(palette);
}

QLabel *makeLabel(const ControlRow &row, QWidget *parent)
{
    const QString caption = qtText(row.caption);
    auto *label =
        row.look & WordWrap ? new PromptLabel(caption, parent) : new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(row.look & Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    if (row.look & SingleBorder)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    paintRole(label, QPalette::Window, row.background);
    paintRole(label, QPalette::WindowText, row.foreground);
    nameAndFace(label, row);
    return label;
}

void styleTextBox(QLineEdit *edit, const ControlRow &row)
{
    edit->setText(qtText(row.caption));
    edit->setFrame(!(row.look & Borderless));
    edit->setAlignment(row.look & Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    paintRole(edit, QPalette::Base, row.background);
    nameAndFace(edit, row);
}

QPushButton *makeButton(const ControlRow &row, QWidget *parent)
{
    auto *button = new QPushButton(qtText(row.caption), parent);
    button->setAutoDefault(true); // Enter presses the button that has the focus
    paintRole(button, QPalette::Button, row.background);
    nameAndFace(button, row);
    return button;
}

QGroupBox *makeFrame(const ControlRow &row, QWidget *parent)
{
    auto *frame = new QGroupBox(qtText(row.caption), parent);
    frame->setAutoFillBackground(true);
    paintRole(frame, QPalette::Window, row.background);
    nameAndFace(frame, row);
    return frame;
}

QRect twipsToRect(const TwipsRect &r, const QWidget *widget)
{
    const qreal dpiX = widget->logicalDpiX();
    const qreal dpiY = widget->logicalDpiY();
    return {twipsToPixels(r.left, dpiX), twipsToPixels(r.top, dpiY), twipsToPixels(r.width, dpiX),
            twipsToPixels(r.height, dpiY)};
}

void placeControl(QWidget *widget, const ControlRow &row)
{
    const QRect rect = twipsToRect(row.place, widget);
    widget->setGeometry(rect);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (row.look & GrowDown)
            label->resize(rect.width(), label->heightForWidth(rect.width()));
        else if (row.look & AutoSize)
            sizeToCaption(label);
    }
}

void setTabChain(std::vector<std::pair<QWidget *, const ControlRow *>> controls)
{
    std::erase_if(controls, [](const auto &control) { return control.second->tab == NoTab; });
    std::ranges::stable_sort(controls, {}, [](const auto &control) { return control.second->tab; });
    for (std::size_t k = 1; k < controls.size(); ++k)
        QWidget::setTabOrder(controls[k - 1].first, controls[k].first);
}

void stackLabelsUnderControls(QWidget *window)
{
    const QList<QLabel *> labels = window->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // Lowered last to first, the first label ends at the bottom.
    for (auto label = labels.crbegin(); label != labels.crend(); ++label)
        (*label)->lower();
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), area);
    placed.moveTo(qMax(placed.left(), area.left()), qMax(placed.top(), area.top()));
    window->setGeometry(placed);
}

} // namespace bunsho
