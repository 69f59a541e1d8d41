// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Problem set 1 (文章問題1): prices times counts, circles, weights and
// distances in tenths, perimeters and areas. Whole numbers from the common
// first draw; problems 5 and 6 turn their slots into tenths.
// The sets' list (sets/ProblemSets.cpp) names the bank by its function.

#include "SharedRows.h"
#include "drill/ProblemBank.h"
#include "foundations/Numbers.h"

namespace bunsho {

namespace {

// Price times count: rows 1 and 2 differ only in their prompt.
void priceTimesCount(BankPage &p, Occasion)
{
    const std::u16string product = numberText(p.leadingValue(Box::A) * p.leadingValue(Box::I));
    p.setModel({p.text(Box::A), u"×", p.text(Box::I), u"＝", product}, {product, u"円"});
}

// The slot becomes tenths: "37" becomes "3.7".
void toTenths(BankPage &p, Box slot)
{
    p.setText(slot, numberText(p.leadingValue(slot) * 0.1));
}

// Sums and differences of tenths are rounded to the exact tenth, so the
// model reads "0.2", never "0.199999999999999".
void weights(BankPage &p, Occasion)
{
    toTenths(p, Box::U);
    toTenths(p, Box::E);
    const std::u16string sum =
        numberText(roundToTenths(p.leadingValue(Box::U) + p.leadingValue(Box::E)));
    p.setModel({p.text(Box::U), u"＋", p.text(Box::E), u"＝", sum}, {sum, u"ｋｇ"});
}

void restOfWay(BankPage &p, Occasion)
{
    toTenths(p, Box::U);
    const std::u16string rest =
        numberText(roundToTenths(p.leadingValue(Box::I) - p.leadingValue(Box::U)));
    p.setModel({p.text(Box::I), u"－", p.text(Box::U), u"＝", rest}, {rest, u"ｋｍ"});
}

void rectanglePerimeter(BankPage &p, Occasion)
{
    const std::u16string result = numberText((p.leadingValue(Box::U) + p.leadingValue(Box::E)) * 2);
    p.setModel({u"(", p.text(Box::U), u"＋", p.text(Box::E), u")×2＝", result}, {result, u"ｃｍ"});
}

void trianglePerimeter(BankPage &p, Occasion)
{
    const std::u16string result = numberText(p.leadingValue(Box::U) * 3);
    p.setModel({p.text(Box::U), u"×3＝", result}, {result, u"ｃｍ"});
}

// The expression follows the prompt: (ウ) before (イ).
void rectangleArea(BankPage &p, Occasion)
{
    const std::u16string result = numberText(p.leadingValue(Box::I) * p.leadingValue(Box::U));
    p.setModel({p.text(Box::U), u"×", p.text(Box::I), u"＝", result}, {result, u"ｃ㎡"});
}

void doubleWidthArea(BankPage &p, Occasion)
{
    const std::u16string result = numberText(p.leadingValue(Box::U) * (p.leadingValue(Box::U) * 2));
    p.setModel({p.text(Box::U), u"×(", p.text(Box::U), u"×2)＝", result}, {result, u"ｃ㎡"});
}

const ProblemBankData data{
    false,
    {
        u"ケーキ屋さんで（ア）円のデコレーションケーキが（イ）個売れました　売り上げはいくらでしょう",
        u"（イ）人で遊園地に行きました入場料は１人あたり（ア）円です。　さて（イ）人分ではいくらでしょうか？",
        u"半径（ウ）ｃｍの円の直径を求めなさい",
        u"直径（イ）ｃｍの円の半径を求めなさい",
        u"赤い箱は（ウ）㎏　黄色の箱は（エ）㎏です。　あわせて何ｋｇでしょうか？",
        u"（イ）ｋｍの道のりを（ウ）ｋｍ歩きました。後何ｋｍありますか？",
        u"たてが（ウ）ｃｍよこが（エ）ｃｍの長方形があります。この長方形のまわりの長さは何センチでしょう？",
        u"一辺の長さが（ウ）ｃｍの正三角形があります。　この正三角形のまわりの長さは何センチでしょう？",
        u"たての長さが（ウ）ｃｍ、横の長さが（イ）ｃｍの長方形があります。面積を求めましょう",
        u"たてが（ウ）ｃｍ横がたての２倍の長方形があります。さて面積を求めましょう！",
    },
    {{
        // Each row's last field, its rule on paper (ValueRule): the amounts
        // its sentence names, never 0, and what it divides or shares by,
        // never 1. Set 1 divides by no number it draws: amounts alone.
        {Prompt::Problem1,
         slotMask({Box::A, Box::I}),
         priceTimesCount,
         {.amounts = boxMask({Box::A, Box::I}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem2,
         slotMask({Box::A, Box::I}),
         priceTimesCount,
         {.amounts = boxMask({Box::A, Box::I}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem3,
         slotMask({Box::U}),
         diameterFromRadius,
         {.amounts = boxMask({Box::U}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem4,
         slotMask({Box::I}),
         radiusFromDiameter,
         {.amounts = boxMask({Box::I}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem5,
         slotMask({Box::U, Box::E}),
         weights,
         {.amounts = boxMask({Box::U, Box::E}), .answerAmounts = answerNumbers({0})}},
        // 「後0ｋｍ」: the rest of the way is an amount too.
        {Prompt::Problem6,
         slotMask({Box::I, Box::U}),
         restOfWay,
         {.amounts = boxMask({Box::I, Box::U}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem7,
         slotMask({Box::U, Box::E}),
         rectanglePerimeter,
         {.amounts = boxMask({Box::U, Box::E}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem8,
         slotMask({Box::U}),
         trianglePerimeter,
         {.amounts = boxMask({Box::U}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem9,
         slotMask({Box::I, Box::U}),
         rectangleArea,
         {.amounts = boxMask({Box::I, Box::U}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem10,
         slotMask({Box::U}),
         doubleWidthArea,
         {.amounts = boxMask({Box::U}), .answerAmounts = answerNumbers({0})}},
    }},
};

} // namespace

const ProblemBank &problemSet1()
{
    static const ProblemBank bank(data);
    return bank;
}

} // namespace bunsho
