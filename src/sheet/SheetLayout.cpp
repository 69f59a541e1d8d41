// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetLayout.h"

#include "foundations/InternalError.h"

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

using K = ControlKind;

constexpr unsigned AllSheets = 0b111;
constexpr unsigned Sheets2And3 = 0b110;

constexpr std::array<TwipsRect, 3> same(TwipsRect r)
{
    return {r, r, r};
}

constexpr std::array<FontStyle, 3> font(qreal points, bool bold)
{
    return {FontStyle{points, bold}, FontStyle{points, bold}, FontStyle{points, bold}};
}

constexpr Rgb White = 0xFFFFFFFF;
constexpr Rgb Red = 0xFFFF0000;
constexpr Rgb PaleGreen = 0xFFC0FFC0;
constexpr Rgb Pink = 0xFFFFC0C0;
constexpr Rgb Cyan = SheetBackground;

constexpr std::array<FontStyle, 3> Regular9 = font(9, false);
constexpr std::array<FontStyle, 3> Slot = font(14.25, true);

// Prompts: all #FFC0C0, 14.25 bold, wrapping; Label2 grows downward.
constexpr ControlRow prompt(const char16_t *name, std::array<TwipsRect, 3> place, unsigned look)
{
    return {name, K::Label, nullptr, place, Slot, Pink, NoColour, look, AllSheets};
}

