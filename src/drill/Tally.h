// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How far a pupil has come since the drill started: for each set, how many
// problems were graded and how many of them got ○ for both the expression
// and the answer. A problem counts at its first Grade; grading it again
// counts nothing. The tally lives as long as the program (or the page) and
// is written nowhere: no file, no storage, nothing sent.
//
//   SheetState::grade() ──count()──► Tally ──text()──► each sheet's line,
//                                                       目次's line of the set

#include <map>
#include <string>

namespace bunsho {

struct SetTally
{
    int graded = 0;
    int right = 0; // of them, ○○
    // Of the problems since the last whole ten (graded % 10 of them).
    int rightSinceTen = 0;
    // Of the last whole ten, once there is one: what the praise speaks of.
    int rightOfLastTen = 0;
};

class Tally
{
public:
    // A problem of the set graded for the first time; right: ○○.
    void count(int setNumber, bool right);

    // None graded yet: zeros.
    SetTally of(int setNumber) const;

private:
    std::map<int, SetTally> m_sets;
};

// The line a sheet and 目次 show: "きょう 7もん中 5もん ○".
std::u16string tallyText(const SetTally &tally);

// A word of praise for a whole ten of graded problems, fitting how many of
// the last ten got ○○: "10もん できたね！ ぜんぶ ○！"; none where the
// count is not a whole ten (or is none).
std::u16string praiseText(const SetTally &tally);

} // namespace bunsho
