// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tally.h"

#include "foundations/Numbers.h"

namespace bunsho {

namespace {

// Counts graded problems by set and words the counts for the pupil; count() closes each ten in the
// stored SetTally, and praiseText() reads that closed figure.
constexpr int Ten = 10;

} // namespace

void Tally::count(int setNumber, bool right)
{
    SetTally &tally = m_sets[setNumber];
    ++tally.graded;
    if (right) {
        ++tally.right;
        ++tally.rightSinceTen;
    }
    // Runs after the increments so that the tenth problem falls in its own ten: 8 right at graded
    // 10 stores 8 and restarts from 0.
    if (tally.graded % Ten == 0) {
        tally.rightOfLastTen = tally.rightSinceTen;
        tally.rightSinceTen = 0;
    }
}

SetTally Tally::of(int setNumber) const
{
    const auto found = m_sets.find(setNumber);
    return found == m_sets.end() ? SetTally{} : found->second;
}

std::u16string tallyText(const SetTally &tally)
{
    return u"きょう " + wholeText(tally.graded) + u"もん中 " + wholeText(tally.right) + u"もん ○";
}

std::u16string praiseText(const SetTally &tally)
{
    // 0 % 10 is 0 too, so an empty tally needs its own test.
    if (tally.graded == 0 || tally.graded % Ten != 0)
        return {};
    const std::u16string done = wholeText(tally.graded) + u"もん できたね！ ";
    if (tally.rightOfLastTen == Ten)
        return done + u"ぜんぶ ○！";
    if (tally.rightOfLastTen >= 7)
        return done + u"よく できました。";
    return done + u"つぎも がんばろう。";
}

} // namespace bunsho