// One row a control, as wide as the row needs.
// clang-format off
constexpr std::array controls{
    ControlRow{u"Label1", K::Label, u"Label1", same({7200, 120, 1095, 255}), Regular9, Cyan, Cyan, Plain, AllSheets},
    ControlRow{u"Label6", K::Label, u"Label6", same({6240, 0, 735, 255}), Regular9, Cyan, Cyan, Plain, AllSheets},
    ControlRow{u"Text3", K::TextBox, u"", {{{7920, 600, 975, 615}, {8280, 240, 975, 375}, {8280, 240, 975, 375}}},
                Regular9, Cyan, NoColour, Borderless, AllSheets},

    prompt(u"Label2", {{{840, 480, 5145, 1140}, {480, 840, 6225, 570}, {480, 720, 6225, 1140}}}, GrowDown | WordWrap),
    prompt(u"Label5", {{{840, 480, 5295, 1095}, {480, 600, 5775, 1095}, {480, 720, 6255, 975}}}, WordWrap),
    prompt(u"Label7", {{{840, 840, 5295, 615}, {960, 1200, 5055, 375}, {480, 720, 5895, 855}}}, WordWrap),
    prompt(u"Label9", {{{2160, 600, 2655, 975}, {1200, 1320, 4935, 375}, {480, 720, 6135, 615}}}, WordWrap),
    prompt(u"Label11", {{{600, 600, 5535, 855}, {600, 840, 6015, 855}, {480, 720, 5415, 855}}}, WordWrap),
    prompt(u"Label12", {{{960, 600, 5175, 735}, {360, 720, 6375, 855}, {480, 720, 6375, 855}}}, WordWrap),
    prompt(u"Label13", {{{960, 480, 5055, 1095}, {360, 720, 6375, 855}, {480, 720, 6015, 855}}}, WordWrap),
    prompt(u"Label14", {{{1200, 480, 4695, 1095}, {480, 720, 6255, 975}, {480, 720, 6255, 735}}}, WordWrap),
    prompt(u"Label15", {{{1200, 480, 5055, 1095}, {840, 720, 5175, 855}, {480, 720, 5415, 855}}}, WordWrap),
    prompt(u"Label16", {{{840, 720, 5295, 855}, {1200, 720, 5295, 855}, {480, 720, 5895, 855}}}, WordWrap),

    ControlRow{u"Label3", K::Label, u"（ア）", {{{1560, 2160, 600, 285}, {360, 2160, 600, 285}, {360, 2160, 600, 285}}},
                Slot, Cyan, NoColour, AutoSize, AllSheets},
    ControlRow{u"Label4", K::Label, u"（イ）", {{{1560, 2880, 570, 285}, {360, 2880, 570, 285}, {360, 2880, 570, 285}}},
                Slot, Cyan, NoColour, AutoSize, AllSheets},
    ControlRow{u"Label8", K::Label, u"（ウ）", same({3360, 2160, 615, 285}), Slot, Cyan, NoColour, AutoSize, AllSheets},
    ControlRow{u"Label10", K::Label, u"(エ）", same({3360, 2880, 540, 285}), Slot, Cyan, NoColour, AutoSize, AllSheets},
    ControlRow{u"Text4", K::TextBox, u"Text4", {{{2280, 2040, 975, 495}, {1080, 2040, 1815, 495}, {1080, 2040, 1815, 495}}},
                Slot, White, NoColour, Centred, AllSheets},
    ControlRow{u"Text5", K::TextBox, u"Text5", {{{2280, 2640, 975, 495}, {1080, 2640, 1815, 495}, {1080, 2640, 1815, 495}}},
                Slot, White, NoColour, Centred, AllSheets},
    ControlRow{u"Text6", K::TextBox, u"Text6", {{{4080, 2040, 975, 495}, {4080, 2040, 1695, 495}, {4080, 2040, 1695, 495}}},
                Slot, White, NoColour, Centred, AllSheets},
    ControlRow{u"Text7", K::TextBox, u"Text7", {{{4080, 2640, 975, 495}, {4080, 2640, 1695, 495}, {4080, 2640, 1695, 495}}},
                Slot, White, NoColour, Centred, AllSheets},

    ControlRow{u"Label17", K::Label, u"式", {{{120, 3240, 495, 375}, {120, 3360, 495, 375}, {120, 3240, 495, 375}}},
                font(18, true), Cyan, NoColour, Plain, AllSheets},
    ControlRow{u"Text1", K::TextBox, u"", same({120, 3720, 5895, 615}), font(15.75, true), White, NoColour, Centred, AllSheets},
    ControlRow{u"Label19", K::Label, u"○", {{{6120, 3480, 555, 555}, {6120, 3720, 555, 555}, {6120, 3720, 555, 555}}},
                font(24, true), PaleGreen, Red, AutoSize | SingleBorder, AllSheets},
    ControlRow{u"Label18", K::Label, u"答え", {{{120, 4440, 855, 375}, {120, 4560, 855, 375}, {120, 4320, 855, 375}}},
                font(18, true), Cyan, NoColour, Plain, AllSheets},
    ControlRow{u"Text2", K::TextBox, u"", {{{1440, 4440, 3495, 615}, {1080, 4440, 4695, 615}, {120, 4680, 4695, 615}}},
                {{{15.75, true}, {18, true}, {18, true}}}, White, NoColour, Centred, AllSheets},
    ControlRow{u"Label20", K::Label, u"○", {{{5040, 4440, 555, 555}, {6120, 4440, 555, 555}, {5040, 4680, 555, 555}}},
                font(24, true), PaleGreen, Red, AutoSize | SingleBorder, AllSheets},
    ControlRow{u"Label21", K::Label, u"解答", {{{720, 5520, 735, 495}, {840, 5160, 735, 375}, {720, 5520, 615, 375}}},
                Slot, Red, White, Plain, AllSheets},
    ControlRow{u"Text8", K::TextBox, u"Text8", {{{1680, 5400, 4095, 420}, {1680, 5160, 4095, 420}, {1560, 5520, 4095, 420}}},
                font(12, true), PaleGreen, NoColour, Centred, AllSheets},
    ControlRow{u"Text9", K::TextBox, u"Text9", {{{1680, 5880, 4095, 375}, {1680, 5640, 4095, 375}, {1560, 6000, 4095, 375}}},
                font(12, true), PaleGreen, NoColour, Centred, AllSheets},

    ControlRow{u"Command29", K::Button, u"出題", {{{600, 6600, 1215, 615}, {480, 6600, 1215, 615}, {600, 6600, 1215, 615}}},
                Regular9, White, NoColour, Plain, AllSheets},
    ControlRow{u"Command30", K::Button, u"採点", {{{1920, 6600, 1095, 615}, {1800, 6600, 1095, 615}, {1920, 6600, 1095, 615}}},
                Regular9, White, NoColour, Plain, AllSheets},
    ControlRow{u"Command31", K::Button, u"答え合わせ", {{{3120, 6600, 1215, 615}, {3000, 6600, 1215, 615}, {3120, 6600, 1215, 615}}},
                Regular9, White, NoColour, Plain, AllSheets},
    ControlRow{u"Command32", K::Button, u"終了", same({7800, 6600, 1215, 615}), Regular9, Red, NoColour, Plain, AllSheets},
    ControlRow{u"Frame1", K::Frame, u"入力", {{{6840, 1440, 2295, 4215}, {6840, 720, 2415, 5775}, {6840, 720, 2415, 5775}}},
                Regular9, PaleGreen, NoColour, Plain, AllSheets},

    ControlRow{u"Text10", K::TextBox, u"Text10", {{{0, 0, 0, 0}, {4920, 6480, 1335, 375}, {5040, 6480, 1335, 375}}},
                font(9, true), NoColour, NoColour, Plain, Sheets2And3},
    ControlRow{u"Text11", K::TextBox, u"Text11", {{{0, 0, 0, 0}, {4920, 6960, 1335, 375}, {5040, 6960, 1335, 375}}},
                font(9, true), NoColour, NoColour, Plain, Sheets2And3},
};
// clang-format on

QString command(int number)
{
    return u"Command"_s + QString::number(number);
}

} // namespace

SheetFrame sheetFrame(int setNumber)
{
    switch (setNumber) {
    case 1:
        return {1, 9465, 7935};
    case 2:
        return {2, 9465, 7455};
    case 3:
        return {3, 9465, 7935};
    default:
        throw InternalError("no sheet " + std::to_string(setNumber));
    }
}

std::span<const ControlRow> sheetControls()
{
    return controls;
}

QStringList tabOrder(int setNumber)
{
    QStringList order{u"Text1"_s, u"Text2"_s, u"Text3"_s};
    for (int k = 1; k <= 16; ++k)
        order << command(k);
    order << u"Text4"_s << u"Text5"_s;
    for (int k = 17; k <= 25; ++k)
        order << command(k);
    order << u"Command29"_s << u"Text6"_s << u"Text7"_s << u"Command30"_s << u"Text8"_s
          << u"Text9"_s << u"Command31"_s << u"Command32"_s;
    if (setNumber >= 2)
        order << u"Text10"_s << u"Text11"_s << command(26) << command(27) << command(28)
              << command(33);
    if (setNumber == 3)
        order << command(34) << command(35) << command(36);
    return order;
}

} // namespace bunsho
