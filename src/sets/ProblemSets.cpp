// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemSets.h"

#include "drill/ProblemBank.h"
#include "layout/ContentsLayout.h"
#include "layout/NarrowLayout.h"
#include "layout/SheetLayout.h"

#include <algorithm>
#include <array>
#include <vector>

namespace bunsho {

// Each set's bank (banks/ProblemSet<N>.cpp) and sheet layout
// (layout/Sheet<N>Layout.cpp).
const ProblemBank &problemSet1();
const ProblemBank &problemSet2();
const ProblemBank &problemSet3();
const SheetLayout &sheet1Layout();
const SheetLayout &sheet2Layout();
const SheetLayout &sheet3Layout();

namespace {

constexpr ProblemSet sets[] = {
    {1, u"小4文章問題①", u"文章問題1", problemSet1, sheet1Layout},
    {2, u"小4文章問題②", u"文章問題2", problemSet2, sheet2Layout},
    {3, u"小4文章問題③", u"文章問題3", problemSet3, sheet3Layout},
};

static_assert(std::ranges::is_sorted(sets, {}, &ProblemSet::number),
              "the sets are listed in the order of their numbers");

} // namespace

NarrowSheetLayout ProblemSet::narrowLayout() const
{
    std::array<std::u16string_view, PromptCount> captions;
    for (int k = 0; k < PromptCount; ++k)
        captions[k] = bank().promptCaption(Prompt(k));
    return narrowSheetLayout(layout(), captions);
}

std::span<const KeyRow> ProblemSet::keys() const
{
    return layout().keys;
}

std::vector<Key> ProblemSet::keypadKeys() const
{
    std::vector<Key> keypad;
    keypad.reserve(keys().size());
    for (const KeyRow &row : keys())
        keypad.push_back(row.key);
    return keypad;
}

std::span<const ProblemSet> problemSets()
{
    return sets;
}

const ProblemSet *findProblemSet(int number)
{
    const auto found = std::ranges::find(sets, number, &ProblemSet::number);
    return found == std::end(sets) ? nullptr : found;
}

ContentsLayout contentsLayout()
{
    std::vector<ContentsLine> lines;
    for (const ProblemSet &set : sets)
        lines.push_back({set.number, set.name, set.layout().contents});
    return contentsLayout(lines);
}

ContentsLayout narrowContentsLayout()
{
    return narrowContentsLayout(contentsLayout());
}

} // namespace bunsho
