// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet of set 3 (Form3): its controls, its keypad and its line on the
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
    {R::Scratch, {u"Text3", K::TextBox, u"", {8280, 240, 975, 375}, Regular9, Cyan, NoColour, Borderless, 3}},
    prompt(R::Prompt1, u"Label2", {480, 720, 6225, 1140}, GrowDown | WordWrap),
    prompt(R::Prompt2, u"Label5", {480, 720, 6255, 975}, WordWrap),
    prompt(R::Prompt3, u"Label7", {480, 720, 5895, 855}, WordWrap),
    prompt(R::Prompt4, u"Label9", {480, 720, 6135, 615}, WordWrap),
    prompt(R::Prompt5, u"Label11", {480, 720, 5415, 855}, WordWrap),
    prompt(R::Prompt6, u"Label12", {480, 720, 6375, 855}, WordWrap),
    prompt(R::Prompt7, u"Label13", {480, 720, 6015, 855}, WordWrap),
    prompt(R::Prompt8, u"Label14", {480, 720, 6255, 735}, WordWrap),
    prompt(R::Prompt9, u"Label15", {480, 720, 5415, 855}, WordWrap),
    prompt(R::Prompt10, u"Label16", {480, 720, 5895, 855}, WordWrap),
    {R::SlotCaptionA, {u"Label3", K::Label, u"（ア）", {360, 2160, 600, 285}, Slot, Cyan, NoColour, AutoSize}},
    {R::SlotCaptionI, {u"Label4", K::Label, u"（イ）", {360, 2880, 570, 285}, Slot, Cyan, NoColour, AutoSize}},
    SlotCaptionURow,
    SlotCaptionERow,
    {R::SlotA, {u"Text4", K::TextBox, u"Text4", {1080, 2040, 1815, 495}, Slot, White, NoColour, Centred, 20}},
    {R::SlotI, {u"Text5", K::TextBox, u"Text5", {1080, 2640, 1815, 495}, Slot, White, NoColour, Centred, 21}},
    {R::SlotU, {u"Text6", K::TextBox, u"Text6", {4080, 2040, 1695, 495}, Slot, White, NoColour, Centred, 32}},
    {R::SlotE, {u"Text7", K::TextBox, u"Text7", {4080, 2640, 1695, 495}, Slot, White, NoColour, Centred, 33}},
    {R::ExpressionCaption, {u"Label17", K::Label, u"式", {120, 3240, 495, 375}, FontStyle{18, true}, Cyan, NoColour, Plain}},
    ExpressionRow,
    {R::ExpressionMark, {u"Label19", K::Label, u"○", {6120, 3720, 555, 555}, FontStyle{24, true}, PaleGreen, Red, AutoSize | SingleBorder}},
    {R::AnswerCaption, {u"Label18", K::Label, u"答え", {120, 4320, 855, 375}, FontStyle{18, true}, Cyan, NoColour, Plain}},
    {R::Answer, {u"Text2", K::TextBox, u"", {120, 4680, 4695, 615}, FontStyle{18, true}, White, NoColour, Centred, 2}},
    {R::AnswerMark, {u"Label20", K::Label, u"○", {5040, 4680, 555, 555}, FontStyle{24, true}, PaleGreen, Red, AutoSize | SingleBorder}},
    {R::Hint, {u"Label22", K::Label, u"", {1080, 4350, 5580, 300}, WindowFont, Cyan, NoColour, Plain}},
    {R::ModelCaption, {u"Label21", K::Label, u"解答", {720, 5520, 615, 375}, Slot, Red, White, Plain}},
    {R::ModelExpression, {u"Text8", K::TextBox, u"Text8", {1560, 5520, 4095, 420}, FontStyle{12, true}, PaleGreen, NoColour, Centred, 35}},
    {R::ModelAnswer, {u"Text9", K::TextBox, u"Text9", {1560, 6000, 4095, 375}, FontStyle{12, true}, PaleGreen, NoColour, Centred, 36}},
    {R::PoseButton, {u"Command29", K::Button, u"出題", {600, 6600, 1215, 615}, Regular9, White, NoColour, Plain, 31}},
    {R::GradeButton, {u"Command30", K::Button, u"採点", {1920, 6600, 1095, 615}, Regular9, White, NoColour, Plain, 34}},
    {R::ShowModelButton, {u"Command31", K::Button, u"答え合わせ", {3120, 6600, 1215, 615}, Regular9, White, NoColour, Plain, 37}},
    QuitRow,
    TallyRow,
    PraiseRow,
    {R::Keypad, {u"Frame1", K::Frame, u"入力", {6840, 720, 2415, 5775}, Regular9, PaleGreen, NoColour, Plain}},
    {R::WorkField1, {u"Text10", K::TextBox, u"Text10", {5040, 6480, 1335, 375}, WindowFont, NoColour, NoColour, Plain, 39}},
    {R::WorkField2, {u"Text11", K::TextBox, u"Text11", {5040, 6960, 1335, 375}, WindowFont, NoColour, NoColour, Plain, 40}},
};

// The keys that sheets 2 and 3 share, then "台", "□" and "枚".
constexpr KeyRow ownKeys[] = {
    {u"Command34", {u"台", Insert}, {7560, 4200, S, S}, PinkKey, WordKeyFont, 45},
    {u"Command35", {u"□", Insert}, {8040, 4200, S, S}, PinkKey, WordKeyFont, 46},
    {u"Command36", {u"枚", Insert}, {8520, 4200, S, S}, PinkKey, WordKeyFont, 47},
};
constexpr auto keys = joined(WordKeypad, ownKeys);
// clang-format on

static_assert(bindsEveryRole(controls, /*workFields=*/true));

} // namespace

const SheetLayout &sheet3Layout()
{
    static constexpr SheetLayout layout{
        .objectName = u"Form3",
        .clientWidth = 9465,
        .clientHeight = 7935,
        .background = SheetBackground,
        .windowFont = WindowFont,
        .controls = controls,
        .keys = keys,
        .contents = {.buttonName = u"Command3",
                     .buttonCaption = u"3",
                     .labelName = u"Label3",
                     .labelPoints = 12,
                     .tallyName = u"LabelTally3"},
    };
    return layout;
}

} // namespace bunsho
