// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout of the table of contents (Form20): a button, a name and the
// tally since the start for each set, one line each from the top, then
// "終了" and "ホームページへようこそ", and beside "終了", under the tallies,
// "プリント(P)…". With the three sets the window is 5625 × 3195 twips;
// every further set adds a line of 600 twips. That button, its context
// menu and Ctrl+P ask for a worksheet.

#include "ControlRow.h"
#include "KeyedWords.h"
#include "SheetLayout.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bunsho {

// One set as the table lists it.
struct ContentsLine
{
    int setNumber;
    std::u16string_view name; // "小4文章問題①"
    ContentsEntry entry;
};

struct ContentsLayout
{
    struct SetRows
    {
        int setNumber;
        ControlRow button;
        ControlRow label;
        ControlRow tally; // its text is the drill's tally of the set (drill/Tally.h)
        // What the button does, for assistive technology: "小4文章問題1をひらきます".
        std::u16string buttonDescription;
    };

    // An item of the window's context menu.
    struct MenuItem
    {
        std::u16string_view objectName;
        KeyedWords words; // "プリント…" and P
    };

    // A button that does what a menu's item does, by the item's words and
    // key: its row's caption is the words alone, shown with the key as
    // withAccessKey() puts it ("プリント(&P)…" on the desktop, "プリント(P)…"
    // on a page).
    struct KeyedButton
    {
        ControlRow row;
        KeyedWords words;
        // For assistive technology: its name ("プリント") and what it does.
        std::u16string_view accessibleName;
        std::u16string_view accessibleDescription;
    };

    std::u16string_view objectName;
    std::u16string_view caption;
    int clientWidth; // twips
    int clientHeight;
    Rgb background;
    FontStyle windowFont;
    std::vector<SetRows> sets; // in the order of the lines
    ControlRow quit;
    ControlRow homePage;
    MenuItem printWorksheet;
    // The context menu's item on the window itself, where a teacher sees
    // it; last in the tab order.
    KeyedButton printButton;
};

ContentsLayout contentsLayout(std::span<const ContentsLine> lines);

} // namespace bunsho
