// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A printout's pages and the words on them, as every front-end's paper
// has them. A worksheet: its problems three, four or six a page, each
// problem page under the title with 組, 番, なまえ and the date, the first
// also with the score box 点数 "／ N" (out of 100 where N divides it, each
// problem then showing its points, "1もん 10点"); then, if asked, the
// answers twenty a page under "<title>　こたえ", each "(N)", "式　…" and
// "答え　…" with the model texts exactly. Problem pages are numbered among
// themselves ("1/3"), answer pages on their own ("こたえ 1/1"); every
// footer carries the sheet's number ("番号 12345"), so that the same sheet
// can be printed again.
//
// A class set: each pupil's worksheet in turn, its problem pages as alone
// with the pupil's number in 番; then, if asked, one key for the class
// instead of each sheet's answer pages: for each pupil, "1番　番号 12345"
// and that sheet's answers in order, as many pupils a page as fit whole,
// its footer "番号 12345〜12379".

#include "Worksheet.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bunsho::paper {

inline constexpr int AnswersPerPage = 20;
// The key's page in rows: a pupil takes a row for its heading, a row for
// each two answers (two columns) and one to part it from the next.
inline constexpr int KeyRowsPerPage = 48;
inline constexpr int KeyColumns = 2;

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
    Key, // a class set's answers
};

struct Page
{
    PageKind kind;
    int number; // among the pages of its kind and sheet, from 1
    int pages;  // of its kind and sheet
    std::u16string heading;
    std::u16string pageNumber; // "1/3", "こたえ 1/1"
    std::u16string footer;     // "番号 12345", "番号 12345〜12379"
    std::size_t sheet;         // its worksheet's index; a key page's first pupil's
    std::size_t first;         // its first problem's index; a key page's first pupil's
    std::size_t count;         // and how many it holds
};

int problemPageCount(const Worksheet &worksheet);
// None where the worksheet was asked without answers.
int answerPageCount(const Worksheet &worksheet);
// A class set's pupils on a page of its key, and its pages of key (none
// without answers).
int keyPupilsPerPage(const WorksheetRequest &request);
int keyPageCount(const Printout &printout);
// The rows of one pupil's answers in the key.
int keyAnswerRows(const Worksheet &worksheet);

// Each sheet's problem pages and, alone, its answer pages if asked for;
// then a class set's key if asked for.
std::vector<Page> pages(const Printout &printout);
// A worksheet's own: as the printout of it alone.
std::vector<Page> pages(const Worksheet &worksheet);
Printout printoutOf(const Worksheet &worksheet);

std::u16string footer(const Worksheet &worksheet);    // "番号 12345"
std::u16string keyFooter(const Printout &printout);   // "番号 12345〜12379"
std::u16string pageNumber(int page, int pages);       // "1/3"
std::u16string answerPageNumber(int page, int pages); // "こたえ 1/1"
std::u16string score(const Worksheet &worksheet);     // "／ 20", "／ 100"
// A problem's points where the score is out of 100: "1もん 10点".
std::optional<std::u16string> problemPoints(const Worksheet &worksheet);
std::u16string answersHeading(const Worksheet &worksheet);     // "小4文章問題①　こたえ"
std::u16string pupilNumber(const Worksheet &worksheet);        // "12" in 番; none alone
std::u16string pupilHeading(const Worksheet &worksheet);       // "12番　番号 12356"
std::u16string problemNumber(const WorksheetProblem &problem); // "(1)"
std::u16string answerExpression(const WorksheetProblem &problem); // "式　…"
std::u16string answerAnswer(const WorksheetProblem &problem);     // "答え　…"
// The print's own title, its document's name: the title and the sheet's
// number, "小4文章問題①③ 1234" (a class set's numbers, "小4文章問題①
// 12345〜12379"), under which a PDF of it is offered.
std::u16string printTitle(const Printout &printout);
std::u16string printTitle(const Worksheet &worksheet);

} // namespace bunsho::paper
