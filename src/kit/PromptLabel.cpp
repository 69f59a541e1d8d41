// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PromptLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace bunsho {

PromptLabel::PromptLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

PromptLabel::~PromptLabel() = default;

qreal PromptLabel::linePitch() const
{
    const QFont f = font();
    if (f.pixelSize() > 0)
        return f.pixelSize();
    return f.pointSizeF() * logicalDpiY() / 72.0;
}

int PromptLabel::layOut(QTextLayout &layout, qreal width) const
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setText(text());
    layout.setFont(font());
    layout.setTextOption(option);
    const qreal pitch = linePitch();
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, lines * pitch));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

int PromptLabel::heightForWidth(int width) const
{
    QTextLayout layout;
    const int lines = layOut(layout, width - 2 * margin());
    return int(std::ceil(lines * linePitch())) + 2 * margin();
}

QSize PromptLabel::sizeHint() const
{
    return {width(), heightForWidth(width())};
}

QSize PromptLabel::minimumSizeHint() const
{
    return {0, heightForWidth(width())};
}

void PromptLabel::paintEvent(QPaintEvent *)
{
    if (!m_painted || m_paintedText != text()) {
        m_painted = std::make_unique<QTextLayout>();
        m_paintedText = text();
        layOut(*m_painted, width() - 2 * margin());
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    m_painted->draw(&painter, QPointF(margin(), margin()));
}

void PromptLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_painted.reset();
    QLabel::changeEvent(event);
}

void PromptLabel::resizeEvent(QResizeEvent *event)
{
    m_painted.reset();
    QLabel::resizeEvent(event);
}

} // namespace bunsho
