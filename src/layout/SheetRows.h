// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the sheets' layout tables share: their colours, fonts and key sizes,
// and the shape of a prompt's row. Only the tables include it.

#include "SheetLayout.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace bunsho {

using K = ControlKind;
using R = SheetRole;
inline constexpr KeyAction Insert = KeyAction::Insert;
inline constexpr KeyAction Clear = KeyAction::Clear;

inline constexpr Rgb SheetBackground = 0xFFC0FFFF;
inline constexpr Rgb Cyan = SheetBackground;
inline constexpr Rgb White = 0xFFFFFFFF;
inline constexpr Rgb Red = 0xFFFF0000;
inline constexpr Rgb PaleGreen = 0xFFC0FFC0;
inline constexpr Rgb Pink = 0xFFFFC0C0;

inline constexpr FontStyle WindowFont{9, true};
inline constexpr FontStyle Regular9{9, false};
inline constexpr FontStyle Slot{14.25, true};

// The controls that stand alike on every sheet: their rows are shared.
// clang-format off
inline constexpr SheetControl FocusTrackerRow{R::FocusTracker, {u"Label1", K::Label, u"Label1", {7200, 120, 1095, 255}, Regular9, Cyan, Cyan, Plain}};
inline constexpr SheetControl ProblemTypeRow{R::ProblemType, {u"Label6", K::Label, u"Label6", {6240, 0, 735, 255}, Regular9, Cyan, Cyan, Plain}};
inline constexpr SheetControl SlotCaptionURow{R::SlotCaptionU, {u"Label8", K::Label, u"（ウ）", {3360, 2160, 615, 285}, Slot, Cyan, NoColour, AutoSize}};
inline constexpr SheetControl SlotCaptionERow{R::SlotCaptionE, {u"Label10", K::Label, u"(エ）", {3360, 2880, 540, 285}, Slot, Cyan, NoColour, AutoSize}};
inline constexpr SheetControl ExpressionRow{R::Expression, {u"Text1", K::TextBox, u"", {120, 3720, 5895, 615}, FontStyle{15.75, true}, White, NoColour, Centred, 1}};
inline constexpr SheetControl QuitRow{R::QuitButton, {u"Command32", K::Button, u"終了", {7800, 6600, 1215, 615}, Regular9, Red, NoColour, Plain, 38}};
// The tally and its praise, on the strip above every sheet's prompts.
inline constexpr SheetControl TallyRow{R::Tally, {u"LabelTally", K::Label, u"", {120, 120, 2700, 300}, Regular9, Cyan, NoColour, Plain}};
inline constexpr SheetControl PraiseRow{R::Praise, {u"LabelPraise", K::Label, u"", {2880, 120, 3300, 300}, Regular9, Cyan, NoColour, Plain}};
// clang-format on

// Keys: single keys, "クリア" and the word keys "あまる", "あまり", "できて".
inline constexpr int S = 495;
inline constexpr int ClearWidth = 1095;
inline constexpr int WordWidth = 855;
inline constexpr int WordHeight = 375;
inline constexpr Rgb GreenKey = 0xFF00FF00;  // digits, operators, "." and "クリア"
inline constexpr Rgb PinkKey = 0xFFFF8080;   // brackets, units, "本", "台", "□", "枚"
inline constexpr Rgb YellowKey = 0xFFFFFF00; // the word keys
inline constexpr FontStyle KeyFont{11.25, true};
inline constexpr FontStyle PointKeyFont{20.25, true};
inline constexpr FontStyle ClearKeyFont{9, false};
inline constexpr FontStyle WordKeyFont = WindowFont;

