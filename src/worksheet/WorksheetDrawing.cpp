// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetDrawing.h"

#include "WorksheetLines.h"
#include "foundations/InternalError.h"

#include <algorithm>
#include <array>
#include <utility>

namespace bunsho::paper {

namespace {

// Millimetres on A4, inside the margins (180 × 267); B5 scales them all.
constexpr double ContentWidth = A4Portrait.contentWidth();
constexpr double HeaderRule = 24;
constexpr double HeaderHeight = 27;
constexpr double BodyBottom = 257;
constexpr double FooterTop = 261;
static_assert(FooterTop < A4Portrait.contentHeight(), "the footer on the page");

// A problem's share of the page, from its top: the number, then the prompt
// and under it 式 and 答え, left of the column's edge; the working area on
// the right, ruled in whole squares down to the boxes' end.
constexpr double TextLeft = 11;         // right of the problem's number
constexpr double LabelTop = 3.5;        // 式 and 答え, below their box's top
constexpr double ExpressionBoxLeft = 7; // right of its label's left, past 式
constexpr double AnswerBoxLeft = 12;    // right of its label's left, past 答え
constexpr double BoxGap = 2;            // between 式's box and 答え beside it

// How a share of the page holds a problem, three, four or six a page.
struct ProblemShape
{
    int perPage;
    double columnRight; // the prompt's and the boxes' right
    double expressionTop;
    double answerTop; // the same as expressionTop where the boxes stand side by side
    double boxHeight;
    double answerBoxWidth;
    double workLeft; // the working area at the least this far from the left
    double workTop;

    constexpr bool sideBySide() const { return answerTop == expressionTop; }
    constexpr double boxesBottom() const { return answerTop + boxHeight; }
    constexpr double share() const { return (BodyBottom - HeaderHeight) / perPage; }
};
constexpr ProblemShape ProblemShapes[] = {
    {3, 108, 44, 58, 12, 56, 116, 6},
    {4, 132, 30, 43, 11, 56, 140, 6},
    {6, 144, 25, 25, 11, 32, 148, 5},
};
static_assert(std::size(ProblemShapes) == WorksheetRequest::PerPageChoices.size());
static_assert(std::ranges::all_of(ProblemShapes,
                                  [](const ProblemShape &shape) {
                                      return shape.boxesBottom() + 2 <= shape.share()
                                          && shape.columnRight + 4 <= shape.workLeft;
                                  }),
              "room between two problems, and beside the boxes");
// Three a page: the boxes end with an area of eight squares by eight.
static_assert(ProblemShapes[0].boxesBottom() - ProblemShapes[0].workTop == 8 * WorkSquare
              && ContentWidth - ProblemShapes[0].workLeft == 8 * WorkSquare);

const ProblemShape &shapeOf(int perPage)
{
    for (const ProblemShape &shape : ProblemShapes) {
        if (shape.perPage == perPage)
            return shape;
    }
    throw InternalError("a worksheet of " + std::to_string(perPage) + " problems a page");
}

// An answer line: the number, the expression, then the answer in a second
// column.
constexpr double AnswerColumn = TextLeft + 105;

// A key's column of answers: the number, the expression, the answer.
constexpr double KeyColumnWidth = ContentWidth / KeyColumns;
constexpr double KeyExpressionLeft = 8;
constexpr double KeyAnswerLeft = 53;
constexpr double KeyColumnGap = 2;

// The score box, top right of the first page, clear of the title's line
// and the row of 組, 番, なまえ and the date.
constexpr double ScoreLeft = 146;
constexpr double ScoreHeight = 21;
constexpr double ScoreInset = 2;         // its texts from its sides
constexpr double ScoreWordTop = 1.5;     // 点数
constexpr double ScoreCountRise = 8.5;   // "／ N", its top above the bottom
constexpr double NameRow = 13;           // the row's text top
constexpr double NameRule = NameRow + 6; // and its lines

// The row a pupil writes in: each word of NameRowWords with the line to
// write on, which stands before the word (組, 番, the month and the day)
// or after it (なまえ). The date's lines are short: two digits at most.
struct NamePart
{
    double lineLeft;
    double lineWidth;
    double wordLeft;
};
constexpr double DateLine = 8;
constexpr std::array<NamePart, NameRowWords.size()> NameParts = {{
    {0, 10, 11},
    {17, 10, 28},
    {50, 54, 36},
    {108, DateLine, 117},
    {123, DateLine, 132},
}};
constexpr std::size_t PupilPart = 1; // 番
constexpr double PupilInset = 1;     // a class set's pupil's number on its line

constexpr double TitlePoints = 16;
constexpr double HeadingPoints = 12;
constexpr double TextPoints = 14; // prompts and their listed values
constexpr double LabelPoints = 12;
constexpr double PointsPoints = 10; // a problem's points
constexpr double AnswerPoints = 12;
constexpr double KeyHeadingPoints = 10;
constexpr double KeyPoints = 9;
constexpr double FooterPoints = 9;

constexpr double RuleWidth = 0.3;
constexpr double SquareWidth = 0.15;
constexpr Colour Ink{0, 0, 0};
constexpr Colour SquareColour{0xbb, 0xbb, 0xbb};

class PageDrawer
{
public:
    explicit PageDrawer(const Printout &printout)
        : m_printout(printout)
        , m_scale(scaleOf(printout.request.paper))
        , m_shape(shapeOf(printout.request.perPage))
    {
    }

