// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BankCases.h"
#include "support/SetRows.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using namespace bunsho::test;

class TestProblemSet2 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rows_data();
    void rows();
    void priceFromChange_data();
    void priceFromChange();
    void triangle_data();
    void triangle();
};

namespace {

const Occasion L = Occasion::Load;
const Occasion P = Occasion::Pose;

// The frame's draws before the bank's own: ProblemType and the four slots.
Draws problem(int type)
{
    return firstDraw(type, 5, 5, 5, 5);
}

} // namespace

void TestProblemSet2::rows_data()
{
    addBankColumns();

    newBankRow("1 at its bottom", problem(1) + Draws{{100, 1}, {10, 2}}, L, Prompt::Problem1,
               u"アイ"_s, {u"イ:1"_s, u"10:2"_s, u"ア:2"_s}, u"2÷1＝2"_s, u"2本"_s);
    newBankRow("1 redraws an answer of 1",
               problem(1) + Draws{{100, 5}, {10, 1}, {100, 100}, {10, 10}}, L, Prompt::Problem1,
               u"アイ"_s, {u"10:10"_s}, u"1000÷100＝10"_s, u"10本"_s);
    newBankRow("1 redraws no people", problem(1) + Draws{{100, 0}, {10, 5}, {100, 3}, {10, 5}}, P,
               Prompt::Problem1, u"アイ"_s, {}, u"15÷3＝5"_s, u"5本"_s);
    newBankRow("2 at its top", problem(2) + Draws{{100, 49}, {10, 10}}, L, Prompt::Problem2,
               u"アイ"_s, {u"10:1000"_s, u"ア:49000"_s}, u"49000÷49＝1000"_s, u"1000円"_s);
    newBankRow("2 redraws 50 people", problem(2) + Draws{{100, 50}, {10, 3}, {100, 1}, {10, 1}}, L,
               Prompt::Problem2, u"アイ"_s, {u"10:100"_s}, u"100÷1＝100"_s, u"100円"_s);
    newBankRow("2 redraws a fee of 0", problem(2) + Draws{{100, 7}, {10, 0}, {100, 7}, {10, 2}}, L,
               Prompt::Problem2, u"アイ"_s, {}, u"1400÷7＝200"_s, u"200円"_s);
    newBankRow("3 with 100", firstDraw(3, 1, 1, 100, 1), L, Prompt::Problem3, u"ウ"_s,
               {u"ア:100"_s}, u"100×2＝200"_s, u"200ｃｍ"_s);
    newBankRow("4 with 10", firstDraw(4, 1, 1, 1, 1), L, Prompt::Problem4, u"イ"_s, {},
               u"10÷2＝5"_s, u"5ｃｍ"_s);
    newBankRow("5 with 10 and 0", problem(5) + Draws{{100, 100}, {100, 0}}, L, Prompt::Problem5,
               u"ウエ"_s, {}, u"10－0＝10"_s, u"10ｋｇ"_s);
    // The exact tenth, not the last-place error of double arithmetic.
    newBankRow("5 with 4.1 and 3.2 gives 0.9", problem(5) + Draws{{100, 41}, {100, 32}}, L,
               Prompt::Problem5, u"ウエ"_s, {}, u"4.1－3.2＝0.9"_s, u"0.9ｋｇ"_s);
    newBankRow("5 with 1.2 and 1.1 gives 0.1", problem(5) + Draws{{100, 12}, {100, 11}}, L,
               Prompt::Problem5, u"ウエ"_s, {}, u"1.2－1.1＝0.1"_s, u"0.1ｋｇ"_s);
    newBankRow("5 with 10 and 9.9 gives 0.1", problem(5) + Draws{{100, 100}, {100, 99}}, L,
               Prompt::Problem5, u"ウエ"_s, {}, u"10－9.9＝0.1"_s, u"0.1ｋｇ"_s);
    newBankRow("5 redraws equal weights",
               problem(5) + Draws{{100, 30}, {100, 30}, {100, 31}, {100, 30}}, L, Prompt::Problem5,
               u"ウエ"_s, {}, u"3.1－3＝0.1"_s, u"0.1ｋｇ"_s);
    newBankRow("5 redraws a smaller total",
               problem(5) + Draws{{100, 2}, {100, 9}, {100, 9}, {100, 2}}, L, Prompt::Problem5,
               u"ウエ"_s, {}, u"0.9－0.2＝0.7"_s, u"0.7ｋｇ"_s);
    newBankRow("8 at its top", problem(8) + Draws{{100, 100}, {10, 10}}, L, Prompt::Problem8,
               u"アエ"_s, {u"ア:1000"_s}, u"1000÷10＝100"_s, u"100円"_s);
    newBankRow("8 redraws twice", problem(8) + Draws{{100, 50}, {10, 2}, {100, 1}, {10, 3}}, L,
               Prompt::Problem8, u"アエ"_s, {}, u"3÷3＝1"_s, u"1円"_s);
    newBankRow("9 at its top", problem(9) + Draws{{1000, 1000}, {10, 10}}, L, Prompt::Problem9,
               u"アエ"_s, {u"ア:10000"_s}, u"10000÷10＝1000"_s, u"1000円"_s);
    newBankRow("9 redraws a price of 0",
               problem(9) + Draws{{1000, 0}, {10, 5}, {1000, 123}, {10, 4}}, L, Prompt::Problem9,
               u"アエ"_s, {}, u"492÷4＝123"_s, u"123円"_s);
    newBankRow("rope with nothing left", problem(0) + Draws{{1000, 200}, {100, 50}}, L,
               Prompt::Problem10, u"アエ"_s, {u"10:4"_s, u"11:0"_s}, u"200÷50＝4あまり0"_s,
               u"4本できて0ｃｍあまる"_s);
    newBankRow("rope 1000 by 7", problem(10) + Draws{{1000, 1000}, {100, 7}}, L, Prompt::Problem10,
               u"アエ"_s, {}, u"1000÷7＝142あまり6"_s, u"142本できて6ｃｍあまる"_s);
    newBankRow("rope 199 by 100", problem(0) + Draws{{1000, 199}, {100, 100}}, L, Prompt::Problem10,
               u"アエ"_s, {}, u"199÷100＝1あまり99"_s, u"1本できて99ｃｍあまる"_s);
    newBankRow(
        "rope redraws 100 and 3",
        problem(0) + Draws{{1000, 100}, {100, 50}, {1000, 500}, {100, 3}, {1000, 101}, {100, 4}}, P,
        Prompt::Problem10, u"アエ"_s, {}, u"101÷4＝25あまり1"_s, u"25本できて1ｃｍあまる"_s);
}

