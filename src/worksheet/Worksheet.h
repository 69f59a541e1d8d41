// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A worksheet to print: problems of one or more sets, each a Pose of its
// set's sheet from one seeded sequence, as paper shows them. The kinds of
// problem (a set's problem types 1 to 10) come in turn: each kind of the
// chosen sets once, in a shuffled order, before any kind comes again, and
// never one kind twice in a row. A value reads best inside the sentence, so
// each shown slot's value stands in its placeholder in the prompt; a shown
// slot that the prompt does not name is listed under it, as the sheet lists
// it. The answers are the sheet's model texts, character for character.
// A problem whose numbers a teacher would not set (a remainder of 0,
// 「1人で分けました」), which the sheet on screen may show, a worksheet
// poses again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bunsho {

class RandomSource;

// The paper a worksheet is printed on: A4, or JIS B5 as many Japanese
// classrooms use.
enum class PaperSize { A4, B5 };

struct WorksheetRequest
{
    static constexpr int MinProblems = 1;
    static constexpr int MaxProblems = 40;
    static constexpr int DefaultProblems = 10;
    // The sheet's number (番号), which the dialog, the command line and
    // the page take in this range (WorksheetForm.h).
    static constexpr std::uint32_t MinSeed = 0;
    static constexpr std::uint32_t MaxSeed = 2147483647;
    // A new number is at most this, five digits to read out or write down.
    static constexpr std::uint32_t MaxNewSeed = 99999;
    // A class set: a worksheet for each of so many pupils.
    static constexpr int MinPupils = 1;
    static constexpr int MaxPupils = 45;
    // Problems a page.
    static constexpr std::array<int, 3> PerPageChoices = {3, 4, 6};
    static constexpr int DefaultPerPage = 3;

    // The sets the problems come from, in the order of the list of sets,
    // each once; the caller sees that they are listed.
    std::vector<int> setNumbers{1};
    int problems = DefaultProblems;
    std::uint32_t seed = 0;
    bool answers = true;
    // Pupils 1 to N have the sheets of seed, seed + 1, …, seed + N − 1.
    int pupils = 1;
    PaperSize paper = PaperSize::A4;
    int perPage = DefaultPerPage;
};

// A kind of problem: one problem type of one set.
struct WorksheetKind
{
    static constexpr int FirstType = 1;
    static constexpr int LastType = 10;
    static constexpr int TypesPerSet = LastType - FirstType + 1;

    int setNumber = 0;
    int problemType = 0; // 1 to 10

    friend bool operator==(const WorksheetKind &, const WorksheetKind &) = default;
};

struct WorksheetProblem
{
    int number = 0;                          // (1), (2), …
    WorksheetKind kind;                      // its set and problem type
    std::u16string prompt;                   // with the shown slots' values in place
    std::vector<std::u16string> listedSlots; // "（エ）　5": shown, but not named in the prompt
    std::u16string modelExpression;
    std::u16string modelAnswer;
};

struct Worksheet
{
    // As asked, its seed the sheet's own.
    WorksheetRequest request;
    // The set's name, "小4文章問題①"; for several sets the names' common
    // beginning and then what tells each apart, "小4文章問題①③".
    std::u16string title;
    std::vector<WorksheetProblem> problems;
    // The pupil's number (番) it is printed for in a class set; 0 alone.
    int pupil = 0;
};

// What one request prints: a worksheet, or a class set of them, pupil k's
// (from 1) the worksheet of seed + k − 1, exactly as it is alone but for
// k in its 番 box.
struct Printout
{
    WorksheetRequest request;
    std::vector<Worksheet> sheets;

    bool isClassSet() const { return request.pupils > 1; }
};

// A problem that comes out alike in kind and values to an earlier one, or
// whose numbers a teacher would not set (its row's ValueRule: no 0円 of
// change, no remainder of 0 where it あまる, no divisor of 1; see
// drill/ValueRule.h), is posed again, up to this many times (with the same
// kind); after the last the problem stays as it came. A set with fewer
// distinct problems than asked for repeats some.
inline constexpr int WorksheetRedraws = 100;

// The kinds of the given sets in turn, drawn from random: rounds in which
// each (set, type) comes once, a round drawn whole when it begins, so that
// the first kinds of a long sheet are those of a short one. No kind comes
// twice in a row, across the end of a round neither; with several sets no
// set comes twice in a row.
class KindTurn
{
public:
    KindTurn(std::vector<int> setNumbers, RandomSource &random);

    WorksheetKind next();

private:
    void drawRound();

    std::vector<int> m_sets;
    RandomSource &m_random;
    std::vector<WorksheetKind> m_round;
    std::size_t m_next = 0;
    std::optional<WorksheetKind> m_last;
};

// The worksheet of request.seed, from the banks of request.setNumbers
// (which are the caller's to check: a set that is not listed, or none, is
// an InternalError).
Worksheet composeWorksheet(const WorksheetRequest &request);
// The same from the draws of random (which a test scripts); request.seed is
// only printed.
Worksheet composeWorksheet(const WorksheetRequest &request, RandomSource &random);

// The worksheet of each pupil of the request (one where request.pupils is
// 1), whose seeds the caller has checked to run no further than MaxSeed.
Printout composePrintout(const WorksheetRequest &request);

// The title of a worksheet of these sets.
std::u16string worksheetTitle(const std::vector<int> &setNumbers);

// A seed from the clock, 0 to MaxNewSeed.
std::uint32_t newWorksheetSeed();

} // namespace bunsho
