// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Problem set 2 (文章問題2): divisions built backwards so that they come out
// whole (the answer is drawn into the hidden work field Text10 first), a
// difference and a triangle in tenths, and a rope cut with a remainder.
// The sets' list (sets/ProblemSets.cpp) names the bank by its function.

#include "SharedRows.h"
#include "drill/ProblemBank.h"
#include "foundations/Numbers.h"

#include <cmath>

namespace bunsho {

namespace {

// Loop conditions read with strictValue (s), computed values with
// leadingValue (n).

// "0" to "10" in tenths.
std::u16string tenthsDraw(BankPage &p)
{
    return numberText(p.draw(100) * 0.1);
}

void pencils(BankPage &p, Occasion)
{
    do {
        p.setText(Box::I, p.drawText(100));
        p.setText(Box::WorkField1, p.drawText(10));
        p.setText(Box::A, numberText(p.leadingValue(Box::I) * p.leadingValue(Box::WorkField1)));
    } while (!(p.strictValue(Box::WorkField1) > 1 && p.strictValue(Box::I) > 0));
    p.setExactDivisionModel(Box::A, Box::I, u"本");
}

void entranceFee(BankPage &p, Occasion)
{
    do {
        p.setText(Box::I, p.drawText(100));
        p.setText(Box::WorkField1, wholeText(wholeProduct(p.draw(10), 100)));
        p.setText(Box::A, numberText(p.leadingValue(Box::I) * p.leadingValue(Box::WorkField1)));
    } while (!(p.strictValue(Box::I) > 0 && p.strictValue(Box::I) < 50
               && p.strictValue(Box::WorkField1) > 0));
    p.setExactDivisionModel(Box::A, Box::I, u"円");
}

// The difference of two tenths is rounded to the exact tenth, so the model
// reads "0.9", never "0.899999999999999".
void secondBox(BankPage &p, Occasion)
{
    do {
        p.setText(Box::U, tenthsDraw(p));
        p.setText(Box::E, tenthsDraw(p));
    } while (!(p.strictValue(Box::U) > p.strictValue(Box::E)));
    const std::u16string rest =
        numberText(roundToTenths(p.leadingValue(Box::U) - p.leadingValue(Box::E)));
    p.setModel({p.text(Box::U), u"－", p.text(Box::E), u"＝", rest}, {rest, u"ｋｇ"});
}

void priceFromChange(BankPage &p, Occasion occasion)
{
    bool accepted = false;
    do {
        p.setText(Box::WorkField1, p.drawText(100));
        p.setText(Box::I, p.drawText(10));
        p.setText(Box::E, p.drawText(10));
        p.setText(Box::A,
                  numberText(p.leadingValue(Box::I) * p.leadingValue(Box::WorkField1)
                             + p.leadingValue(Box::E)));
        if (occasion == Occasion::Pose) {
            accepted = p.strictValue(Box::WorkField1) > 0 && p.strictValue(Box::E) > 0
                && p.strictValue(Box::I) > 0;
        } else {
            // At load the price must also sort after the change as text:
            // "5" passes against "10", "15" fails against "3".
            accepted =
                p.strictValue(Box::I) * (p.strictValue(Box::WorkField1) * p.strictValue(Box::E)) > 0
                && codeUnitOrder(p.text(Box::WorkField1), p.text(Box::E)) > 0;
        }
    } while (!accepted);
    p.setModel({u"(", p.text(Box::A), u"－", p.text(Box::E), u")÷", p.text(Box::I), u"＝",
                p.text(Box::WorkField1)},
               {p.text(Box::WorkField1), u"円"});
}

// Whole tenths of a side, so that the triangle test is exact.
long tenthsOf(BankPage &p, Box side)
{
    return std::lround(p.strictValue(side) * 10);
}

// Three sides that can form a triangle: each shorter than the sum of the
// other two, so that a degenerate triple is drawn again too.
bool formsTriangle(BankPage &p)
{
    const long a = tenthsOf(p, Box::I);
    const long b = tenthsOf(p, Box::U);
    const long c = tenthsOf(p, Box::E);
    return a < b + c && b < a + c && c < a + b;
}

void triangle(BankPage &p, Occasion)
{
    do {
        p.setText(Box::I, tenthsDraw(p));
        p.setText(Box::U, tenthsDraw(p));
        p.setText(Box::E, tenthsDraw(p));
    } while (!(p.strictValue(Box::I) > 2 && p.strictValue(Box::U) > 2 && p.strictValue(Box::E) > 2
               && formsTriangle(p)));
    const std::u16string sum = numberText(
        roundToTenths((p.leadingValue(Box::I) + p.leadingValue(Box::U)) + p.leadingValue(Box::E)));
    p.setModel({p.text(Box::I), u"＋", p.text(Box::U), u"＋", p.text(Box::E), u"＝", sum},
               {sum, u"ｃｍ"});
}

// Rows 8 and 9: the answer times a factor of 3 to 10 gives (ア).
void multipleOfAnswer(BankPage &p, int answerBound)
{
    do {
        p.setText(Box::WorkField1, p.drawText(answerBound));
        p.setText(Box::E, p.drawText(10));
        p.setText(Box::A, numberText(p.leadingValue(Box::WorkField1) * p.leadingValue(Box::E)));
    } while (!(p.strictValue(Box::WorkField1) > 0 && p.strictValue(Box::E) > 2));
    p.setExactDivisionModel(Box::A, Box::E, u"円");
}

void girlsMoney(BankPage &p, Occasion)
{
    multipleOfAnswer(p, 100);
}

void ribbon(BankPage &p, Occasion)
{
    multipleOfAnswer(p, 1000);
}

// A rope of 101 to 1000 cm cut into pieces of 4 to 100 cm.
void rope(BankPage &p, Occasion)
{
    cutWithRemainder(p, {Box::E, 3, u"本", u"ｃｍ"});
}

const ProblemBankData data{
    true,
    {
        u"（ア）本のえんぴつを（イ）人で同じ数ずつ分けました。一人分は何本になったでしょう",
        u"（イ）人で遊園地に行きました入場料は全員で（ア）円でした。　さて一人分の入場料はいくらでしょうか？",
        u"半径（ウ）ｃｍの球の直径を求めなさい",
        u"直径（イ）ｃｍの球の半径を求めなさい",
        u"2つの箱の重さの合計は（ウ）㎏です。片方の箱の重さは（エ）㎏です。　もう片方の箱の重さは何ｋｇでしょう？",
        u"ある品物を（イ）個買って（ア）円支払うと、おつりを（エ）円もらいました。ある品物の一個のねだんはいくらでしょう？",
        u"3辺の長さが（イ）ｃｍ、（ウ）ｃｍ、（エ）ｃｍの三角形があります。さて、この三角形のまわりの長さは何ｃｍでしょう？",
        u"ひよねちゃんは（ア）円持っています。これはことのちゃんのもってるお金の（エ）倍になります。さて、ことのちゃんは何円もっているでしょう？",
        u"リボンを（ア）円で（エ）ｍ買いました。　このリボン1ｍのねだんはいくらでしょう？",
        u"（ア）ｃｍのロープがあります。このロープを（エ）ｃｍずつに切ると何本できますか？また、何ｃｍあまりますか？",
    },
    {{
        // Each row's last field, its rule on paper (ValueRule): the amounts
        // its sentence names, never 0, and what it divides or shares by,
        // never 1 (「1人で分けました」).
        {Prompt::Problem1,
         slotMask({Box::A, Box::I}),
         pencils,
         {.amounts = boxMask({Box::A, Box::I}),
          .divisors = boxMask({Box::I}),
          .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem2,
         slotMask({Box::A, Box::I}),
         entranceFee,
         {.amounts = boxMask({Box::A, Box::I}),
          .divisors = boxMask({Box::I}),
          .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem3,
         slotMask({Box::U}),
         diameterFromRadius,
         {.amounts = boxMask({Box::U}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem4,
         slotMask({Box::I}),
         radiusFromDiameter,
         {.amounts = boxMask({Box::I}), .answerAmounts = answerNumbers({0})}},
        // 「片方の箱の重さは0㎏」: the box's weight is an amount.
        {Prompt::Problem5,
         slotMask({Box::U, Box::E}),
         secondBox,
         {.amounts = boxMask({Box::U, Box::E}), .answerAmounts = answerNumbers({0})}},
        // The change is an amount; the price is shared by the count bought.
        {Prompt::Problem6,
         slotMask({Box::A, Box::I, Box::E}),
         priceFromChange,
         {.amounts = boxMask({Box::A, Box::I, Box::E}),
          .divisors = boxMask({Box::I}),
          .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem7,
         slotMask({Box::I, Box::U, Box::E}),
         triangle,
         {.amounts = boxMask({Box::I, Box::U, Box::E}), .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem8,
         slotMask({Box::A, Box::E}),
         girlsMoney,
         {.amounts = boxMask({Box::A, Box::E}),
          .divisors = boxMask({Box::E}),
          .answerAmounts = answerNumbers({0})}},
        {Prompt::Problem9,
         slotMask({Box::A, Box::E}),
         ribbon,
         {.amounts = boxMask({Box::A, Box::E}),
          .divisors = boxMask({Box::E}),
          .answerAmounts = answerNumbers({0})}},
        // The pieces and 「…できて0ｃｍあまる」: both numbers of the answer.
        {Prompt::Problem10,
         slotMask({Box::A, Box::E}),
         rope,
         {.amounts = boxMask({Box::A, Box::E}),
          .divisors = boxMask({Box::E}),
          .answerAmounts = answerNumbers({0, 1})}},
    }},
};

} // namespace

const ProblemBank &problemSet2()
{
    static const ProblemBank bank(data);
    return bank;
}

} // namespace bunsho
