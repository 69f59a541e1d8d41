// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Problem set 3 (文章問題3): whole numbers only; combined expressions, an
// unknown divisor written as "□", and cutting meat with a remainder. Every
// problem draws all the slots it shows.
// The sets' list (sets/ProblemSets.cpp) names the bank by its function.

#include "SharedRows.h"
#include "drill/ProblemBank.h"
#include "foundations/Numbers.h"

namespace bunsho {

namespace {

// Loop conditions read with strictValue (s), except in row 8; computed
// values read with leadingValue (n).

// Joined with the keypad's "＋", so that the expression can be entered.
void markers(BankPage &p, Occasion)
{
    do {
        p.setText(Box::I, p.drawText(100));
        p.setText(Box::U, p.drawText(10));
        p.setText(Box::A, p.drawText(100));
    } while (
        !(p.strictValue(Box::A) > 1 && p.strictValue(Box::I) > 0 && p.strictValue(Box::U) > 0));
    const std::u16string total =
        numberText((p.leadingValue(Box::A) + p.leadingValue(Box::I)) * p.leadingValue(Box::U));
    p.setModel({u"(", p.text(Box::A), u"＋", p.text(Box::I), u")×", p.text(Box::U), u"＝", total},
               {total, u"円"});
}

void vehicles(BankPage &p, Occasion)
{
    do {
        p.setText(Box::I, p.drawText(100));
        p.setText(Box::WorkField1, p.drawText(100));
        p.setText(Box::A, numberText(p.leadingValue(Box::I) * p.leadingValue(Box::WorkField1)));
    } while (!(p.strictValue(Box::I) > 0 && p.strictValue(Box::I) < 50
               && p.strictValue(Box::WorkField1) > 0));
    p.setExactDivisionModel(Box::A, Box::I, u"台");
}

void erasersAndPens(BankPage &p, Occasion)
{
    double product = 0;
    do {
        p.setText(Box::A, p.drawText(100));
        p.setText(Box::I, p.drawText(10));
        p.setText(Box::U, p.drawText(100));
        p.setText(Box::E, p.drawText(10));
        product = p.strictValue(Box::I) * p.strictValue(Box::A) * p.strictValue(Box::U)
            * p.strictValue(Box::E);
    } while (!(product > 0));
    const std::u16string total = numberText(p.leadingValue(Box::A) * p.leadingValue(Box::I)
                                            + p.leadingValue(Box::E) * p.leadingValue(Box::U));
    p.setModel({p.text(Box::A), u"×", p.text(Box::I), u"＋", p.text(Box::U), u"×", p.text(Box::E),
                u"＝", total},
               {total, u"円"});
}

void rectangleArea(BankPage &p, Occasion)
{
    do {
        p.setText(Box::A, p.drawText(100));
        p.setText(Box::I, p.drawText(100));
    } while (!(p.strictValue(Box::I) * p.strictValue(Box::A) > 0));
    const std::u16string area = numberText(p.leadingValue(Box::I) * p.leadingValue(Box::A));
    p.setModel({p.text(Box::A), u"×", p.text(Box::I), u"＝", area}, {area, u"ｃ㎡"});
}

void rectangleHeight(BankPage &p, Occasion)
{
    do {
        p.setText(Box::A, p.drawText(100));
        p.setText(Box::WorkField1, p.drawText(100));
        p.setText(Box::I, numberText(p.leadingValue(Box::A) * p.leadingValue(Box::WorkField1)));
    } while (!(p.strictValue(Box::WorkField1) * p.strictValue(Box::A) > 0));
    p.setExactDivisionModel(Box::I, Box::A, u"ｃｍ");
}

void weightOfOne(BankPage &p, Occasion)
{
    do {
        p.setText(Box::WorkField1, p.drawText(100));
        p.setText(Box::I, p.drawText(100));
        p.setText(Box::A, numberText(p.leadingValue(Box::I) * p.leadingValue(Box::WorkField1)));
    } while (!(p.strictValue(Box::WorkField1) > 0 && p.strictValue(Box::I) > 0));
    p.setExactDivisionModel(Box::A, Box::I, u"ｋｇ");
}

void triangleSide(BankPage &p, Occasion)
{
    do {
        p.setText(Box::A, wholeText(wholeProduct(3, p.draw(100))));
    } while (!(p.strictValue(Box::A) > 0));
    const std::u16string side = numberText(p.leadingValue(Box::A) / 3);
    p.setModel({p.text(Box::A), u"÷3＝", side}, {side, u"ｃｍ"});
}

// The divisor is written "□" and is the answer; the expression shows the
// dividend less the remainder, divided by it, equal to the quotient.
void unknownDivisor(BankPage &p, Occasion)
{
    do {
        p.setText(Box::A, p.drawText(100));
        p.setText(Box::WorkField1, p.drawText(10));
    } while (!(p.leadingValue(Box::WorkField1) * p.leadingValue(Box::A) > 0
               && p.leadingValue(Box::A) > p.leadingValue(Box::WorkField1)));
    const WholeDivision division =
        wholeQuotientRemainder(p.leadingValue(Box::A), p.leadingValue(Box::WorkField1));
    p.setText(Box::I, wholeText(division.quotient));
    p.setText(Box::U, wholeText(division.remainder));
    p.setModel({u"(", p.text(Box::A), u"－", p.text(Box::U), u")÷□＝", p.text(Box::I)},
               {p.text(Box::WorkField1)});
}

void ballPrice(BankPage &p, Occasion)
{
    do {
        p.setText(Box::I, wholeText(wholeProduct(1000, p.draw(10))));
        p.setText(Box::WorkField1, p.drawText(100));
    } while (!(p.strictValue(Box::I) > 0 && p.strictValue(Box::WorkField1) > 0));
    const WholeDivision division =
        wholeQuotientRemainder(p.leadingValue(Box::I), p.leadingValue(Box::WorkField1));
    p.setText(Box::U, wholeText(division.remainder));
    p.setText(Box::A, wholeText(division.quotient));
    p.setModel({u"(", p.text(Box::I), u"－", p.text(Box::U), u")÷", p.text(Box::A), u"＝",
                p.text(Box::WorkField1)},
               {p.text(Box::WorkField1), u"円"});
}

// Meat of 101 to 1000 kg cut into pieces of 11 to 100 kg.
void meat(BankPage &p, Occasion)
{
    cutWithRemainder(p, {Box::I, 10, u"枚", u"ｋｇ"});
}

const ProblemBankData data{
    true,
    {
        u"赤のマジックを（ア）本、黒のマジックを（イ）本買います。ねだんはどちらも1本（ウ）円です　代金は全部でいくらでしょう。式はひとつにまとめてください。",
        u"同じ大きさの荷物が（ア）個あります。これを（イ）個ずつくるまにつんで運びます。車は何台ひつようでしょう？",
        u"1個（ア）円の消しゴムを（イ）個と1本（ウ）円のボールペンを（エ）本買いました。代金はいくらでしょう。　式はひとつにまとめましょう。",
        u"たてが（ア）ｃｍ、横が（イ）ｃｍの長方形の面積を求めましょう",
        u"横が（ア）ｃｍ、面積が（イ）ｃ㎡の長方形があります。さてこの長方形のたての長さは何ｃｍでしょう？",
        u"ある品物を（イ）個買って重さをはかったら（ア）ｋｇでした。ある品物の一個の重さはいくらでしょう？",
        u"まわりの長さが（ア）ｃｍの正三角形があります。この正三角形の一辺の長さは何ｃｍでしょう？",
        u"（ア）をある数でわると、商（しょう）が（イ）であまりが（ウ）になりました。ある数はいくつでしょう？",
        u"同じボールを（ア）個買って（イ）円払ったら（ウ）円おつりを受け取りました。　　ボール１個のねだんはいくらでしょう？",
        u"（ア）ｋｇのお肉があります。このお肉を（イ）ｋｇずつに切ると何枚できますか？また、何ｋｇあまりますか？",
    },
    {{
        // Each row's last field, its rule on paper (ValueRule): the amounts
        // its sentence names, never 0, and what it divides or shares by,
        // never 1 (「1個ずつ」, 「横が1ｃｍ」).
        {Prompt::Problem1,
         slotMask({Box::A, Box::I, Box::U}),
         markers,
         {.amounts = boxMask({Box::A, Box::I, Box::U}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem2,
         slotMask({Box::A, Box::I}),
         vehicles,
         {.amounts = boxMask({Box::A, Box::I}),
          .divisors = boxMask({Box::I}),
          .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem3,
         slotMask({Box::A, Box::I, Box::U, Box::E}),
         erasersAndPens,
         {.amounts = boxMask({Box::A, Box::I, Box::U, Box::E}),
          .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem4,
         slotMask({Box::A, Box::I}),
         rectangleArea,
         {.amounts = boxMask({Box::A, Box::I}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem5,
         slotMask({Box::A, Box::I}),
         rectangleHeight,
         {.amounts = boxMask({Box::A, Box::I}),
          .divisors = boxMask({Box::A}),
          .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem6,
         slotMask({Box::A, Box::I}),
         weightOfOne,
         {.amounts = boxMask({Box::A, Box::I}),
          .divisors = boxMask({Box::I}),
          .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem7,
         slotMask({Box::A}),
         triangleSide,
         {.amounts = boxMask({Box::A}), .answerAmounts = answerNumbers({0})}},
        // 「あまりが0」 and 「…を1でわると」: the remainder (ウ) is an
        // amount, and the divisor to be found is the answer.
        {Prompt::Problem8,
         slotMask({Box::A, Box::I, Box::U}),
         unknownDivisor,
         {.amounts = boxMask({Box::A, Box::I, Box::U}),
          .answerAmounts = answerNumbers({0}),
          .answerDivisors = answerNumbers({0})}},
        // 「0円おつり」: the change (ウ) is an amount; the count (ア) shares
        // the price paid.
        {Prompt::Problem9,
         slotMask({Box::A, Box::I, Box::U}),
         ballPrice,
         {.amounts = boxMask({Box::A, Box::I, Box::U}),
          .divisors = boxMask({Box::A}),
          .answerAmounts = answerNumbers({0})}},
        // The slices and 「…できて0ｋｇあまる」: both numbers of the answer.
        {Prompt::Problem10,
         slotMask({Box::A, Box::I}),
         meat,
         {.amounts = boxMask({Box::A, Box::I}),
          .divisors = boxMask({Box::I}),
          .answerAmounts = answerNumbers({0, 1})}},
    }},
};

} // namespace

const ProblemBank &problemSet3()
{
    static const ProblemBank bank(data);
    return bank;
}

} // namespace bunsho
