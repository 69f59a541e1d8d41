// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet of forty problems with its answers, as --print makes it:
// composed from its seed, laid out and painted, written as a PDF through a
// temporary file. Against it: the same texts written onto the same number of
// pages by a bare QPdfWriter in the same face, each text one drawText(),
// nothing composed, wrapped or ruled. The ratio is what the worksheet's own
// work costs on top of writing its words into a PDF (goal <= 1.5x).
//
// Each round writes both, in alternating order; the report gives the median
// of the rounds' ratios and their spread. Unless QT_QPA_PLATFORM is set, it
// runs on xcb under an Xvfb of its own.
//
//   bench_worksheet [rounds]

#include "BenchPlatform.h"
#include "Spread.h"
#include "kit/Appearance.h"
#include "kit/CoreText.h"
#include "layout/ControlRow.h"
#include "print/WorksheetPaper.h"
#include "worksheet/Worksheet.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bunsho;
using namespace Qt::Literals::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

WorksheetRequest fortyWithAnswers(quint32 seed)
{
    WorksheetRequest request;
    request.setNumbers = {2};
    request.problems = WorksheetRequest::MaxProblems;
    request.seed = seed;
    request.answers = true;
    return request;
}

// The words of each page of the worksheet, as the sheet prints them.
std::vector<QStringList> pageTexts(const Worksheet &worksheet)
{
    std::vector<QStringList> pages;
    const int problemPages = worksheetProblemPageCount(worksheet);
    const int answerPages = worksheetAnswerPageCount(worksheet);
    for (std::size_t k = 0; k < worksheet.problems.size(); ++k) {
        if (k % std::size_t(worksheet.request.perPage) == 0) {
            pages.push_back({qtText(worksheet.title), u"組"_s, u"番"_s, u"なまえ"_s, u"月"_s,
                             u"日"_s, worksheetFooter(worksheet),
                             pageNumberText(int(pages.size()) + 1, problemPages)});
            if (k == 0)
                pages.back() << u"点数"_s << scoreText(worksheet);
        }
        const WorksheetProblem &problem = worksheet.problems[k];
        pages.back() << u"(%1)"_s.arg(problem.number) << qtText(problem.prompt) << u"式"_s
                     << u"答え"_s << u"けいさん"_s;
    }
    for (std::size_t k = 0; k < worksheet.problems.size(); ++k) {
        if (k % AnswersPerPage == 0) {
            pages.push_back({answersHeading(worksheet), worksheetFooter(worksheet),
                             answerPageNumberText(int(k) / AnswersPerPage + 1, answerPages)});
        }
        const AnswerLine line = answerLine(worksheet.problems[k]);
        pages.back() << u"(%1)"_s.arg(worksheet.problems[k].number) << line.expression
                     << line.answer;
    }
    return pages;
}

bool writeBare(const std::vector<QStringList> &pages, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&file);
    pdf.setPageLayout(worksheetPageLayout());
    pdf.setResolution(600);
    QPainter painter(&pdf);
    painter.setFont(drillFont(FontStyle{11, false}));
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            pdf.newPage();
        int y = 200;
        for (const QString &text : pages[p]) {
            painter.drawText(0, y, text);
            y += 120;
        }
    }
    return painter.end();
}

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchPlatform platform;
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    platform.report();
    std::printf("A worksheet of set 2: 40 problems and their answers (16 pages), written to a PDF\n"
                "against the same texts on as many pages by a bare QPdfWriter;\n"
                "median of %d rounds and, in brackets, the spread of the rounds' ratios "
                "(goal <= 1.5x)\n\n",
                rounds);

    QTemporaryDir folder;
    const QString sheetPath = folder.filePath(u"worksheet.pdf"_s);
    const QString barePath = folder.filePath(u"bare.pdf"_s);
    const auto worksheetTime = [&](quint32 seed) {
        const Clock::time_point start = Clock::now();
        const Printout printout = composePrintout(fortyWithAnswers(seed));
        if (!writeWorksheetPdf(printout, sheetPath)) {
            std::fprintf(stderr, "the worksheet was not written\n");
            std::exit(1);
        }
        return secondsSince(start);
    };
    const auto bareTime = [&](const std::vector<QStringList> &pages) {
        const Clock::time_point start = Clock::now();
        if (!writeBare(pages, barePath)) {
            std::fprintf(stderr, "the bare PDF was not written\n");
            std::exit(1);
        }
        return secondsSince(start);
    };

    // Warm up the face and the PDF engine.
    worksheetTime(0);
    bareTime(pageTexts(composeWorksheet(fortyWithAnswers(0))));

    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        const quint32 seed = quint32(1000 + r);
        const std::vector<QStringList> pages = pageTexts(composeWorksheet(fortyWithAnswers(seed)));
        double sheet = 0;
        double bare = 0;
        if (r % 2 == 0) {
            sheet = worksheetTime(seed);
            bare = bareTime(pages);
        } else {
            bare = bareTime(pages);
            sheet = worksheetTime(seed);
        }
        ratios.push_back(sheet / bare);
    }
    const bench::Spread spread = bench::spreadOf(ratios);
    std::printf("worksheet PDF  %.2fx (%.2f-%.2fx)   against the bare QPdfWriter\n", spread.median,
                spread.low, spread.high);
    std::printf("file sizes: worksheet %lld bytes, bare %lld bytes\n", QFile(sheetPath).size(),
                QFile(barePath).size());
    return 0;
}
