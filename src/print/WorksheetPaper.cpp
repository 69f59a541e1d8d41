// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetPaper.h"

#include "kit/Appearance.h"
#include "kit/CoreText.h"
#include "layout/ControlRow.h"
#include "worksheet/Worksheet.h"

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
constexpr qreal HeaderHeight = 24;
constexpr qreal FooterTop = 260;
constexpr qreal ProblemHeight = (FooterTop - 4 - HeaderHeight) / ProblemsPerPage;
constexpr qreal AnswerHeight = (FooterTop - 4 - HeaderHeight) / AnswersPerPage;
constexpr qreal TextLeft = 12; // right of the problem's number

constexpr qreal TitlePoints = 16;
constexpr qreal TextPoints = 11;
constexpr qreal FooterPoints = 7.5;

int pagesFor(int items, int perPage)
{
    return (items + perPage - 1) / perPage;
}

class WorksheetPainter
{
public:
    WorksheetPainter(const Worksheet &worksheet, QPagedPaintDevice *device)
        : m_worksheet(worksheet)
        , m_device(device)
        , m_dotsPerMm(device->logicalDpiY() / 25.4)
        , m_pages(worksheetPageCount(worksheet))
    {
    }

    bool paint()
    {
        if (!m_painter.begin(m_device))
            return false;
        const std::vector<WorksheetProblem> &problems = m_worksheet.problems;
        const qsizetype count = qsizetype(problems.size());
        int page = 0;
        for (qsizetype first = 0; first < count; first += ProblemsPerPage) {
            startPage(++page, qtText(m_worksheet.title));
            for (qsizetype k = first; k < qMin(first + ProblemsPerPage, count); ++k)
                drawProblem(problems[k], HeaderHeight + (k - first) * ProblemHeight);
        }
        if (m_worksheet.request.answers) {
            for (qsizetype first = 0; first < count; first += AnswersPerPage) {
                startPage(++page, answersHeading(m_worksheet));
                for (qsizetype k = first; k < qMin(first + AnswersPerPage, count); ++k)
                    drawAnswer(problems[k], HeaderHeight + (k - first) * AnswerHeight);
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
        m_painter.setPen(QPen(Qt::black, mm(0.3)));
        m_painter.drawLine(at(x1, y1), at(x2, y2));
    }

    // One line of text with its top left at (x, y).
    void text(qreal x, qreal y, const QString &text)
    {
        m_painter.setPen(Qt::black);
        const QFontMetricsF metrics(m_painter.font(), m_device);
        m_painter.drawText(at(x, y) + QPointF(0, metrics.ascent()), text);
    }

    // Text wrapped to width from (x, y); the height it took, in mm.
    qreal wrapped(qreal x, qreal y, qreal width, const QString &text)
    {
        m_painter.setPen(Qt::black);
        QTextLayout layout(text, m_painter.font(), m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const QFontMetricsF metrics(m_painter.font(), m_device);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(mm(width));
            row.setPosition(QPointF(0, height));
            height += metrics.lineSpacing() * 1.2;
        }
        layout.endLayout();
        layout.draw(&m_painter, at(x, y));
        return height / m_dotsPerMm;
    }

    void startPage(int page, const QString &heading)
    {
        if (page > 1)
            m_device->newPage();
        setFont(TitlePoints, true);
        text(0, 0, heading);
        // なまえ and the date, on the right of the heading's second line.
        setFont(TextPoints);
        text(70, 11, u"なまえ"_s);
        line(84, 17, 140, 17);
        line(146, 17, 156, 17);
        text(157, 11, u"月"_s);
        line(163, 17, 173, 17);
        text(174, 11, u"日"_s);
        line(0, HeaderHeight - 3, ContentWidth, HeaderHeight - 3);

        setFont(FooterPoints);
        text(0, FooterTop, worksheetFooter(m_worksheet));
        text(ContentWidth - 14, FooterTop, pageNumberText(page, m_pages));
    }

    void drawProblem(const WorksheetProblem &problem, qreal top)
    {
        setFont(TextPoints, true);
        text(0, top, u"(%1)"_s.arg(problem.number));
        setFont(TextPoints);
        qreal y = top + wrapped(TextLeft, top, ContentWidth - TextLeft, qtText(problem.prompt));
        if (!problem.listedSlots.empty()) {
            QStringList listed;
            for (const std::u16string &slot : problem.listedSlots)
                listed.append(qtText(slot));
            wrapped(TextLeft, y, ContentWidth - TextLeft, listed.join(u"　　"_s));
        }
        // Room for 式 and 答え at the foot of the problem's part of the page.
        const qreal expression = top + ProblemHeight - 25;
        const qreal answer = top + ProblemHeight - 13;
        text(TextLeft, expression + 2.5, u"式"_s);
        box(TextLeft + 8, expression, ContentWidth - TextLeft - 8, 10);
        text(TextLeft, answer + 2.5, u"答え"_s);
        box(TextLeft + 12, answer, 70, 10);
    }

    void box(qreal x, qreal y, qreal width, qreal height)
    {
        m_painter.setPen(QPen(Qt::black, mm(0.3)));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(QRectF(at(x, y), QSizeF(mm(width), mm(height))));
    }

    void drawAnswer(const WorksheetProblem &problem, qreal top)
    {
        setFont(TextPoints, true);
        text(0, top, u"(%1)"_s.arg(problem.number));
        setFont(TextPoints);
        const AnswerLine line = answerLine(problem);
        text(TextLeft, top, line.expression);
        text(TextLeft + 100, top, line.answer);
    }

    const Worksheet &m_worksheet;
    QPagedPaintDevice *m_device;
    const qreal m_dotsPerMm;
    const int m_pages;
    QPainter m_painter;
};

} // namespace

QPageLayout worksheetPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

int worksheetPageCount(const Worksheet &worksheet)
{
    const int problems = int(worksheet.problems.size());
    return pagesFor(problems, ProblemsPerPage)
        + (worksheet.request.answers ? pagesFor(problems, AnswersPerPage) : 0);
}

QString worksheetFooter(const Worksheet &worksheet)
{
    return u"番号 %1（同じ番号で同じ問題をもう一度印刷できます）"_s.arg(worksheet.request.seed);
}

QString pageNumberText(int page, int pages)
{
    return u"%1 / %2"_s.arg(page).arg(pages);
}

QString answersHeading(const Worksheet &worksheet)
{
    return qtText(worksheet.title) + u"　こたえ"_s;
}

AnswerLine answerLine(const WorksheetProblem &problem)
{
    return {u"式　"_s + qtText(problem.modelExpression), u"答え　"_s + qtText(problem.modelAnswer)};
}

bool paintWorksheet(const Worksheet &worksheet, QPagedPaintDevice *device)
{
    return WorksheetPainter(worksheet, device).paint();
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
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(worksheetPageLayout());
        pdf.setResolution(600);
        pdf.setTitle(qtText(worksheet.title));
        pdf.setCreator(u"bunsho-mondai"_s);
        if (!paintWorksheet(worksheet, &pdf)) {
            file.cancelWriting();
            if (error)
                *error = u"PDF を作れません / cannot make the PDF: %1"_s.arg(path);
            return false;
        }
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