// The keypad of sheets 2 and 3: the digits and operators, the units, "本"
// and the words of a division with a remainder. Sheet 3 adds three keys.
// clang-format off
inline constexpr KeyRow WordKeypad[] = {
    {u"Command1", {u"1", Insert}, {6960, 1080, S, S}, GreenKey, KeyFont, 4},
    {u"Command2", {u"2", Insert}, {7440, 1080, S, S}, GreenKey, KeyFont, 5},
    {u"Command3", {u"3", Insert}, {7920, 1080, S, S}, GreenKey, KeyFont, 6},
    {u"Command4", {u"4", Insert}, {6960, 1560, S, S}, GreenKey, KeyFont, 7},
    {u"Command5", {u"5", Insert}, {7440, 1560, S, S}, GreenKey, KeyFont, 8},
    {u"Command6", {u"6", Insert}, {7920, 1560, S, S}, GreenKey, KeyFont, 9},
    {u"Command7", {u"7", Insert}, {6960, 2040, S, S}, GreenKey, KeyFont, 10},
    {u"Command8", {u"8", Insert}, {7440, 2040, S, S}, GreenKey, KeyFont, 11},
    {u"Command9", {u"9", Insert}, {7920, 2040, S, S}, GreenKey, KeyFont, 12},
    {u"Command10", {u"0", Insert}, {7440, 2520, S, S}, GreenKey, KeyFont, 13},
    {u"Command11", {u"＋", Insert}, {8520, 1080, S, S}, GreenKey, KeyFont, 14},
    {u"Command12", {u"－", Insert}, {8520, 1560, S, S}, GreenKey, KeyFont, 15},
    {u"Command13", {u"×", Insert}, {8520, 2040, S, S}, GreenKey, KeyFont, 16},
    {u"Command14", {u"÷", Insert}, {8520, 2520, S, S}, GreenKey, KeyFont, 17},
    {u"Command15", {u"＝", Insert}, {7920, 2520, S, S}, GreenKey, KeyFont, 18},
    {u"Command16", {u"クリア", Clear}, {7920, 5880, ClearWidth, S}, GreenKey, ClearKeyFont, 19},
    {u"Command17", {u"円", Insert}, {8040, 3720, S, S}, PinkKey, KeyFont, 22},
    {u"Command18", {u"個", Insert}, {8520, 3720, S, S}, PinkKey, KeyFont, 23},
    {u"Command19", {u"ｃ㎡", Insert}, {8520, 3240, S, S}, PinkKey, KeyFont, 24},
    {u"Command20", {u"ｃｍ", Insert}, {8040, 3240, S, S}, PinkKey, KeyFont, 25},
    {u"Command21", {u"ｋｇ", Insert}, {7560, 3720, S, S}, PinkKey, KeyFont, 26},
    {u"Command22", {u"ｋｍ", Insert}, {7080, 3720, S, S}, PinkKey, KeyFont, 27},
    {u"Command23", {u"(", Insert}, {7080, 3240, S, S}, PinkKey, KeyFont, 28},
    {u"Command24", {u")", Insert}, {7560, 3240, S, S}, PinkKey, KeyFont, 29},
    {u"Command25", {u".", Insert}, {6960, 2520, S, S}, GreenKey, PointKeyFont, 30},
    {u"Command26", {u"本", Insert}, {7080, 4200, S, S}, PinkKey, WordKeyFont, 41},
    {u"Command27", {u"あまる", Insert}, {7080, 4800, WordWidth, WordHeight}, YellowKey, WordKeyFont, 42},
    {u"Command28", {u"あまり", Insert}, {7920, 4800, WordWidth, WordHeight}, YellowKey, WordKeyFont, 43},
    {u"Command33", {u"できて", Insert}, {7080, 5160, WordWidth, WordHeight}, YellowKey, WordKeyFont, 44},
};
// clang-format on

// Two key tables as one, the first one's keys first.
template<std::size_t N, std::size_t M>
constexpr std::array<KeyRow, N + M> joined(const KeyRow (&first)[N], const KeyRow (&second)[M])
{
    std::array<KeyRow, N + M> keys{};
    std::ranges::copy(first, keys.begin());
    std::ranges::copy(second, keys.begin() + N);
    return keys;
}

// Prompts: all #FFC0C0, 14.25 bold, wrapping; their captions are the bank's.
constexpr SheetControl prompt(SheetRole role, std::u16string_view name, TwipsRect place,
                              unsigned look)
{
    return {role, {name, K::Label, {}, place, Slot, Pink, NoColour, look}};
}

} // namespace bunsho
