// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

#include <memory>

class QTextLayout;

namespace bunsho {

// A wrapping label whose lines follow one another at one em, as they do in
// the face the layout was drawn for ("ＭＳ Ｐゴシック" is exactly one em
// from ascent to descent). The faces that stand in for it on Linux are a
// little taller, and their natural line spacing would push the third line
// of a prompt out of its label. text() stays the plain caption, so the
// accessible name is the caption itself.
class PromptLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PromptLabel(const QString &text, QWidget *parent = nullptr);
    ~PromptLabel() override;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Line pitch in pixels: the font's em at this widget's logical DPI.
    qreal linePitch() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the caption out at the given width; returns the line count.
    int layOut(QTextLayout &layout, qreal width) const;

    // The layout that paintEvent draws, made again when the caption, the
    // font or the width changes.
    std::unique_ptr<QTextLayout> m_painted;
    QString m_paintedText;
};

} // namespace bunsho
