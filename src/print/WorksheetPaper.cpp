// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetPaper.h"

#include "kit/Appearance.h"
#include "kit/CoreText.h"
#include "layout/ControlRow.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLines.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

// Millimetres on the page, inside the margins (180 × 267).
constexpr qreal ContentWidth = 180;
constexpr qreal HeaderRule = 24;
constexpr qreal HeaderHeight = 27;
constexpr qreal BodyBottom = 257;
constexpr qreal FooterTop = 261;
constexpr qreal ProblemHeight = (BodyBottom - HeaderHeight) / ProblemsPerPage; // 76.7
constexpr qreal AnswerHeight = (BodyBottom - HeaderHeight) / AnswersPerPage;   // 11.5

// A problem's share of the page, from its top: the number, then the prompt
// and under it 式 and 答え, left of the column's edge; the working area on
// the right, a square ruled in squares of 8 mm, eight by eight.
constexpr qreal TextLeft = 11; // right of the problem's number
constexpr qreal ColumnRight = 108;
constexpr qreal PromptWidth = ColumnRight - TextLeft;
constexpr qreal ExpressionTop = 44;
constexpr qreal AnswerTop = 58;
constexpr qreal BoxHeight = 12;
constexpr qreal WorkLeft = 116;
constexpr qreal WorkTop = 6;
constexpr qreal WorkSide = ContentWidth - WorkLeft; // 64
constexpr qreal WorkSquare = 8;
static_assert(AnswerTop + BoxHeight == WorkTop + WorkSide, "the boxes end with the working area");
static_assert(WorkTop + WorkSide < ProblemHeight - 4, "room between two problems");

// The score box, top right of the first page, clear of the title's line
// and the row of 組, 番, なまえ and the date.
constexpr qreal ScoreLeft = 146;
constexpr qreal ScoreHeight = 21;
constexpr qreal NameRow = 13; // the row's text top; its lines 6 mm lower

constexpr qreal TitlePoints = 16;
constexpr qreal HeadingPoints = 12;
constexpr qreal TextPoints = 14; // prompts and their listed values
constexpr qreal LabelPoints = 12;
constexpr qreal AnswerPoints = 12;
constexpr qreal FooterPoints = 9;

const QColor RuleColour(Qt::black);
const QColor SquareColour(0xbb, 0xbb, 0xbb);

class WorksheetPainter
{
public:
    WorksheetPainter(const Worksheet &worksheet, QPagedPaintDevice *device)
        : m_worksheet(worksheet)
        , m_device(device)
        , m_dotsPerMm(device->logicalDpiY() / 25.4)
    {
    }

    bool paint()
    {
        if (!m_painter.begin(m_device))
            return false;
        const std::vector<WorksheetProblem> &problems = m_worksheet.problems;
        for (const paper::Page &page : paper::pages(m_worksheet)) {
            newPage();
            heading(qtText(page.heading));
            const bool answers = page.kind == paper::PageKind::Answers;
            if (!answers)
                nameRow(page.number == 1);
            footer(qtText(page.pageNumber));
            for (std::size_t k = 0; k < page.count; ++k) {
                const WorksheetProblem &problem = problems[page.first + k];
                if (answers)
                    drawAnswer(problem, HeaderHeight + qreal(k) * AnswerHeight);
                else
                    drawProblem(problem, HeaderHeight + qreal(k) * ProblemHeight);
            }
        }
        return m_painter.end();
    }

private:
    qreal mm(qreal millimetres) const { return millimetres * m_dotsPerMm; }
    QPointF at(qreal x, qreal y) const { return {mm(x), mm(y)}; }

    void setFont(qreal points, bool bold = false)
    {
        m_painter.setFont(drillFont(FontStyle{points, bold}));
    }

    void line(qreal x1, qreal y1, qreal x2, qreal y2)
    {
        m_painter.setPen(QPen(RuleColour, mm(0.3)));
        m_painter.drawLine(at(x1, y1), at(x2, y2));
    }

