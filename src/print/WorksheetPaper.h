// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A worksheet, or a class set of them, on paper, painted as the core draws
// it in millimetres (worksheet/WorksheetDrawing.h): A4 or B5 portrait
// pages, three, four or six problems a page, each with its number and
// prompt, boxes for 式 and 答え and a working area, けいさん, ruled in
// squares; every problem page with the title, 組, 番, なまえ and the date,
// the first also with the score box 点数 "／ N"; then the answers on pages
// of their own (a class set's as one key), the model texts exactly. The
// sheet's number (the seed) stands in every footer, so that the same
// sheet can be printed again. The face is the drill's, embedded in a PDF;
// how it sets a prompt's lines is the painter's own.

#include "worksheet/WorksheetPages.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QIODevice;
class QPagedPaintDevice;

namespace bunsho {

inline constexpr int AnswersPerPage = paper::AnswersPerPage;

// The core's paper of that size (paper::paperOf): its size and margins.
QPageLayout worksheetPageLayout(PaperSize size = PaperSize::A4);

int worksheetProblemPageCount(const Worksheet &worksheet);
int worksheetAnswerPageCount(const Worksheet &worksheet);
int worksheetPageCount(const Worksheet &worksheet);

// Words the pages carry as they print them (the core's, paper::): the
// footer with the sheet's number ("番号 12345"), the number of a problem
// page ("1/3") and of an answer page ("こたえ 1/1"), the score box's count
// ("／ 20"), the heading of the answer pages, and a problem's answer line
// ("式　…", "答え　…").
QString worksheetFooter(const Worksheet &worksheet);
QString pageNumberText(int page, int pages);
QString answerPageNumberText(int page, int pages);
QString scoreText(const Worksheet &worksheet);
QString answersHeading(const Worksheet &worksheet);
struct AnswerLine
{
    QString expression;
    QString answer;
};
AnswerLine answerLine(const WorksheetProblem &problem);

// Paints the printout on device (a QPdfWriter, a QPrinter), laid out as
// worksheetPageLayout() of its paper. False if the device cannot be
// painted on.
bool paintWorksheet(const Printout &printout, QPagedPaintDevice *device);

// Writes the printout as a PDF on device, open for writing; false if it
// cannot be painted.
bool writeWorksheetPdf(const Printout &printout, QIODevice *device);
// The printout as the bytes of a PDF; none if it cannot be painted.
QByteArray worksheetPdf(const Printout &printout);

// Writes the printout as a PDF at path. It is written to a temporary file
// beside path, which takes path's place only once every page is written: on
// failure nothing is left behind, and error (if given) says why, in
// Japanese and in English.
bool writeWorksheetPdf(const Printout &printout, const QString &path, QString *error = nullptr);

} // namespace bunsho
