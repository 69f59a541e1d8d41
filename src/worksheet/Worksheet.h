// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A worksheet to print: problems of one set, each a Pose of that set's
// sheet from one seeded sequence, as paper shows them. A value reads best
// inside the sentence, so each shown slot's value stands in its
// placeholder in the prompt; a shown slot that the prompt does not name is
// listed under it, as the sheet lists it. The answers are the sheet's model
// texts, character for character.

#include <cstdint>
#include <string>
#include <vector>

namespace bunsho {

class RandomSource;
struct ProblemSet;

struct WorksheetRequest
{
    static constexpr int MinProblems = 1;
    static constexpr int MaxProblems = 40;
    static constexpr int DefaultProblems = 10;
    static constexpr std::uint32_t MaxSeed = 2147483647;

    int setNumber = 1;
    int problems = DefaultProblems;
    std::uint32_t seed = 0;
    bool answers = true;
};

struct WorksheetProblem
{
    int number = 0;                          // (1), (2), …
    std::u16string prompt;                   // with the shown slots' values in place
    std::vector<std::u16string> listedSlots; // "（エ）　5": shown, but not named in the prompt
    std::u16string modelExpression;
    std::u16string modelAnswer;
};

struct Worksheet
{
    WorksheetRequest request;
    std::u16string title; // the set's name, "小4文章問題①"
    std::vector<WorksheetProblem> problems;
};

// Problems that come out alike in kind and values are posed again, up to
// this many times each; a set with fewer distinct problems than asked for
// repeats some.
inline constexpr int WorksheetRedraws = 100;

// The worksheet of request.seed, from the set's bank (request.setNumber is
// the caller's).
Worksheet composeWorksheet(const ProblemSet &set, const WorksheetRequest &request);
// The same from the draws of random (which a test scripts); request.seed is
// only printed.
Worksheet composeWorksheet(const ProblemSet &set, const WorksheetRequest &request,
                           RandomSource &random);

// A seed from the clock, 0 to MaxSeed.
std::uint32_t newWorksheetSeed();

} // namespace bunsho
