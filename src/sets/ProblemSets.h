// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one list of the problem sets. Each set is described here once: its
// number and name, its sheet window's caption, its bank and its sheet's
// layout (which holds its keypad). Everything that needs to know the sets
// asks this list: the table of contents and the moves between windows,
// the sheet window, worksheets, the print dialog and the command line.
//
// A set is added with one entry in ProblemSets.cpp, a bank file
// (banks/ProblemSet<N>.cpp) and a layout file (layout/Sheet<N>Layout.cpp).

#include "drill/Keypad.h"

#include <span>
#include <string_view>
#include <vector>

namespace bunsho {

class ProblemBank;
struct ContentsLayout;
struct KeyRow;
struct NarrowSheetLayout;
struct SheetLayout;

struct ProblemSet
{
    int number;               // 1, 2, 3: as the pupil and the command line name it
    std::u16string_view name; // "小4文章問題①": on the table of contents and on paper
    std::u16string_view windowCaption; // "文章問題1": the sheet window's caption
    const ProblemBank &(*bank)();
    const SheetLayout &(*layout)();

    // The sheet arranged for a phone held upright (layout/NarrowLayout.h),
    // from its table and its bank's prompts; the desktop never asks for it.
    NarrowSheetLayout narrowLayout() const;

    std::span<const KeyRow> keys() const;
    // What the keypad's keys do, without where they stand: what a keyboard
    // writes into the set's boxes follows them (drill/KeyboardText.h).
    std::vector<Key> keypadKeys() const;
};

// Every set, in the order of their numbers.
std::span<const ProblemSet> problemSets();

// The set of that number; none for a number outside the list.
const ProblemSet *findProblemSet(int number);

// The table of contents of the listed sets, a line each.
ContentsLayout contentsLayout();
// The same, arranged for a phone held upright.
ContentsLayout narrowContentsLayout();

} // namespace bunsho