    PageDrawing draw(const Page &page)
    {
        m_items.clear();
        const Worksheet &worksheet = m_printout.sheets[page.sheet];
        heading(page.heading);
        if (page.kind == PageKind::Problems)
            nameRow(worksheet, page.number == 1);
        footer(page.footer, page.pageNumber);
        switch (page.kind) {
        case PageKind::Problems:
            for (std::size_t k = 0; k < page.count; ++k)
                drawProblem(worksheet, worksheet.problems[page.first + k],
                            HeaderHeight + double(k) * m_shape.share());
            break;
        case PageKind::Answers:
            for (std::size_t k = 0; k < page.count; ++k)
                drawAnswer(worksheet.problems[page.first + k],
                           HeaderHeight + double(k) * (BodyBottom - HeaderHeight) / AnswersPerPage);
            break;
        case PageKind::Key: {
            int row = 0;
            for (std::size_t k = 0; k < page.count; ++k)
                row = drawKeyPupil(m_printout.sheets[page.first + k], row, k + 1 < page.count);
            break;
        }
        }
        return {std::move(m_items)};
    }

private:
    // A4's millimetres and points on this paper.
    double mm(double a4) const { return a4 * m_scale; }
    double pt(double a4) const { return a4 * m_scale; }

    void line(double x1, double y1, double x2, double y2)
    {
        m_items.emplace_back(Rule{mm(x1), mm(y1), mm(x2), mm(y2), RuleWidth, Ink});
    }

    void box(double left, double top, double width, double height)
    {
        m_items.emplace_back(Box{mm(left), mm(top), mm(width), mm(height), RuleWidth, Ink});
    }

    void run(std::u16string text, double points, bool bold, double left, double top, double width,
             Anchor anchor, bool wraps = false, bool flowsAfter = false)
    {
        m_items.emplace_back(TextRun{std::move(text), pt(points), bold, mm(left), mm(top),
                                     mm(width), anchor, wraps, flowsAfter, Ink});
    }

    // One line of text beginning at left, room for it up to left + width.
    void text(std::u16string text, double points, bool bold, double left, double top, double width)
    {
        run(std::move(text), points, bold, left, top, width, Anchor::Left);
    }

    // One line of text ending at left + width.
    void textEnding(std::u16string text, double points, double left, double top, double width)
    {
        run(std::move(text), points, false, left, top, width, Anchor::Right);
    }

    // Text wrapped in its box from top, or after the run before it.
    void wrapped(std::u16string text, double points, double left, double top, double width,
                 bool flowsAfter)
    {
        run(std::move(text), points, false, left, top, width, Anchor::Left, true, flowsAfter);
    }

    void heading(const std::u16string &title)
    {
        text(title, TitlePoints, true, 0, 0, ScoreLeft);
        line(0, HeaderRule, ContentWidth, HeaderRule);
    }

