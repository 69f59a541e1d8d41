// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows' second arrangement, for a narrow screen held upright (a
// phone, at most 500 CSS pixels wide and taller than wide): the same
// controls in the same roles, with the same objectNames, captions,
// colours and tab places, placed and sized anew in one column from the
// top. A sheet reads its tally, its prompt, the values' slots and the
// model's place, then 式 and 答え, the hint, the keypad under the boxes,
// the buttons in a row and メモ; 目次 has each set's line, then 終了 and
// プリント(P)… in a row and ホームページへようこそ. Every key and button is at
// least 44 × 44 CSS pixels and every text at least 16 pixels (12 points)
// at the narrowest width, 360 pixels, from which the page scales the
// arrangement up to the screen's width.
//
// One rule for every sheet: the arrangement comes from the roles and, for
// the keys, from the groups the wide table puts them in, so a new set's
// table needs no second table of its own. The desktop never uses it; what
// a sheet shows of its state (SheetView.h) is the same in both.

#include "ContentsLayout.h"
#include "SheetLayout.h"

#include <span>
#include <string_view>
#include <vector>

namespace bunsho {

// The arrangement's width in twips: 360 CSS pixels.
inline constexpr int NarrowWidth = 5400;
// The least side of a key or a button, and of a pupil's box: 44 pixels.
inline constexpr int NarrowLeastTarget = 660;
// The least size of a text: 16 pixels.
inline constexpr double NarrowLeastPoints = 12;

struct NarrowSheetLayout
{
    int clientWidth; // twips
    int clientHeight;
    FontStyle windowFont;
    // The wide table's rows in its order, each with its new place and font
    // (and the hint wrapping on its two lines).
    std::vector<SheetControl> controls;
    std::vector<KeyRow> keys; // in the window's coordinates, as the wide table's
};

// The sheet's arrangement from its wide table; promptCaptions are the
// bank's captions of Prompt1 to Prompt10, which the prompts' place is
// made high enough for.
NarrowSheetLayout narrowSheetLayout(const SheetLayout &wide,
                                    std::span<const std::u16string_view> promptCaptions);

// 目次's arrangement from its wide table, for any number of sets.
ContentsLayout narrowContentsLayout(const ContentsLayout &wide);

} // namespace bunsho
