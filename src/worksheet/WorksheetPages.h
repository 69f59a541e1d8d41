// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A worksheet's pages and the words on them, as every front-end's paper
// has them: its problems three a page, each problem page under the title
// with 組, 番, なまえ and the date, the first also with the score box 点数
// "／ N"; then, if asked, the answers twenty a page under "<title>　こたえ",
// each "(N)", "式　…" and "答え　…" with the model texts exactly. Problem
// pages are numbered among themselves ("1/3"), answer pages on their own
// ("こたえ 1/1"); every footer carries the sheet's number ("番号 12345"),
// so that the same sheet can be printed again.

#include "Worksheet.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bunsho::paper {

inline constexpr int ProblemsPerPage = 3;
inline constexpr int AnswersPerPage = 20;

// The paper's own words.
inline constexpr std::u16string_view ScoreWord = u"点数";
inline constexpr std::u16string_view ExpressionWord = u"式";
inline constexpr std::u16string_view AnswerWord = u"答え";
inline constexpr std::u16string_view WorkingWord = u"けいさん";
// The row a pupil writes in, in its order: 組, 番, なまえ, then the date.
inline constexpr std::array<std::u16string_view, 5> NameRowWords = {u"組", u"番", u"なまえ", u"月",
                                                                    u"日"};

enum class PageKind {
    Problems,
    Answers,
};

struct Page
{
    PageKind kind;
    int number; // among the pages of its kind, from 1
    int pages;  // of its kind
    std::u16string heading;
    std::u16string pageNumber; // "1/3", "こたえ 1/1"
    std::size_t first;         // its first problem's index
    std::size_t count;         // and how many it holds
};

int problemPageCount(const Worksheet &worksheet);
// None where the worksheet was asked without answers.
int answerPageCount(const Worksheet &worksheet);

// The problem pages, then the answer pages if asked for.
std::vector<Page> pages(const Worksheet &worksheet);

std::u16string footer(const Worksheet &worksheet);             // "番号 12345"
std::u16string pageNumber(int page, int pages);                // "1/3"
std::u16string answerPageNumber(int page, int pages);          // "こたえ 1/1"
std::u16string score(const Worksheet &worksheet);              // "／ 20"
std::u16string answersHeading(const Worksheet &worksheet);     // "小4文章問題①　こたえ"
std::u16string problemNumber(const WorksheetProblem &problem); // "(1)"
std::u16string answerExpression(const WorksheetProblem &problem); // "式　…"
std::u16string answerAnswer(const WorksheetProblem &problem);     // "答え　…"
// The print's own title, its document's name: the title and the sheet's
// number, "小4文章問題①③ 1234", under which a PDF of it is offered.
std::u16string printTitle(const Worksheet &worksheet);

} // namespace bunsho::paper
