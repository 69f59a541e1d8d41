// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetDrawing.h"

#include "WorksheetLines.h"

#include <algorithm>
#include <array>
#include <utility>

namespace bunsho::paper {

namespace {

// Millimetres on the page, inside the margins (180 × 267).
constexpr double ContentWidth = A4Portrait.contentWidth();
constexpr double HeaderRule = 24;
constexpr double HeaderHeight = 27;
constexpr double BodyBottom = 257;
constexpr double FooterTop = 261;
constexpr double ProblemHeight = (BodyBottom - HeaderHeight) / ProblemsPerPage; // 76.7
constexpr double AnswerHeight = (BodyBottom - HeaderHeight) / AnswersPerPage;   // 11.5
static_assert(FooterTop < A4Portrait.contentHeight(), "the footer on the page");

// A problem's share of the page, from its top: the number, then the prompt
// and under it 式 and 答え, left of the column's edge; the working area on
// the right, a square ruled in squares of 8 mm, eight by eight.
constexpr double TextLeft = 11; // right of the problem's number
constexpr double ColumnRight = 108;
constexpr double PromptWidth = ColumnRight - TextLeft;
constexpr double ExpressionTop = 44;
constexpr double AnswerTop = 58;
constexpr double BoxHeight = 12;
constexpr double LabelTop = 3.5;        // 式 and 答え, below their box's top
constexpr double ExpressionBoxLeft = 7; // right of TextLeft, past 式
constexpr double AnswerBoxLeft = 12;    // right of TextLeft, past 答え
constexpr double AnswerBoxWidth = 56;
constexpr double WorkLeft = 116;
constexpr double WorkTop = 6;
constexpr double WorkSide = ContentWidth - WorkLeft; // 64
constexpr double WorkSquare = 8;
constexpr int WorkSquares = int(WorkSide / WorkSquare);
static_assert(WorkSquares * WorkSquare == WorkSide, "whole squares");
static_assert(AnswerTop + BoxHeight == WorkTop + WorkSide, "the boxes end with the working area");
static_assert(WorkTop + WorkSide < ProblemHeight - 4, "room between two problems");

// An answer line: the number, the expression, then the answer in a second
// column.
constexpr double AnswerColumn = TextLeft + 105;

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

constexpr double TitlePoints = 16;
constexpr double HeadingPoints = 12;
constexpr double TextPoints = 14; // prompts and their listed values
constexpr double LabelPoints = 12;
constexpr double AnswerPoints = 12;
constexpr double FooterPoints = 9;

constexpr double RuleWidth = 0.3;
constexpr double SquareWidth = 0.15;
constexpr Colour Ink{0, 0, 0};
constexpr Colour SquareColour{0xbb, 0xbb, 0xbb};

class PageDrawer
{
public:
    explicit PageDrawer(const Worksheet &worksheet)
        : m_worksheet(worksheet)
    {
    }

    PageDrawing draw(const Page &page)
    {
        m_items.clear();
        heading(page.heading);
        const bool answers = page.kind == PageKind::Answers;
        if (!answers)
            nameRow(page.number == 1);
        footer(page.pageNumber);
        for (std::size_t k = 0; k < page.count; ++k) {
            const WorksheetProblem &problem = m_worksheet.problems[page.first + k];
            if (answers)
                drawAnswer(problem, HeaderHeight + double(k) * AnswerHeight);
            else
                drawProblem(problem, HeaderHeight + double(k) * ProblemHeight);
        }
        return {std::move(m_items)};
    }

private:
    void line(double x1, double y1, double x2, double y2)
    {
        m_items.emplace_back(Rule{x1, y1, x2, y2, RuleWidth, Ink});
    }

    void box(double left, double top, double width, double height)
    {
        m_items.emplace_back(Box{left, top, width, height, RuleWidth, Ink});
    }

    // One line of text beginning at left, room for it up to left + width.
    void text(std::u16string text, double points, bool bold, double left, double top, double width)
    {
        m_items.emplace_back(TextRun{std::move(text), points, bold, left, top, width, Anchor::Left,
                                     false, false, Ink});
    }

