// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A worksheet on paper: A4 portrait pages, five problems a page, each with
// its number, its prompt and room to write 式 and 答え; a heading with the
// set's name, なまえ and the date on every page; the seed, small, in the
// footer, so that the same sheet can be printed again. The answers follow
// on pages of their own, twenty a page, the model texts exactly. The face
// is the drill's, embedded in a PDF.

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace bunsho {

struct Worksheet;
struct WorksheetProblem;

inline constexpr int ProblemsPerPage = 5;
inline constexpr int AnswersPerPage = 20;

// A4 portrait with margins of 15 mm.
QPageLayout worksheetPageLayout();

int worksheetPageCount(const Worksheet &worksheet);

// Words the pages carry as they print them: the footer with the sheet's
// number, the page number, the heading of the answer pages, and a
// problem's answer line ("式　…", "答え　…").
QString worksheetFooter(const Worksheet &worksheet);
QString pageNumberText(int page, int pages);
QString answersHeading(const Worksheet &worksheet);
struct AnswerLine
{
    QString expression;
    QString answer;
};
AnswerLine answerLine(const WorksheetProblem &problem);

// Paints the worksheet on device (a QPdfWriter, a QPrinter), laid out as
// worksheetPageLayout(). False if the device cannot be painted on.
bool paintWorksheet(const Worksheet &worksheet, QPagedPaintDevice *device);

// Writes the worksheet as a PDF at path. It is written to a temporary file
// beside path, which takes path's place only once every page is written: on
// failure nothing is left behind, and error (if given) says why, in
// Japanese and in English.
bool writeWorksheetPdf(const Worksheet &worksheet, const QString &path, QString *error = nullptr);

} // namespace bunsho