void TestProblemSet2::rows()
{
    runBankRow(setNumbered(2));
}

void TestProblemSet2::priceFromChange_data()
{
    addBankColumns();
    const Draws p6 = problem(6);
    const Draws accepted{{100, 5}, {10, 2}, {10, 10}}; // "5" sorts after "10"

    newBankRow("at a Pose", p6 + Draws{{100, 35}, {10, 3}, {10, 7}}, P, Prompt::Problem6,
               u"アイエ"_s, {u"ア:112"_s, u"10:35"_s}, u"(112－7)÷3＝35"_s, u"35円"_s);
    newBankRow("at load 5 against 10 passes", p6 + accepted, L, Prompt::Problem6, u"アイエ"_s,
               {u"ア:20"_s}, u"(20－10)÷2＝5"_s, u"5円"_s);
    newBankRow("at load 100 against 10 passes", p6 + Draws{{100, 100}, {10, 1}, {10, 10}}, L,
               Prompt::Problem6, u"アイエ"_s, {}, u"(110－10)÷1＝100"_s, u"100円"_s);
    newBankRow("at load 15 against 3 is drawn again",
               p6 + Draws{{100, 15}, {10, 2}, {10, 3}} + accepted, L, Prompt::Problem6, u"アイエ"_s,
               {}, u"(20－10)÷2＝5"_s, u"5円"_s);
    newBankRow("at load equal texts are drawn again",
               p6 + Draws{{100, 10}, {10, 1}, {10, 10}} + accepted, L, Prompt::Problem6,
               u"アイエ"_s, {}, u"(20－10)÷2＝5"_s, u"5円"_s);
    newBankRow("at a Pose 15 against 3 passes", p6 + Draws{{100, 15}, {10, 2}, {10, 3}}, P,
               Prompt::Problem6, u"アイエ"_s, {}, u"(33－3)÷2＝15"_s, u"15円"_s);
    newBankRow("at a Pose equal texts pass", p6 + Draws{{100, 10}, {10, 1}, {10, 10}}, P,
               Prompt::Problem6, u"アイエ"_s, {}, u"(20－10)÷1＝10"_s, u"10円"_s);
    newBankRow("at a Pose no change is drawn again",
               p6 + Draws{{100, 10}, {10, 1}, {10, 0}} + accepted, P, Prompt::Problem6, u"アイエ"_s,
               {}, u"(20－10)÷2＝5"_s, u"5円"_s);
    newBankRow("at load no articles is drawn again",
               p6 + Draws{{100, 9}, {10, 0}, {10, 1}} + accepted, L, Prompt::Problem6, u"アイエ"_s,
               {}, u"(20－10)÷2＝5"_s, u"5円"_s);
}

