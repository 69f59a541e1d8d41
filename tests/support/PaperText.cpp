// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperText.h"

#include "CoreTexts.h"

#include <QProcess>
#include <QRegularExpression>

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

int pdfPageCount(const QString &pdf)
{
    static const QRegularExpression pages(u"^Pages:\\s+(\\d+)"_s,
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(toolOutput(u"pdfinfo"_s, {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList pdfFonts(const QString &pdf)
{
    // Under a heading of two lines.
    return toolOutput(u"pdffonts"_s, {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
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