    void box(qreal x, qreal y, qreal width, qreal height)
    {
        m_painter.setPen(QPen(RuleColour, mm(0.3)));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(QRectF(at(x, y), QSizeF(mm(width), mm(height))));
    }

    // One line of text with its top left at (x, y).
    void text(qreal x, qreal y, const QString &text)
    {
        m_painter.setPen(Qt::black);
        const QFontMetricsF metrics(m_painter.font(), m_device);
        m_painter.drawText(at(x, y) + QPointF(0, metrics.ascent()), text);
    }

    // One line of text with its top right at (x, y).
    void textEndingAt(qreal x, qreal y, const QString &line)
    {
        const QFontMetricsF metrics(m_painter.font(), m_device);
        text(x - metrics.horizontalAdvance(line) / m_dotsPerMm, y, line);
    }

    // Text wrapped to width from (x, y), no line ending where a number and
    // its unit would be split; the height it took, in mm.
    qreal wrapped(qreal x, qreal y, qreal width, const QString &text)
    {
        m_painter.setPen(Qt::black);
        QTextLayout layout(text, m_painter.font(), m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const QFontMetricsF metrics(m_painter.font(), m_device);
        const std::u16string_view units = coreText(text);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(mm(width));
            const int start = row.textStart();
            int end = start + row.textLength();
            while (end > start + 1 && keptTogether(units, std::size_t(end)))
                --end;
            if (end != start + row.textLength())
                row.setNumColumns(end - start);
            row.setPosition(QPointF(0, height));
            height += metrics.lineSpacing() * 1.2;
        }
        layout.endLayout();
        layout.draw(&m_painter, at(x, y));
        return height / m_dotsPerMm;
    }

    void heading(const QString &title)
    {
        setFont(TitlePoints, true);
        text(0, 0, title);
        line(0, HeaderRule, ContentWidth, HeaderRule);
    }

    // The sheet's number on the left of the footer, the page's on the right.
    void footer(const QString &pageNumber)
    {
        setFont(FooterPoints);
        text(0, FooterTop, worksheetFooter(m_worksheet));
        textEndingAt(ContentWidth, FooterTop, pageNumber);
    }

    // A page after the one before, if any.
    void newPage()
    {
        if (m_pagesBegun++ > 0)
            m_device->newPage();
    }

    // 組, 番, なまえ and the date, each after the line to write it on, and
    // on the first page the score box.
    void nameRow(bool withScore)
    {
        setFont(HeadingPoints);
        const qreal rule = NameRow + 6;
        const auto &words = paper::NameRowWords;
        line(0, rule, 10, rule);
        text(11, NameRow, qtText(words[0]));
        line(17, rule, 27, rule);
        text(28, NameRow, qtText(words[1]));
        text(36, NameRow, qtText(words[2]));
        line(50, rule, 104, rule);
        line(108, rule, 116, rule);
        text(117, NameRow, qtText(words[3]));
        line(123, rule, 131, rule);
        text(132, NameRow, qtText(words[4]));
        if (withScore) {
            box(ScoreLeft, 0, ContentWidth - ScoreLeft, ScoreHeight);
            text(ScoreLeft + 2, 1.5, qtText(paper::ScoreWord));
            setFont(TitlePoints);
            textEndingAt(ContentWidth - 2, ScoreHeight - 8.5, scoreText(m_worksheet));
        }
    }

    void drawProblem(const WorksheetProblem &problem, qreal top)
    {
        setFont(TextPoints, true);
        text(0, top, qtText(paper::problemNumber(problem)));
        setFont(TextPoints);
        const qreal y = top + wrapped(TextLeft, top, PromptWidth, qtText(problem.prompt));
        if (!problem.listedSlots.empty())
            wrapped(TextLeft, y, PromptWidth, qtText(listedText(problem)));

        setFont(LabelPoints);
        text(TextLeft, top + ExpressionTop + 3.5, qtText(paper::ExpressionWord));
        box(TextLeft + 7, top + ExpressionTop, ColumnRight - TextLeft - 7, BoxHeight);
        text(TextLeft, top + AnswerTop + 3.5, qtText(paper::AnswerWord));
        box(TextLeft + 12, top + AnswerTop, 56, BoxHeight);

        text(WorkLeft, top, qtText(paper::WorkingWord));
        workingArea(WorkLeft, top + WorkTop);
    }