    // One line of text ending at left + width.
    void textEnding(std::u16string text, double points, double left, double top, double width)
    {
        m_items.emplace_back(TextRun{std::move(text), points, false, left, top, width,
                                     Anchor::Right, false, false, Ink});
    }

    // Text wrapped in its box from top, or after the run before it.
    void wrapped(std::u16string text, double points, double left, double top, double width,
                 bool flowsAfter)
    {
        m_items.emplace_back(TextRun{std::move(text), points, false, left, top, width, Anchor::Left,
                                     true, flowsAfter, Ink});
    }

    void heading(const std::u16string &title)
    {
        text(title, TitlePoints, true, 0, 0, ScoreLeft);
        line(0, HeaderRule, ContentWidth, HeaderRule);
    }

    // The sheet's number on the left of the footer, the page's on the right.
    void footer(const std::u16string &pageNumber)
    {
        text(paper::footer(m_worksheet), FooterPoints, false, 0, FooterTop, ContentWidth);
        textEnding(pageNumber, FooterPoints, 0, FooterTop, ContentWidth);
    }

    // 組, 番, なまえ and the date, each with its line, from the left; on the
    // first page the score box.
    void nameRow(bool withScore)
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
            if (part.wordLeft > part.lineLeft)
                word();
        }
        if (withScore) {
            box(ScoreLeft, 0, ContentWidth - ScoreLeft, ScoreHeight);
            const double left = ScoreLeft + ScoreInset;
            const double width = ContentWidth - ScoreInset - left;
            text(std::u16string(ScoreWord), HeadingPoints, false, left, ScoreWordTop, width);
            textEnding(score(m_worksheet), TitlePoints, left, ScoreHeight - ScoreCountRise, width);
        }
    }

    void drawProblem(const WorksheetProblem &problem, double top)
    {
        text(problemNumber(problem), TextPoints, true, 0, top, TextLeft);
        wrapped(problem.prompt, TextPoints, TextLeft, top, PromptWidth, false);
        if (!problem.listedSlots.empty())
            wrapped(listedText(problem), TextPoints, TextLeft, top, PromptWidth, true);

        text(std::u16string(ExpressionWord), LabelPoints, false, TextLeft,
             top + ExpressionTop + LabelTop, ExpressionBoxLeft);
        box(TextLeft + ExpressionBoxLeft, top + ExpressionTop,
            ColumnRight - TextLeft - ExpressionBoxLeft, BoxHeight);
        text(std::u16string(AnswerWord), LabelPoints, false, TextLeft, top + AnswerTop + LabelTop,
             AnswerBoxLeft);
        box(TextLeft + AnswerBoxLeft, top + AnswerTop, AnswerBoxWidth, BoxHeight);

        text(std::u16string(WorkingWord), LabelPoints, false, WorkLeft, top, WorkSide);
        workingArea(WorkLeft, top + WorkTop);
    }

    // A square ruled faintly in squares, framed like the other boxes.
    void workingArea(double left, double top)
    {
        for (int k = 1; k < WorkSquares; ++k) {
            const double d = k * WorkSquare;
            m_items.emplace_back(
                Rule{left + d, top, left + d, top + WorkSide, SquareWidth, SquareColour});
            m_items.emplace_back(
                Rule{left, top + d, left + WorkSide, top + d, SquareWidth, SquareColour});
        }
        box(left, top, WorkSide, WorkSide);
    }

    void drawAnswer(const WorksheetProblem &problem, double top)
    {
        text(problemNumber(problem), AnswerPoints, true, 0, top, TextLeft);
        text(answerExpression(problem), AnswerPoints, false, TextLeft, top,
             AnswerColumn - TextLeft);
        text(answerAnswer(problem), AnswerPoints, false, AnswerColumn, top,
             ContentWidth - AnswerColumn);
    }

    const Worksheet &m_worksheet;
    std::vector<Item> m_items;
};

} // namespace

std::vector<PageDrawing> drawing(const Worksheet &worksheet)
{
    std::vector<PageDrawing> result;
    PageDrawer drawer(worksheet);
    for (const Page &page : pages(worksheet))
        result.push_back(drawer.draw(page));
    return result;
}

} // namespace bunsho::paper
