// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetPages.h"

#include <algorithm>

namespace bunsho::paper {

namespace {

// A whole number in ASCII digits, as the paper prints its counts and 番号.
std::u16string whole(unsigned long long n)
{
    const std::string digits = std::to_string(n);
    return {digits.begin(), digits.end()};
}

int pagesFor(std::size_t items, int perPage)
{
    return int((items + std::size_t(perPage) - 1) / std::size_t(perPage));
}

} // namespace

int problemPageCount(const Worksheet &worksheet)
{
    return pagesFor(worksheet.problems.size(), ProblemsPerPage);
}

int answerPageCount(const Worksheet &worksheet)
{
    return worksheet.request.answers ? pagesFor(worksheet.problems.size(), AnswersPerPage) : 0;
}

std::vector<Page> pages(const Worksheet &worksheet)
{
    std::vector<Page> result;
    const std::size_t count = worksheet.problems.size();
    const auto add = [&](PageKind kind, int perPage, int pageCount) {
        for (int number = 1; number <= pageCount; ++number) {
            const std::size_t first = std::size_t(number - 1) * std::size_t(perPage);
            const bool answers = kind == PageKind::Answers;
            result.push_back(
                {kind, number, pageCount, answers ? answersHeading(worksheet) : worksheet.title,
                 answers ? answerPageNumber(number, pageCount) : pageNumber(number, pageCount),
                 first, std::min(std::size_t(perPage), count - first)});
        }
    };
    add(PageKind::Problems, ProblemsPerPage, problemPageCount(worksheet));
    add(PageKind::Answers, AnswersPerPage, answerPageCount(worksheet));
    return result;
}

std::u16string footer(const Worksheet &worksheet)
{
    return u"番号 " + whole(worksheet.request.seed);
}

std::u16string pageNumber(int page, int pages)
{
    return whole(unsigned(page)) + u"/" + whole(unsigned(pages));
}

std::u16string answerPageNumber(int page, int pages)
{
    return u"こたえ " + pageNumber(page, pages);
}

std::u16string score(const Worksheet &worksheet)
{
    return u"／ " + whole(worksheet.problems.size());
}

std::u16string answersHeading(const Worksheet &worksheet)
{
    return worksheet.title + u"　こたえ";
}

std::u16string problemNumber(const WorksheetProblem &problem)
{
    return u"(" + whole(unsigned(problem.number)) + u")";
}

std::u16string answerExpression(const WorksheetProblem &problem)
{
    return std::u16string(ExpressionWord) + u"　" + problem.modelExpression;
}

std::u16string answerAnswer(const WorksheetProblem &problem)
{
    return std::u16string(AnswerWord) + u"　" + problem.modelAnswer;
}

std::u16string printTitle(const Worksheet &worksheet)
{
    return worksheet.title + u" " + whole(worksheet.request.seed);
}

} // namespace bunsho::paper