    // A square ruled faintly in squares, framed like the other boxes.
    void workingArea(qreal left, qreal top)
    {
        m_painter.setPen(QPen(SquareColour, mm(0.15)));
        for (qreal d = WorkSquare; d < WorkSide - 0.1; d += WorkSquare) {
            m_painter.drawLine(at(left + d, top), at(left + d, top + WorkSide));
            m_painter.drawLine(at(left, top + d), at(left + WorkSide, top + d));
        }
        box(left, top, WorkSide, WorkSide);
    }

    void drawAnswer(const WorksheetProblem &problem, qreal top)
    {
        setFont(AnswerPoints, true);
        text(0, top, qtText(paper::problemNumber(problem)));
        setFont(AnswerPoints);
        const AnswerLine line = answerLine(problem);
        text(TextLeft, top, line.expression);
        text(TextLeft + 105, top, line.answer);
    }

    const Worksheet &m_worksheet;
    QPagedPaintDevice *m_device;
    const qreal m_dotsPerMm;
    int m_pagesBegun = 0;
    QPainter m_painter;
};

} // namespace

QPageLayout worksheetPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

int worksheetProblemPageCount(const Worksheet &worksheet)
{
    return paper::problemPageCount(worksheet);
}

int worksheetAnswerPageCount(const Worksheet &worksheet)
{
    return paper::answerPageCount(worksheet);
}

int worksheetPageCount(const Worksheet &worksheet)
{
    return worksheetProblemPageCount(worksheet) + worksheetAnswerPageCount(worksheet);
}

QString worksheetFooter(const Worksheet &worksheet)
{
    return qtText(paper::footer(worksheet));
}

QString pageNumberText(int page, int pages)
{
    return qtText(paper::pageNumber(page, pages));
}

QString answerPageNumberText(int page, int pages)
{
    return qtText(paper::answerPageNumber(page, pages));
}

QString scoreText(const Worksheet &worksheet)
{
    return qtText(paper::score(worksheet));
}

QString answersHeading(const Worksheet &worksheet)
{
    return qtText(paper::answersHeading(worksheet));
}

AnswerLine answerLine(const WorksheetProblem &problem)
{
    return {qtText(paper::answerExpression(problem)), qtText(paper::answerAnswer(problem))};
}

bool paintWorksheet(const Worksheet &worksheet, QPagedPaintDevice *device)
{
    return WorksheetPainter(worksheet, device).paint();
}

bool writeWorksheetPdf(const Worksheet &worksheet, QIODevice *device)
{
    QPdfWriter pdf(device);
    pdf.setPageLayout(worksheetPageLayout());
    pdf.setResolution(600);
    pdf.setTitle(qtText(worksheet.title));
    pdf.setCreator(u"bunsho-mondai"_s);
    return paintWorksheet(worksheet, &pdf);
}

QByteArray worksheetPdf(const Worksheet &worksheet)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writeWorksheetPdf(worksheet, &buffer))
        return {};
    return buffer.data();
}

bool writeWorksheetPdf(const Worksheet &worksheet, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) {
            *error = u"%1 に書き込めません / cannot write %1: %2"_s.arg(path, file.errorString());
        }
        return false;
    }
    if (!writeWorksheetPdf(worksheet, &file)) {
        file.cancelWriting();
        if (error)
            *error = u"PDF を作れません / cannot make the PDF: %1"_s.arg(path);
        return false;
    }
    if (!file.commit()) {
        if (error) {
            *error = u"%1 に書き込めません / cannot write %1: %2"_s.arg(path, file.errorString());
        }
        return false;
    }
    return true;
}

} // namespace bunsho