    // The sheet's number (or a key's numbers) on the left of the footer,
    // the page's on the right.
    void footer(const std::u16string &numbers, const std::u16string &pageNumber)
    {
        text(numbers, FooterPoints, false, 0, FooterTop, ContentWidth);
        textEnding(pageNumber, FooterPoints, 0, FooterTop, ContentWidth);
    }

    // 組, 番, なまえ and the date, each with its line, from the left; on the
    // first page the score box.
    void nameRow(const Worksheet &worksheet, bool withScore)
    {
        for (std::size_t k = 0; k < NameParts.size(); ++k) {
            const NamePart &part = NameParts[k];
            // A word's room: up to the next part, the last up to the score box.
            const double next = k + 1 < NameParts.size()
                ? std::min(NameParts[k + 1].lineLeft, NameParts[k + 1].wordLeft)
                : ScoreLeft;
            const double wordRight = part.wordLeft < part.lineLeft ? part.lineLeft : next;
            const auto word = [&] {
                text(std::u16string(NameRowWords[k]), HeadingPoints, false, part.wordLeft, NameRow,
                     wordRight - part.wordLeft);
            };
            if (part.wordLeft < part.lineLeft)
                word();
            line(part.lineLeft, NameRule, part.lineLeft + part.lineWidth, NameRule);
            if (k == PupilPart && worksheet.pupil > 0)
                text(pupilNumber(worksheet), HeadingPoints, false, part.lineLeft + PupilInset,
                     NameRow, part.lineWidth - PupilInset);
            if (part.wordLeft > part.lineLeft)
                word();
        }
        if (withScore) {
            box(ScoreLeft, 0, ContentWidth - ScoreLeft, ScoreHeight);
            const double left = ScoreLeft + ScoreInset;
            const double width = ContentWidth - ScoreInset - left;
            text(std::u16string(ScoreWord), HeadingPoints, false, left, ScoreWordTop, width);
            textEnding(score(worksheet), TitlePoints, left, ScoreHeight - ScoreCountRise, width);
        }
    }

    void drawProblem(const Worksheet &worksheet, const WorksheetProblem &problem, double top)
    {
        const ProblemShape &shape = m_shape;
        const double promptWidth = shape.columnRight - TextLeft;
        text(problemNumber(problem), TextPoints, true, 0, top, TextLeft);
        wrapped(problem.prompt, TextPoints, TextLeft, top, promptWidth, false);
        if (!problem.listedSlots.empty())
            wrapped(listedText(problem), TextPoints, TextLeft, top, promptWidth, true);

        const double expressionBoxLeft = TextLeft + ExpressionBoxLeft;
        const double expressionBoxWidth = shape.sideBySide()
            ? shape.columnRight - expressionBoxLeft - BoxGap - AnswerBoxLeft - shape.answerBoxWidth
                - pointsWidth(worksheet)
            : shape.columnRight - expressionBoxLeft;
        const double answerLeft =
            shape.sideBySide() ? expressionBoxLeft + expressionBoxWidth + BoxGap : TextLeft;
        text(std::u16string(ExpressionWord), LabelPoints, false, TextLeft,
             top + shape.expressionTop + LabelTop, ExpressionBoxLeft);
        box(expressionBoxLeft, top + shape.expressionTop, expressionBoxWidth, shape.boxHeight);
        text(std::u16string(AnswerWord), LabelPoints, false, answerLeft,
             top + shape.answerTop + LabelTop, AnswerBoxLeft);
        box(answerLeft + AnswerBoxLeft, top + shape.answerTop, shape.answerBoxWidth,
            shape.boxHeight);
        if (const auto points = problemPoints(worksheet)) {
            const double left = answerLeft + AnswerBoxLeft + shape.answerBoxWidth;
            textEnding(*points, PointsPoints, left, top + shape.answerTop + LabelTop,
                       shape.columnRight - left);
        }
        workingArea(top);
    }

    // Room for a problem's points right of 答え's box, where boxes stand
    // side by side.
    static double pointsWidth(const Worksheet &worksheet)
    {
        return problemPoints(worksheet) ? 20 : 0;
    }

