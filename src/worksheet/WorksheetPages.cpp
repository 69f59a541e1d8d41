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
    return pagesFor(worksheet.problems.size(), worksheet.request.perPage);
}

int answerPageCount(const Worksheet &worksheet)
{
    return worksheet.request.answers ? pagesFor(worksheet.problems.size(), AnswersPerPage) : 0;
}

int keyAnswerRows(const Worksheet &worksheet)
{
    return pagesFor(worksheet.problems.size(), KeyColumns);
}

int keyPupilsPerPage(const WorksheetRequest &request)
{
    const int rows = pagesFor(std::size_t(request.problems), KeyColumns) + 2;
    return std::max(1, KeyRowsPerPage / rows);
}

int keyPageCount(const Printout &printout)
{
    if (!printout.isClassSet() || !printout.request.answers)
        return 0;
    return pagesFor(printout.sheets.size(), keyPupilsPerPage(printout.request));
}

std::vector<Page> pages(const Printout &printout)
{
    std::vector<Page> result;
    const auto add = [&](PageKind kind, std::size_t sheet, std::size_t items, int perPage,
                         int pageCount) {
        for (int number = 1; number <= pageCount; ++number) {
            const std::size_t first = std::size_t(number - 1) * std::size_t(perPage);
            const Worksheet &worksheet = printout.sheets[sheet];
            Page page{kind,
                      number,
                      pageCount,
                      worksheet.title,
                      pageNumber(number, pageCount),
                      footer(worksheet),
                      sheet,
                      first,
                      std::min(std::size_t(perPage), items - first)};
            if (kind != PageKind::Problems) {
                page.heading = answersHeading(worksheet);
                page.pageNumber = answerPageNumber(number, pageCount);
            }
            if (kind == PageKind::Key) {
                page.footer = keyFooter(printout);
                page.sheet = first;
            }
            result.push_back(std::move(page));
        }
    };
    for (std::size_t sheet = 0; sheet < printout.sheets.size(); ++sheet) {
        const Worksheet &worksheet = printout.sheets[sheet];
        add(PageKind::Problems, sheet, worksheet.problems.size(), worksheet.request.perPage,
            problemPageCount(worksheet));
        if (!printout.isClassSet())
            add(PageKind::Answers, sheet, worksheet.problems.size(), AnswersPerPage,
                answerPageCount(worksheet));
    }
    if (const int keyPages = keyPageCount(printout); keyPages > 0)
        add(PageKind::Key, 0, printout.sheets.size(), keyPupilsPerPage(printout.request), keyPages);
    return result;
}

Printout printoutOf(const Worksheet &worksheet)
{
    return {worksheet.request, {worksheet}};
}

std::vector<Page> pages(const Worksheet &worksheet)
{
    return pages(printoutOf(worksheet));
}

std::u16string footer(const Worksheet &worksheet)
{
    return u"番号 " + whole(worksheet.request.seed);
}

namespace {

// The printout's sheet numbers: "12345", a class set's "12345〜12379".
std::u16string sheetNumbers(const Printout &printout)
{
    const std::uint32_t first = printout.request.seed;
    const std::uint32_t last = first + std::uint32_t(printout.sheets.size()) - 1;
    return whole(first) + (last > first ? u"〜" + whole(last) : u"");
}

} // namespace

std::u16string keyFooter(const Printout &printout)
{
    return u"番号 " + sheetNumbers(printout);
}

std::u16string pageNumber(int page, int pages)
{
    return whole(unsigned(page)) + u"/" + whole(unsigned(pages));
}

std::u16string answerPageNumber(int page, int pages)
{
    return u"こたえ " + pageNumber(page, pages);
}

namespace {

// Out of 100 where each problem's points come out whole.
bool outOfHundred(const Worksheet &worksheet)
{
    const std::size_t count = worksheet.problems.size();
    return count > 0 && 100 % count == 0;
}

} // namespace

std::u16string score(const Worksheet &worksheet)
{
    return u"／ " + whole(outOfHundred(worksheet) ? 100 : worksheet.problems.size());
}

std::optional<std::u16string> problemPoints(const Worksheet &worksheet)
{
    if (!outOfHundred(worksheet))
        return std::nullopt;
    return u"1もん " + whole(100 / worksheet.problems.size()) + u"点";
}

std::u16string pupilNumber(const Worksheet &worksheet)
{
    return worksheet.pupil > 0 ? whole(unsigned(worksheet.pupil)) : std::u16string();
}

std::u16string pupilHeading(const Worksheet &worksheet)
{
    return pupilNumber(worksheet) + u"番　" + footer(worksheet);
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

std::u16string printTitle(const Printout &printout)
{
    return printout.sheets.front().title + u" " + sheetNumbers(printout);
}

std::u16string printTitle(const Worksheet &worksheet)
{
    return printTitle(printoutOf(worksheet));
}

} // namespace bunsho::paper
