// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A worksheet's paper as every front-end draws it: the sheet of paper and
// its margins, and for each page (in the order of pages()) what is drawn
// where, in the order it is drawn: rules, boxes and runs of text, in
// millimetres from the top left of the content box, the page inside its
// margins. A front-end draws the list and decides nothing of its own but
// how a face sets a run's characters: where a wrapping run's lines break
// (never where keptTogether() forbids it) and so how tall it comes out.
//
// A problem page: the title over a rule, the row of 組, 番 (a class set's
// pupil's number on its line), なまえ and the date with the lines to write
// on, on the first page the score box 点数 "／ N", the footer "番号 12345"
// and "1/3"; then its problems, each its number and prompt (14 pt on A4)
// with the listed values under it, the boxes 式 and 答え (side by side at
// six a page) and, where the score is out of 100, its points; beside them
// けいさん, an area ruled faintly in whole squares of 8 mm. An answer page:
// the title, the footer and twenty answer lines. A key page: the title,
// the footer and its pupils' answers, each pupil under its heading, in two
// columns. B5 is A4 made smaller, but for the squares, which keep 8 mm and
// are fewer.

#include "Worksheet.h"
#include "WorksheetPages.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace bunsho::paper {

// The sheet of paper: A4 portrait with margins of 15 mm all round, or JIS
// B5 portrait with 13 mm.
struct Paper
{
    double width;
    double height;
    double margin; // on every side
    constexpr double contentWidth() const { return width - 2 * margin; }
    constexpr double contentHeight() const { return height - 2 * margin; }
};
inline constexpr Paper A4Portrait{210, 297, 15};
inline constexpr Paper B5Portrait{182, 257, 13};

const Paper &paperOf(PaperSize size);
// What B5 is of A4: its content's width over A4's.
double scaleOf(PaperSize size);

// The side of a working area's squares, on every paper.
inline constexpr double WorkSquare = 8;

// A wrapping run's lines stand this many times the face's own line
// spacing apart.
inline constexpr double WrappedLineSpacing = 1.2;

struct Colour
{
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Colour &, const Colour &) = default;
};

// A straight line from (x1, y1) to (x2, y2), width its thickness,
// centred on the line.
struct Rule
{
    double x1;
    double y1;
    double x2;
    double y2;
    double width;
    Colour colour;
};

// A rectangle's outline, never filled; the line, lineWidth thick, is
// centred on the rectangle's edges.
struct Box
{
    double left;
    double top;
    double width;
    double height;
    double lineWidth;
    Colour colour;
};

enum class Anchor {
    Left,  // the text begins at the box's left
    Right, // the text ends at the box's right (left + width)
};

// A run of text in its box: its first line's top at top (the top of the
// face's line, the ascent above the baseline), set in points.
struct TextRun
{
    std::u16string text;
    double points;
    bool bold;
    double left;
    double top;
    double width;
    Anchor anchor;
    // Wraps within width, its lines WrappedLineSpacing apart; otherwise one
    // line, which the box is room enough for.
    bool wraps;
    // Begins where the run before it (a wrapping run of the same box) ended,
    // rather than at top, which is then the box's own.
    bool flowsAfter;
    Colour colour;
};

using Item = std::variant<Rule, Box, TextRun>;

struct PageDrawing
{
    std::vector<Item> items; // in the order they are drawn
};

// The printout's pages as pages(printout) has them, each drawn.
std::vector<PageDrawing> drawing(const Printout &printout);
// A worksheet's alone.
std::vector<PageDrawing> drawing(const Worksheet &worksheet);

} // namespace bunsho::paper