    // The area at the page's right, under its label: as many whole squares
    // as fit right of workLeft and down to the boxes' end, ruled faintly
    // and framed like the other boxes. The squares keep their size on any
    // paper.
    void workingArea(double top)
    {
        const double right = mm(ContentWidth);
        const double areaTop = mm(top + m_shape.workTop);
        const int across = int((right - mm(m_shape.workLeft)) / WorkSquare);
        const int down = int((mm(m_shape.boxesBottom() - m_shape.workTop)) / WorkSquare);
        const double width = across * WorkSquare;
        const double height = down * WorkSquare;
        const double left = right - width;
        m_items.emplace_back(TextRun{std::u16string(WorkingWord), pt(LabelPoints), false, left,
                                     mm(top), width, Anchor::Left, false, false, Ink});
        // Each line down, then the line across as far from the edge.
        for (int k = 1; k < std::max(across, down); ++k) {
            const double d = k * WorkSquare;
            if (k < across)
                m_items.emplace_back(
                    Rule{left + d, areaTop, left + d, areaTop + height, SquareWidth, SquareColour});
            if (k < down)
                m_items.emplace_back(
                    Rule{left, areaTop + d, left + width, areaTop + d, SquareWidth, SquareColour});
        }
        m_items.emplace_back(Box{left, areaTop, width, height, RuleWidth, Ink});
    }

    void drawAnswer(const WorksheetProblem &problem, double top)
    {
        text(problemNumber(problem), AnswerPoints, true, 0, top, TextLeft);
        text(answerExpression(problem), AnswerPoints, false, TextLeft, top,
             AnswerColumn - TextLeft);
        text(answerAnswer(problem), AnswerPoints, false, AnswerColumn, top,
             ContentWidth - AnswerColumn);
    }

    // A pupil's answers from the key's row: its heading, then its answers
    // down the first column and on down the second, then, before another
    // pupil, a rule. The row after them.
    int drawKeyPupil(const Worksheet &worksheet, int row, bool another)
    {
        const double pitch = (BodyBottom - HeaderHeight) / KeyRowsPerPage;
        const auto rowTop = [&](int at) { return HeaderHeight + at * pitch; };
        text(pupilHeading(worksheet), KeyHeadingPoints, true, 0, rowTop(row), ContentWidth);
        const int rows = keyAnswerRows(worksheet);
        for (std::size_t k = 0; k < worksheet.problems.size(); ++k) {
            const WorksheetProblem &problem = worksheet.problems[k];
            const double left = double(int(k) / rows) * KeyColumnWidth;
            const double top = rowTop(row + 1 + int(k) % rows);
            text(problemNumber(problem), KeyPoints, true, left, top, KeyExpressionLeft);
            text(problem.modelExpression, KeyPoints, false, left + KeyExpressionLeft, top,
                 KeyAnswerLeft - KeyExpressionLeft);
            text(problem.modelAnswer, KeyPoints, false, left + KeyAnswerLeft, top,
                 KeyColumnWidth - KeyAnswerLeft - KeyColumnGap);
        }
        const int next = row + rows + 2;
        if (another) {
            const double y = rowTop(next) - pitch / 2;
            m_items.emplace_back(
                Rule{0, mm(y), mm(ContentWidth), mm(y), SquareWidth, SquareColour});
        }
        return next;
    }

    const Printout &m_printout;
    const double m_scale;
    const ProblemShape &m_shape;
    std::vector<Item> m_items;
};

} // namespace

const Paper &paperOf(PaperSize size)
{
    return size == PaperSize::B5 ? B5Portrait : A4Portrait;
}

double scaleOf(PaperSize size)
{
    return paperOf(size).contentWidth() / A4Portrait.contentWidth();
}

std::vector<PageDrawing> drawing(const Printout &printout)
{
    std::vector<PageDrawing> result;
    PageDrawer drawer(printout);
    for (const Page &page : pages(printout))
        result.push_back(drawer.draw(page));
    return result;
}

std::vector<PageDrawing> drawing(const Worksheet &worksheet)
{
    return drawing(printoutOf(worksheet));
}

} // namespace bunsho::paper
