// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet of set 1 (Form1): its controls, its keypad and its line on the
// table of contents. The sets' list (sets/ProblemSets.cpp) names it by its
// function.

#include "SheetRows.h"

namespace bunsho {

namespace {

// One row a control, as wide as the row needs.
// clang-format off
constexpr SheetControl controls[] = {
    FocusTrackerRow,
    ProblemTypeRow,
    {R::Scratch, {u"Text3", K::TextBox, u"", {7920, 600, 975, 615}, Regular9, Cyan, NoColour, Borderless, 3}},
    prompt(R::Prompt1, u"Label2", {840, 480, 5145, 1140}, GrowDown | WordWrap),
    prompt(R::Prompt2, u"Label5", {840, 480, 5295, 1095}, WordWrap),
    prompt(R::Prompt3, u"Label7", {840, 840, 5295, 615}, WordWrap),
    prompt(R::Prompt4, u"Label9", {2160, 600, 2655, 975}, WordWrap),
    prompt(R::Prompt5, u"Label11", {600, 600, 5535, 855}, WordWrap),
    prompt(R::Prompt6, u"Label12", {960, 600, 5175, 735}, WordWrap),
    prompt(R::Prompt7, u"Label13", {960, 480, 5055, 1095}, WordWrap),
    prompt(R::Prompt8, u"Label14", {1200, 480, 4695, 1095}, WordWrap),
    prompt(R::Prompt9, u"Label15", {1200, 480, 5055, 1095}, WordWrap),
    prompt(R::Prompt10, u"Label16", {840, 720, 5295, 855}, WordWrap),
    {R::SlotCaptionA, {u"Label3", K::Label, u"（ア）", {1560, 2160, 600, 285}, Slot, Cyan, NoColour, AutoSize}},
    {R::SlotCaptionI, {u"Label4", K::Label, u"（イ）", {1560, 2880, 570, 285}, Slot, Cyan, NoColour, AutoSize}},
    SlotCaptionURow,
    SlotCaptionERow,
    {R::SlotA, {u"Text4", K::TextBox, u"Text4", {2280, 2040, 975, 495}, Slot, White, NoColour, Centred, 20}},
    {R::SlotI, {u"Text5", K::TextBox, u"Text5", {2280, 2640, 975, 495}, Slot, White, NoColour, Centred, 21}},
    {R::SlotU, {u"Text6", K::TextBox, u"Text6", {4080, 2040, 975, 495}, Slot, White, NoColour, Centred, 32}},
    {R::SlotE, {u"Text7", K::TextBox, u"Text7", {4080, 2640, 975, 495}, Slot, White, NoColour, Centred, 33}},
    {R::ExpressionCaption, {u"Label17", K::Label, u"式", {120, 3240, 495, 375}, FontStyle{18, true}, Cyan, NoColour, Plain}},
    ExpressionRow,
    {R::ExpressionMark, {u"Label19", K::Label, u"○", {6120, 3480, 555, 555}, FontStyle{24, true}, PaleGreen, Red, AutoSize | SingleBorder}},
    {R::AnswerCaption, {u"Label18", K::Label, u"答え", {120, 4440, 855, 375}, FontStyle{18, true}, Cyan, NoColour, Plain}},
    {R::Answer, {u"Text2", K::TextBox, u"", {1440, 4440, 3495, 615}, FontStyle{15.75, true}, White, NoColour, Centred, 2}},
    {R::AnswerMark, {u"Label20", K::Label, u"○", {5040, 4440, 555, 555}, FontStyle{24, true}, PaleGreen, Red, AutoSize | SingleBorder}},
    {R::Hint, {u"Label22", K::Label, u"", {120, 5070, 6540, 300}, WindowFont, Cyan, NoColour, Plain}},
    {R::ModelCaption, {u"Label21", K::Label, u"解答", {720, 5520, 735, 495}, Slot, Red, White, Plain}},
    {R::ModelExpression, {u"Text8", K::TextBox, u"Text8", {1680, 5400, 4095, 420}, FontStyle{12, true}, PaleGreen, NoColour, Centred, 35}},
    {R::ModelAnswer, {u"Text9", K::TextBox, u"Text9", {1680, 5880, 4095, 375}, FontStyle{12, true}, PaleGreen, NoColour, Centred, 36}},
    {R::PoseButton, {u"Command29", K::Button, u"出題", {600, 6600, 1215, 615}, Regular9, White, NoColour, Plain, 31}},
    {R::GradeButton, {u"Command30", K::Button, u"採点", {1920, 6600, 1095, 615}, Regular9, White, NoColour, Plain, 34}},
    {R::ShowModelButton, {u"Command31", K::Button, u"答え合わせ", {3120, 6600, 1215, 615}, Regular9, White, NoColour, Plain, 37}},
    QuitRow,
    TallyRow,
    PraiseRow,
    {R::Keypad, {u"Frame1", K::Frame, u"入力", {6840, 1440, 2295, 4215}, Regular9, PaleGreen, NoColour, Plain}},
};

constexpr KeyRow keys[] = {
    {u"Command1", {u"1", Insert}, {6960, 1800, S, S}, GreenKey, KeyFont, 4},
    {u"Command2", {u"2", Insert}, {7440, 1800, S, S}, GreenKey, KeyFont, 5},
    {u"Command3", {u"3", Insert}, {7920, 1800, S, S}, GreenKey, KeyFont, 6},
    {u"Command4", {u"4", Insert}, {6960, 2280, S, S}, GreenKey, KeyFont, 7},
    {u"Command5", {u"5", Insert}, {7440, 2280, S, S}, GreenKey, KeyFont, 8},
    {u"Command6", {u"6", Insert}, {7920, 2280, S, S}, GreenKey, KeyFont, 9},
    {u"Command7", {u"7", Insert}, {6960, 2760, S, S}, GreenKey, KeyFont, 10},
    {u"Command8", {u"8", Insert}, {7440, 2760, S, S}, GreenKey, KeyFont, 11},
    {u"Command9", {u"9", Insert}, {7920, 2760, S, S}, GreenKey, KeyFont, 12},
    {u"Command10", {u"0", Insert}, {7440, 3240, S, S}, GreenKey, KeyFont, 13},
    {u"Command11", {u"＋", Insert}, {8520, 1800, S, S}, GreenKey, KeyFont, 14},
    {u"Command12", {u"－", Insert}, {8520, 2280, S, S}, GreenKey, KeyFont, 15},
    {u"Command13", {u"×", Insert}, {8520, 2760, S, S}, GreenKey, KeyFont, 16},
    {u"Command14", {u"÷", Insert}, {8520, 3240, S, S}, GreenKey, KeyFont, 17},
    {u"Command15", {u"＝", Insert}, {7920, 3240, S, S}, GreenKey, KeyFont, 18},
    {u"Command16", {u"クリア", Clear}, {7200, 3840, ClearWidth, S}, GreenKey, ClearKeyFont, 19},
    {u"Command17", {u"円", Insert}, {7920, 4920, S, S}, PinkKey, KeyFont, 22},
    {u"Command18", {u"個", Insert}, {8400, 4920, S, S}, PinkKey, KeyFont, 23},
    {u"Command19", {u"ｃ㎡", Insert}, {8400, 4440, S, S}, PinkKey, KeyFont, 24},
    {u"Command20", {u"ｃｍ", Insert}, {7920, 4440, S, S}, PinkKey, KeyFont, 25},
    {u"Command21", {u"ｋｇ", Insert}, {7440, 4920, S, S}, PinkKey, KeyFont, 26},
    {u"Command22", {u"ｋｍ", Insert}, {6960, 4920, S, S}, PinkKey, KeyFont, 27},
    {u"Command23", {u"(", Insert}, {6960, 4440, S, S}, PinkKey, KeyFont, 28},
    {u"Command24", {u")", Insert}, {7440, 4440, S, S}, PinkKey, KeyFont, 29},
    {u"Command25", {u".", Insert}, {6960, 3240, S, S}, GreenKey, PointKeyFont, 30},
};
// clang-format on

static_assert(bindsEveryRole(controls, /*workFields=*/false));

} // namespace

const SheetLayout &sheet1Layout()
{
    static constexpr SheetLayout layout{
        .objectName = u"Form1",
        .clientWidth = 9465,
        .clientHeight = 7935,
        .background = SheetBackground,
        .windowFont = WindowFont,
        .controls = controls,
        .keys = keys,
        .contents = {.buttonName = u"Command1",
                     .buttonCaption = u"1",
                     .labelName = u"Label1",
                     .labelPoints = 11.25,
                     .tallyName = u"LabelTally1"},
    };
    return layout;
}

} // namespace bunsho