void TestProblemSet2::priceFromChange()
{
    runBankRow(setNumbered(2));
}

void TestProblemSet2::triangle_data()
{
    addBankColumns();
    const Draws p7 = problem(7);

    newBankRow("10, 10 and 10", p7 + Draws{{100, 100}, {100, 100}, {100, 100}}, L, Prompt::Problem7,
               u"イウエ"_s, {}, u"10＋10＋10＝30"_s, u"30ｃｍ"_s);
    newBankRow("2.1, 2.1 and 9.5 are drawn again",
               p7 + Draws{{100, 21}, {100, 21}, {100, 95}, {100, 21}, {100, 21}, {100, 30}}, P,
               Prompt::Problem7, u"イウエ"_s, {u"イ:2.1"_s, u"ウ:2.1"_s, u"エ:3"_s},
               u"2.1＋2.1＋3＝7.2"_s, u"7.2ｃｍ"_s);
    newBankRow("a long first side is drawn again",
               p7 + Draws{{100, 95}, {100, 21}, {100, 21}, {100, 40}, {100, 30}, {100, 50}}, L,
               Prompt::Problem7, u"イウエ"_s, {}, u"4＋3＋5＝12"_s, u"12ｃｍ"_s);
    newBankRow("a degenerate triple is drawn again",
               p7 + Draws{{100, 30}, {100, 60}, {100, 30}, {100, 30}, {100, 59}, {100, 30}}, L,
               Prompt::Problem7, u"イウエ"_s, {}, u"3＋5.9＋3＝11.9"_s, u"11.9ｃｍ"_s);
    newBankRow("a side of 2 is drawn again",
               p7 + Draws{{100, 20}, {100, 30}, {100, 30}, {100, 21}, {100, 30}, {100, 30}}, L,
               Prompt::Problem7, u"イウエ"_s, {}, u"2.1＋3＋3＝8.1"_s, u"8.1ｃｍ"_s);
    newBankRow("sum of tenths", p7 + Draws{{100, 37}, {100, 52}, {100, 41}}, L, Prompt::Problem7,
               u"イウエ"_s, {}, u"3.7＋5.2＋4.1＝13"_s, u"13ｃｍ"_s);
}

void TestProblemSet2::triangle()
{
    runBankRow(setNumbered(2));
}

QTEST_GUILESS_MAIN(TestProblemSet2)
#include "tst_problemset2.moc"
