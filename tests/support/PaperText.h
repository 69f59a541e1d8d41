// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A worksheet's PDF as poppler's tools read it back, and what its pages
// are to say. Texts are compared without blanks, line ends and ideographic
// spaces: where a line wraps and how the layout spaces its pieces is the
// paper's business, the characters in their order are what is checked.

#include "worksheet/Worksheet.h"

#include <QString>
#include <QStringList>

namespace bunsho::test {

// text without its blanks, line ends and ideographic spaces.
QString withoutBlanks(QString text);

// Pages first to last as they lie on the paper (pdftotext -layout),
// without blanks.
QString pdfText(const QString &pdf, int first = 1, int last = 9999);
// pdfinfo's page count; -1 if it cannot read the file.
int pdfPageCount(const QString &pdf);
// pdffonts' rows, one per font.
QStringList pdfFonts(const QString &pdf);

// Each problem as its page says it, without blanks: "(n)" and the prompt
// with its values, then any listed slots.
QStringList writtenProblems(const Worksheet &worksheet);

// The first of pieces that text does not hold after the ones before it;
// empty when it holds them all in this order.
QString firstMissing(const QString &text, const QStringList &pieces);

} // namespace bunsho::test
