// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Worksheet.h"

#include "drill/ProblemBank.h"
#include "drill/SheetState.h"
#include "drill/ValueRule.h"
#include "foundations/InternalError.h"
#include "foundations/RandomSource.h"
#include "foundations/Utf16.h"
#include "sets/ProblemSets.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace bunsho {

namespace {

// How a prompt names a slot.
constexpr std::u16string_view placeholders[SlotCount] = {u"（ア）", u"（イ）", u"（ウ）",
                                                         u"（エ）"};

// Every placeholder in text replaced by value.
void fillIn(std::u16string &text, std::u16string_view placeholder, std::u16string_view value)
{
    for (auto at = text.find(placeholder); at != std::u16string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

WorksheetProblem problemOnSheet(const SheetState &sheet)
{
    WorksheetProblem problem;
    for (int k = 0; k < PromptCount; ++k) {
        if (sheet.promptVisible(Prompt(k)))
            problem.prompt = sheet.bank().promptCaption(Prompt(k));
    }
    for (Box slot : {Box::A, Box::I, Box::U, Box::E}) {
        if (!sheet.slotVisible(slot))
            continue;
        const std::u16string_view placeholder = placeholders[index(slot)];
        if (problem.prompt.find(placeholder) != std::u16string::npos)
            fillIn(problem.prompt, placeholder, sheet.boxText(slot));
        else
            problem.listedSlots.push_back(std::u16string(placeholder) + u"\u3000"
                                          + sheet.boxText(slot));
    }
    problem.modelExpression = sheet.modelExpression();
    problem.modelAnswer = sheet.modelAnswer();
    return problem;
}

// Alike in kind and values: the same prompt and values, the same model.
std::u16string likeness(const WorksheetProblem &problem)
{
    std::u16string text = problem.prompt;
    text += u'\n';
    for (std::size_t k = 0; k < problem.listedSlots.size(); ++k) {
        if (k > 0)
            text += u'\n';
        text += problem.listedSlots[k];
    }
    text += u'\n' + problem.modelExpression + u'\n' + problem.modelAnswer;
    return text;
}

// One of 0 to count - 1, each as likely. (randomWhole's two ends are half
// as likely as the values between them, which would favour the first and
// the last place of a shuffle.)
std::size_t uniformIndex(RandomSource &random, std::size_t count)
{
    const auto drawn = std::size_t(random.nextReal() * double(count));
    return std::min(drawn, count - 1);
}

const ProblemSet &listedSet(int number)
{
    const ProblemSet *set = findProblemSet(number);
    if (!set)
        throw InternalError("a worksheet of a set that is not listed: " + std::to_string(number));
    return *set;
}

} // namespace

KindTurn::KindTurn(std::vector<int> setNumbers, RandomSource &random)
    : m_sets(std::move(setNumbers))
    , m_random(random)
{
    if (m_sets.empty())
        throw InternalError("a worksheet of no set");
    for (auto set = m_sets.begin(); set != m_sets.end(); ++set) {
        if (std::find(m_sets.begin(), set, *set) != set)
            throw InternalError("a set twice on a worksheet: " + std::to_string(*set));
    }
}

WorksheetKind KindTurn::next()
{
    if (m_next == m_round.size())
        drawRound();
    m_last = m_round[m_next++];
    return *m_last;
}

// Place by place, each kind drawn from those left whose set differs from
// the one before and leaves the rest a way to keep alternating sets: with
// c kinds of a set left out of t, no set may hold more than half of t
// rounded up, and the set just placed, which cannot come next, no more than
// half rounded down. A round of one set only keeps its first kind from
// being the last kind of the round before.
void KindTurn::drawRound()
{
    std::vector<WorksheetKind> left;
    for (int set : m_sets) {
        for (int type = WorksheetKind::FirstType; type <= WorksheetKind::LastType; ++type)
            left.push_back({set, type});
    }
    std::vector<int> counts(m_sets.size(), WorksheetKind::TypesPerSet);
    const auto place = [this](int set) {
        return std::size_t(std::ranges::find(m_sets, set) - m_sets.begin());
    };
    const auto keepsAlternating = [&](std::size_t taken) {
        const int total = int(left.size()) - 1;
        for (std::size_t k = 0; k < counts.size(); ++k) {
            const int count = counts[k] - (k == taken ? 1 : 0);
            if (k == taken ? 2 * count > total : 2 * count > total + 1)
                return false;
        }
        return true;
    };

    m_round.clear();
    m_next = 0;
    std::optional<WorksheetKind> last = m_last;
    std::vector<std::size_t> candidates;
    while (!left.empty()) {
        candidates.clear();
        if (m_sets.size() > 1) {
            for (std::size_t k = 0; k < left.size(); ++k) {
                const bool otherSet = !last || left[k].setNumber != last->setNumber;
                if (otherSet && keepsAlternating(place(left[k].setNumber)))
                    candidates.push_back(k);
            }
        }
        if (candidates.empty()) {
            for (std::size_t k = 0; k < left.size(); ++k) {
                if (!last || left[k] != *last)
                    candidates.push_back(k);
            }
        }
        const std::size_t chosen = candidates[uniformIndex(m_random, candidates.size())];
        last = left[chosen];
        m_round.push_back(*last);
        --counts[place(last->setNumber)];
        left.erase(left.begin() + std::ptrdiff_t(chosen));
    }
}

std::u16string worksheetTitle(const std::vector<int> &setNumbers)
{
    if (setNumbers.empty())
        return {};
    const std::u16string_view first = listedSet(setNumbers.front()).name;
    if (setNumbers.size() == 1)
        return std::u16string(first);
    // The names' common beginning, not splitting a surrogate pair.
    std::size_t common = first.size();
    for (int number : setNumbers) {
        const std::u16string_view name = listedSet(number).name;
        const auto [a, b] = std::ranges::mismatch(first.substr(0, common), name);
        common = std::size_t(a - first.begin());
    }
    if (common > 0 && isHighSurrogate(first[common - 1]))
        --common;
    std::u16string title(first.substr(0, common));
    for (int number : setNumbers)
        title += listedSet(number).name.substr(common);
    return title;
}

Worksheet composeWorksheet(const WorksheetRequest &request)
{
    SeededRandomSource random(request.seed);
    return composeWorksheet(request, random);
}

Worksheet composeWorksheet(const WorksheetRequest &request, RandomSource &random)
{
    Worksheet worksheet;
    worksheet.request = request;
    worksheet.title = worksheetTitle(request.setNumbers);

    // One sheet a set, all on the one source.
    std::vector<std::pair<int, std::unique_ptr<SheetState>>> sheets;
    for (int number : request.setNumbers)
        sheets.emplace_back(number, std::make_unique<SheetState>(listedSet(number).bank(), random));
    const auto sheetOf = [&sheets](int number) -> SheetState & {
        return *std::ranges::find(sheets, number, &decltype(sheets)::value_type::first)->second;
    };

    KindTurn turn(request.setNumbers, random);
    std::unordered_set<std::u16string> posed;
    for (int number = 1; number <= request.problems; ++number) {
        const WorksheetKind kind = turn.next();
        SheetState &sheet = sheetOf(kind.setNumber);
        WorksheetProblem problem;
        for (int attempt = 0; attempt <= WorksheetRedraws; ++attempt) {
            sheet.pose(kind.problemType);
            problem = problemOnSheet(sheet);
            if (keepsValueRule(sheet) && !posed.contains(likeness(problem)))
                break;
        }
        posed.insert(likeness(problem));
        problem.number = number;
        problem.kind = kind;
        worksheet.problems.push_back(std::move(problem));
    }
    return worksheet;
}

Printout composePrintout(const WorksheetRequest &request)
{
    if (request.pupils < WorksheetRequest::MinPupils
        || std::uint64_t(request.seed) + std::uint64_t(request.pupils - 1)
            > WorksheetRequest::MaxSeed)
        throw InternalError("a class set past the last sheet number");
    Printout printout{request, {}};
    for (int pupil = 1; pupil <= request.pupils; ++pupil) {
        WorksheetRequest own = request;
        own.seed = request.seed + std::uint32_t(pupil - 1);
        Worksheet sheet = composeWorksheet(own);
        sheet.pupil = printout.isClassSet() ? pupil : 0;
        printout.sheets.push_back(std::move(sheet));
    }
    return printout;
}

std::uint32_t newWorksheetSeed()
{
    ClockRandomSource clock;
    const auto seed = std::uint32_t(clock.nextReal() * (double(WorksheetRequest::MaxNewSeed) + 1));
    return std::min(seed, WorksheetRequest::MaxNewSeed);
}

} // namespace bunsho
