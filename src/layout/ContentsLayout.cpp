// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContentsLayout.h"

#include "foundations/Numbers.h"

namespace bunsho {

namespace {

constexpr Rgb Grey = 0xFF808080;
constexpr Rgb PaleGreen = 0xFFC0FFC0;
constexpr Rgb Green = 0xFF00FF00;
constexpr Rgb LightGrey = 0xFFE0E0E0;

// The sets' tallies stand right of their names.
constexpr int TallyLeft = 3120;
constexpr int TallyWidth = 2400;
constexpr int ClientWidth = TallyLeft + TallyWidth + 105;
constexpr int FirstLineTop = 120;
constexpr int LinePitch = 600;
// Below the three sets' lines: "終了", "ホームページへようこそ", the bottom edge.
constexpr int QuitTop = 2040;
constexpr int HomePageTop = 2640;
// "プリント(P)…" on the line of "終了", as wide and high, under the tallies
// and centred on them (to a whole pixel of 15 twips at 96 dpi): space that
// nothing else takes, inside the window's size.
constexpr int PrintWidth = 1935;
constexpr int PrintLeft = TallyLeft + (TallyWidth - PrintWidth) / 2 / 15 * 15;
static_assert(PrintLeft + PrintWidth <= ClientWidth);
constexpr int ClientHeight = 3195;
constexpr int ListedSets = 3;

// The way to a worksheet, in the menu and on the button alike.
constexpr KeyedWords PrintWords{u"プリント…", u'P'};

} // namespace

ContentsLayout contentsLayout(std::span<const ContentsLine> lines)
{
    const int shift = (int(lines.size()) - ListedSets) * LinePitch;
    ContentsLayout layout{
        .objectName = u"Form20",
        .caption = u"目次",
        .clientWidth = ClientWidth,
        .clientHeight = ClientHeight + shift,
        .background = Grey,
        .windowFont = {9, true},
        .sets = {},
        .quit = {u"Command11",
                 ControlKind::Button,
                 u"終了",
                 {720, QuitTop + shift, 1935, 495},
                 {12, true},
                 PaleGreen,
                 NoColour,
                 Plain},
        .homePage = {u"Command4",
                     ControlKind::Button,
                     u"ホームページへようこそ",
                     {240, HomePageTop + shift, 2775, 495},
                     {9, true},
                     Green,
                     NoColour,
                     Plain},
        .printWorksheet = {u"printWorksheet", PrintWords},
        .printButton = {{u"printButton",
                         ControlKind::Button,
                         PrintWords.words,
                         {PrintLeft, QuitTop + shift, PrintWidth, 495},
                         {12, true},
                         PaleGreen,
                         NoColour,
                         Plain},
                        PrintWords,
                        u"プリント",
                        u"問題セットと問題の数をえらんで、プリントを印刷します"},
    };
    int top = FirstLineTop;
    int tab = 1;
    for (const ContentsLine &line : lines) {
        const ContentsEntry &entry = line.entry;
        layout.sets.push_back({line.setNumber,
                               {entry.buttonName,
                                ControlKind::Button,
                                entry.buttonCaption,
                                {240, top, 615, 495},
                                {12, true},
                                PaleGreen,
                                NoColour,
                                Plain,
                                tab++},
                               {entry.labelName,
                                ControlKind::Label,
                                line.name,
                                {1080, top, 1935, 495},
                                {entry.labelPoints, true},
                                LightGrey,
                                NoColour,
                                SingleBorder | Centred},
                               {entry.tallyName,
                                ControlKind::Label,
                                u"",
                                {TallyLeft, top, TallyWidth, 495},
                                {9, true},
                                Grey,
                                NoColour,
                                Centred},
                               u"小4文章問題" + wholeText(line.setNumber) + u"をひらきます"});
        top += LinePitch;
    }
    layout.quit.tab = tab++;
    layout.homePage.tab = tab++;
    layout.printButton.row.tab = tab;
    return layout;
}

} // namespace bunsho
