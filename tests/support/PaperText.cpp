// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperText.h"

#include "CoreTexts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace bunsho::test {

namespace {

QString toolOutput(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString withoutBlanks(QString text)
{
    static const QRegularExpression blanks(u"[\\s\\x{3000}]"_s);
    return text.remove(blanks);
}

QString pdfText(const QString &pdf, int first, int last)
{
    return withoutBlanks(toolOutput(u"pdftotext"_s,
                                    {u"-layout"_s, u"-f"_s, QString::number(first), u"-l"_s,
                                     QString::number(last), pdf, u"-"_s}));
}

QString problemPagesText(const QString &pdf, int first, int last)
{
    return pdfText(pdf, first, last).remove(u"けいさん"_s);
}

int pdfPageCount(const QString &pdf)
{
    static const QRegularExpression pages(u"^Pages:\\s+(\\d+)"_s,
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(toolOutput(u"pdfinfo"_s, {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pdfInfo(const QString &pdf, const QString &field)
{
    const QRegularExpression line(u"^"_s + QRegularExpression::escape(field) + u":[ \t]*(.*)$"_s,
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match =
        line.match(toolOutput(u"pdfinfo"_s, {u"-enc"_s, u"UTF-8"_s, pdf}));
    return match.hasMatch() ? match.captured(1) : QString();
}

QSizeF pdfPageSize(const QString &pdf)
{
    static const QRegularExpression size(u"^Page size:\\s+([0-9.]+) x ([0-9.]+) pts"_s,
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = size.match(toolOutput(u"pdfinfo"_s, {pdf}));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

QStringList pdfFonts(const QString &pdf)
{
    // Under a heading of two lines.
    return toolOutput(u"pdffonts"_s, {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
}

QList<PdfWord> pdfWords(const QString &pdf)
{
    static const QRegularExpression tag(
        u"<page [^>]*>|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>"_s);
    const QString bbox = toolOutput(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    QList<PdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch &match : tag.globalMatch(bbox)) {
        if (match.captured(0).startsWith(u"<page")) {
            ++page;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        // The text as XHTML writes it: &amp;, &lt;, &gt;, &quot;.
        QString text = match.captured(5);
        text.replace(u"&lt;"_s, u"<"_s)
            .replace(u"&gt;"_s, u">"_s)
            .replace(u"&quot;"_s, u"\""_s)
            .replace(u"&amp;"_s, u"&"_s);
        words.append({page, text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

QList<PdfWord> wordsOn(const QList<PdfWord> &words, int page)
{
    QList<PdfWord> on;
    for (const PdfWord &word : words) {
        if (word.page == page)
            on.append(word);
    }
    return on;
}

QList<PdfWord> wordsReading(const QList<PdfWord> &words, const QString &text)
{
    QList<PdfWord> reading;
    for (const PdfWord &word : words) {
        if (word.text == text)
            reading.append(word);
    }
    return reading;
}

QImage pdfPageImage(const QString &pdf, int page, int dotsPerInch)
{
    QTemporaryDir folder;
    const QString base = folder.filePath(u"page"_s);
    toolOutput(u"pdftoppm"_s,
               {u"-gray"_s, u"-r"_s, QString::number(dotsPerInch), u"-f"_s, QString::number(page),
                u"-l"_s, QString::number(page), u"-singlefile"_s, pdf, base});
    return QImage(base + u".pgm"_s).convertToFormat(QImage::Format_Grayscale8);
}

namespace {

// A run of dark pixels along a row (or a column), at position across it
// (the middle of the rows it holds), from start to end along it.
struct Run
{
    qreal across;
    int start;
    int end;
    int last; // the last row (column) it holds
};

// Runs of at least length dark pixels, those on neighbouring rows and
// alike in extent merged: one run a drawn line.
QList<Run> darkRuns(const QImage &image, bool alongRows, int length)
{
    constexpr int Dark = 128;
    constexpr int Slack = 3;
    const int rows = alongRows ? image.height() : image.width();
    const int columns = alongRows ? image.width() : image.height();
    const auto dark = [&](int row, int column) {
        const int x = alongRows ? column : row;
        const int y = alongRows ? row : column;
        return image.constScanLine(y)[x] < Dark;
    };
    QList<Run> done;
    QList<Run> open;
    for (int row = 0; row < rows; ++row) {
        QList<Run> next;
        for (int column = 0; column < columns;) {
            if (!dark(row, column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns && dark(row, column))
                ++column;
            if (column - start < length)
                continue;
            Run run{qreal(row), start, column - 1, row};
            for (qsizetype k = 0; k < open.size(); ++k) {
                if (qAbs(open[k].start - start) <= Slack && qAbs(open[k].end - run.end) <= Slack) {
                    const int first = int(2 * open[k].across) - open[k].last;
                    run.across = (first + row) / 2.0;
                    run.start = qMin(run.start, open[k].start);
                    run.end = qMax(run.end, open[k].end);
                    open.removeAt(k);
                    break;
                }
            }
            next.append(run);
        }
        done.append(open);
        open = next;
    }
    done.append(open);
    return done;
}

} // namespace

QList<QRectF> drawnBoxes(const QImage &page, int dotsPerInch, qreal minSide)
{
    const qreal dotsPerPoint = dotsPerInch / 72.0;
    const int length = int(minSide * dotsPerPoint) - 2;
    const QList<Run> across = darkRuns(page, true, length);
    const QList<Run> down = darkRuns(page, false, length);
    constexpr qreal Slack = 3;
    // A box: two lines across of one extent, and two lines down at their
    // ends reaching from the one to the other.
    const auto lineDown = [&](qreal x, qreal top, qreal bottom) {
        return std::any_of(down.begin(), down.end(), [&](const Run &run) {
            return qAbs(run.across - x) <= Slack && run.start <= top + Slack
                && run.end >= bottom - Slack;
        });
    };
    QList<QRectF> boxes;
    for (const Run &top : across) {
        for (const Run &bottom : across) {
            if (bottom.across - top.across < length || qAbs(bottom.start - top.start) > Slack
                || qAbs(bottom.end - top.end) > Slack)
                continue;
            if (lineDown(top.start + 0.5, top.across, bottom.across)
                && lineDown(top.end - 0.5, top.across, bottom.across)) {
                boxes.append(QRectF(QPointF(top.start, top.across) / dotsPerPoint,
                                    QPointF(top.end + 1, bottom.across) / dotsPerPoint));
            }
        }
    }
    return boxes;
}

QStringList writtenProblems(const Worksheet &worksheet)
{
    QStringList written;
    for (const WorksheetProblem &problem : worksheet.problems) {
        written << u"(%1)"_s.arg(problem.number)
                + withoutBlanks(q(problem.prompt) + q(problem.listedSlots).join(u""));
    }
    return written;
}

QString firstMissing(const QString &text, const QStringList &pieces)
{
    qsizetype from = 0;
    for (const QString &piece : pieces) {
        const qsizetype found = text.indexOf(piece, from);
        if (found < 0)
            return piece;
        from = found + piece.size();
    }
    return {};
}

} // namespace bunsho::test
