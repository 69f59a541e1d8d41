// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlFactory.h"

#include "PromptLabel.h"
#include "Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <cmath>

namespace bunsho {

namespace {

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

QLabel *makeLabel(const ControlRow &row, const QString &caption, QWidget *parent)
{
    auto *label =
        row.look & WordWrap ? new PromptLabel(caption, parent) : new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(row.look & Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    if (row.look & SingleBorder)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    paintRole(label, QPalette::Window, row.background);
    paintRole(label, QPalette::WindowText, row.foreground);
    return label;
}

void styleTextBox(QLineEdit *edit, const ControlRow &row, const QString &caption)
{
    edit->setText(caption);
    edit->setFrame(!(row.look & Borderless));
    edit->setAlignment(row.look & Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    paintRole(edit, QPalette::Base, row.background);
}

QPushButton *makeButton(const ControlRow &row, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setAutoDefault(true); // Enter presses the button that has the focus
    paintRole(button, QPalette::Button, row.background);
    return button;
}

QGroupBox *makeFrame(const ControlRow &row, const QString &caption, QWidget *parent)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setAutoFillBackground(true);
    paintRole(frame, QPalette::Window, row.background);
    return frame;
}

QRect twipsToRect(const TwipsRect &r, const QWidget *widget)
{
    const qreal dpiX = widget->logicalDpiX();
    const qreal dpiY = widget->logicalDpiY();
    return {twipsToPixels(r.left, dpiX), twipsToPixels(r.top, dpiY), twipsToPixels(r.width, dpiX),
            twipsToPixels(r.height, dpiY)};
}

void placeControl(QWidget *widget, const ControlRow &row, int sheetIndex)
{
    const QRect rect = twipsToRect(row.place[sheetIndex], widget);
    widget->setGeometry(rect);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (row.look & GrowDown)
            label->resize(rect.width(), label->heightForWidth(rect.width()));
        else if (row.look & AutoSize)
            sizeToCaption(label);
    }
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
