// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetPaper.h"

#include "kit/Appearance.h"
#include "kit/CoreText.h"
#include "layout/ControlRow.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetDrawing.h"
#include "worksheet/WorksheetLines.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

QColor qtColour(paper::Colour colour)
{
    return {colour.red, colour.green, colour.blue};
}

// Draws the core's drawing of each page (worksheet/WorksheetDrawing.h),
// millimetres as the device's dots; only the face's setting of the texts
// is its own.
class WorksheetPainter
{
public:
    WorksheetPainter(const Printout &printout, QPagedPaintDevice *device)
        : m_printout(printout)
        , m_device(device)
        , m_dotsPerMm(device->logicalDpiY() / 25.4)
    {
    }

    bool paint()
    {
        if (!m_painter.begin(m_device))
            return false;
        for (const paper::PageDrawing &page : paper::drawing(m_printout)) {
            newPage();
            for (const paper::Item &item : page.items)
                std::visit([this](const auto &drawn) { draw(drawn); }, item);
        }
        return m_painter.end();
    }

private:
    qreal mm(qreal millimetres) const { return millimetres * m_dotsPerMm; }
    QPointF at(qreal x, qreal y) const { return {mm(x), mm(y)}; }

    void draw(const paper::Rule &rule)
    {
        m_painter.setPen(QPen(qtColour(rule.colour), mm(rule.width)));
        m_painter.drawLine(at(rule.x1, rule.y1), at(rule.x2, rule.y2));
    }

    void draw(const paper::Box &box)
    {
        m_painter.setPen(QPen(qtColour(box.colour), mm(box.lineWidth)));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(QRectF(at(box.left, box.top), QSizeF(mm(box.width), mm(box.height))));
    }

    void draw(const paper::TextRun &run)
    {
        m_painter.setFont(drillFont(FontStyle{run.points, run.bold}));
        m_painter.setPen(qtColour(run.colour));
        const QString text = qtText(run.text);
        const qreal top = run.flowsAfter ? m_flowEnd : run.top;
        if (run.wraps) {
            m_flowEnd = top + wrapped(run.left, top, run.width, text);
        } else if (run.anchor == paper::Anchor::Right) {
            const QFontMetricsF metrics(m_painter.font(), m_device);
            line(run.left + run.width - metrics.horizontalAdvance(text) / m_dotsPerMm, top, text);
        } else {
            line(run.left, top, text);
        }
    }

    // One line of text with its top left at (x, y).
    void line(qreal x, qreal y, const QString &text)
    {
        const QFontMetricsF metrics(m_painter.font(), m_device);
        m_painter.drawText(at(x, y) + QPointF(0, metrics.ascent()), text);
    }

    // Text wrapped to width from (x, y), no line ending where the core keeps
    // two characters together; the height it took, in mm.
    qreal wrapped(qreal x, qreal y, qreal width, const QString &text)
    {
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
            height += metrics.lineSpacing() * paper::WrappedLineSpacing;
        }
        layout.endLayout();
        layout.draw(&m_painter, at(x, y));
        return height / m_dotsPerMm;
    }

    // A page after the one before, if any.
    void newPage()
    {
        if (m_pagesBegun++ > 0)
            m_device->newPage();
    }

    const Printout &m_printout;
    QPagedPaintDevice *m_device;
    const qreal m_dotsPerMm;
    int m_pagesBegun = 0;
    qreal m_flowEnd = 0; // where the last wrapping run ended, in mm
    QPainter m_painter;
};

} // namespace

QPageLayout worksheetPageLayout(PaperSize size)
{
    const paper::Paper &paper = paper::paperOf(size);
    const qreal margin = paper.margin;
    return QPageLayout(QPageSize(QSizeF(paper.width, paper.height), QPageSize::Millimeter),
                       QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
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

bool paintWorksheet(const Printout &printout, QPagedPaintDevice *device)
{
    return WorksheetPainter(printout, device).paint();
}

bool writeWorksheetPdf(const Printout &printout, QIODevice *device)
{
    QPdfWriter pdf(device);
    pdf.setPageLayout(worksheetPageLayout(printout.request.paper));
    pdf.setResolution(600);
    pdf.setTitle(qtText(paper::printTitle(printout)));
    pdf.setCreator(u"bunsho-mondai"_s);
    return paintWorksheet(printout, &pdf);
}

QByteArray worksheetPdf(const Printout &printout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writeWorksheetPdf(printout, &buffer))
        return {};
    return buffer.data();
}

bool writeWorksheetPdf(const Printout &printout, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) {
            *error = u"%1 に書き込めません / cannot write %1: %2"_s.arg(path, file.errorString());
        }
        return false;
    }
    if (!writeWorksheetPdf(printout, &file)) {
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
