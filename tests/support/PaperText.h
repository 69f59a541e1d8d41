// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A worksheet's PDF as poppler's tools read it back, and what its pages
// are to say. Texts are compared without blanks, line ends and ideographic
// spaces: where a line wraps and how the layout spaces its pieces is the
// paper's business, the characters in their order are what is checked.
// Where things stand is read as the words' boxes (pdftotext -bbox) and as
// the rectangles drawn in dark lines on a page rendered by pdftoppm, both
// in points from the page's top left.

#include "worksheet/Worksheet.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace bunsho::test {

// text without its blanks, line ends and ideographic spaces.
QString withoutBlanks(QString text);

// Pages first to last as they lie on the paper (pdftotext -layout),
// without blanks.
QString pdfText(const QString &pdf, int first = 1, int last = 9999);
// The problem pages' text so, without the working areas' labels
// (けいさん), which stand on the line of a prompt's beginning: each
// problem's words one after the other.
QString problemPagesText(const QString &pdf, int first = 1, int last = 9999);
// pdfinfo's page count; -1 if it cannot read the file.
int pdfPageCount(const QString &pdf);
// A field of pdfinfo's, as "Title"; empty if the PDF has none.
QString pdfInfo(const QString &pdf, const QString &field);
// pdfinfo's page size in points; empty if it cannot read the file.
QSizeF pdfPageSize(const QString &pdf);
// pdffonts' rows, one per font.
QStringList pdfFonts(const QString &pdf);

// A word as pdftotext -bbox reads it: its page (from 1), its text and its
// box. A word's box is as high as its face's ascent and descent at its
// size: in the drill's face (IPA P Gothic) exactly its size.
struct PdfWord
{
    int page = 0;
    QString text;
    QRectF box;
};
QList<PdfWord> pdfWords(const QString &pdf);
QList<PdfWord> wordsOn(const QList<PdfWord> &words, int page);
// The words of text exactly.
QList<PdfWord> wordsReading(const QList<PdfWord> &words, const QString &text);

// A page rendered in greys by pdftoppm at dotsPerInch; a null image if it
// cannot be.
QImage pdfPageImage(const QString &pdf, int page, int dotsPerInch);

// The rectangles drawn on a rendered page in dark lines (black, not the
// grey of a ruling), each side at least minSide points long, in points.
QList<QRectF> drawnBoxes(const QImage &page, int dotsPerInch, qreal minSide);

// Millimetres in points.
constexpr qreal pointsFromMm(qreal mm)
{
    return mm * 72 / 25.4;
}

// Each problem as its page says it, without blanks: "(n)" and the prompt
// with its values, then any listed slots.
QStringList writtenProblems(const Worksheet &worksheet);

// The first of pieces that text does not hold after the ones before it;
// empty when it holds them all in this order.
QString firstMissing(const QString &text, const QStringList &pieces);

} // namespace bunsho::test
