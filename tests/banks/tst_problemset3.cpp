// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BankCases.h"
#include "support/SetRows.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using namespace bunsho::test;

class TestProblemSet3 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rows_data();
    void rows();
};

namespace {

Draws problem(int type)
{
    return firstDraw(type, 5, 5, 5, 5);
}

} // namespace

void TestProblemSet3::rows_data()
{
    addBankColumns();
    const Occasion L = Occasion::Load;
    const Occasion P = Occasion::Pose;

    // Row 1 joins (ア) and (イ) with the keypad's full-width "＋".
    newBankRow("1 draws (イ), (ウ), (ア)", problem(1) + Draws{{100, 30}, {10, 5}, {100, 20}}, L,
               Prompt::Problem1, u"アイウ"_s, {u"ア:20"_s, u"イ:30"_s, u"ウ:5"_s},
               u"(20＋30)×5＝250"_s, u"250円"_s);
    newBankRow("1 at its top", problem(1) + Draws{{100, 100}, {10, 10}, {100, 100}}, L,
               Prompt::Problem1, u"アイウ"_s, {}, u"(100＋100)×10＝2000"_s, u"2000円"_s);
    newBankRow("1 redraws (ア) 1",
               problem(1) + Draws{{100, 1}, {10, 1}, {100, 1}, {100, 1}, {10, 1}, {100, 2}}, P,
               Prompt::Problem1, u"アイウ"_s, {}, u"(2＋1)×1＝3"_s, u"3円"_s);
    newBankRow("2 at its top", problem(2) + Draws{{100, 49}, {100, 100}}, L, Prompt::Problem2,
               u"アイ"_s, {u"ア:4900"_s, u"10:100"_s}, u"4900÷49＝100"_s, u"100台"_s);
    newBankRow("2 redraws 50 a vehicle",
               problem(2) + Draws{{100, 50}, {100, 3}, {100, 12}, {100, 3}}, L, Prompt::Problem2,
               u"アイ"_s, {}, u"36÷12＝3"_s, u"3台"_s);
    newBankRow("3 at its top", problem(3) + Draws{{100, 100}, {10, 10}, {100, 100}, {10, 10}}, L,
               Prompt::Problem3, u"アイウエ"_s, {}, u"100×10＋100×10＝2000"_s, u"2000円"_s);
    newBankRow(
        "3 redraws a count of 0",
        problem(3)
            + Draws{{100, 60}, {10, 2}, {100, 80}, {10, 0}, {100, 60}, {10, 2}, {100, 80}, {10, 3}},
        L, Prompt::Problem3, u"アイウエ"_s, {}, u"60×2＋80×3＝360"_s, u"360円"_s);
    newBankRow("4 at its top", problem(4) + Draws{{100, 100}, {100, 100}}, L, Prompt::Problem4,
               u"アイ"_s, {}, u"100×100＝10000"_s, u"10000ｃ㎡"_s);
    newBankRow("5 starts with the area", problem(5) + Draws{{100, 100}, {100, 100}}, L,
               Prompt::Problem5, u"アイ"_s, {u"イ:10000"_s}, u"10000÷100＝100"_s, u"100ｃｍ"_s);
    newBankRow("5 redraws a width of 0", problem(5) + Draws{{100, 0}, {100, 4}, {100, 6}, {100, 4}},
               L, Prompt::Problem5, u"アイ"_s, {}, u"24÷6＝4"_s, u"4ｃｍ"_s);
    newBankRow("6 at its top", problem(6) + Draws{{100, 100}, {100, 100}}, L, Prompt::Problem6,
               u"アイ"_s, {u"ア:10000"_s}, u"10000÷100＝100"_s, u"100ｋｇ"_s);
    newBankRow("6 draws the weight of one first", problem(6) + Draws{{100, 7}, {100, 3}}, L,
               Prompt::Problem6, u"アイ"_s, {u"10:7"_s, u"イ:3"_s}, u"21÷3＝7"_s, u"7ｋｇ"_s);
    newBankRow("7 with 3", problem(7) + Draws{{100, 1}}, L, Prompt::Problem7, u"ア"_s, {},
               u"3÷3＝1"_s, u"1ｃｍ"_s);
    newBankRow("7 redraws 0, then 300", problem(7) + Draws{{100, 0}, {100, 100}}, L,
               Prompt::Problem7, u"ア"_s, {}, u"300÷3＝100"_s, u"100ｃｍ"_s);
    // Row 8 closes its bracket and writes "＝" as the keypad does.
    newBankRow("8 with 47 by 5", problem(8) + Draws{{100, 47}, {10, 5}}, L, Prompt::Problem8,
               u"アイウ"_s, {u"イ:9"_s, u"ウ:2"_s}, u"(47－2)÷□＝9"_s, u"5"_s);
    newBankRow("8 with divisor 1", problem(8) + Draws{{100, 100}, {10, 1}}, L, Prompt::Problem8,
               u"アイウ"_s, {u"イ:100"_s, u"ウ:0"_s}, u"(100－0)÷□＝100"_s, u"1"_s);
    newBankRow("8 redraws 7 by 10 and 5 by 5",
               problem(8) + Draws{{100, 7}, {10, 10}, {100, 5}, {10, 5}, {100, 47}, {10, 5}}, P,
               Prompt::Problem8, u"アイウ"_s, {}, u"(47－2)÷□＝9"_s, u"5"_s);
    newBankRow("9 with 5000 and 37", problem(9) + Draws{{10, 5}, {100, 37}}, L, Prompt::Problem9,
               u"アイウ"_s, {u"ア:135"_s, u"ウ:5"_s}, u"(5000－5)÷135＝37"_s, u"37円"_s);
    newBankRow("9 with no change", problem(9) + Draws{{10, 1}, {100, 100}}, L, Prompt::Problem9,
               u"アイウ"_s, {}, u"(1000－0)÷10＝100"_s, u"100円"_s);
    newBankRow("9 redraws nothing paid", problem(9) + Draws{{10, 0}, {100, 37}, {10, 1}, {100, 7}},
               L, Prompt::Problem9, u"アイウ"_s, {}, u"(1000－6)÷142＝7"_s, u"7円"_s);
    newBankRow("meat 1000 by 11", problem(0) + Draws{{1000, 1000}, {100, 11}}, L, Prompt::Problem10,
               u"アイ"_s, {u"10:90"_s, u"11:10"_s}, u"1000÷11＝90あまり10"_s,
               u"90枚できて10ｋｇあまる"_s);
    newBankRow("meat with nothing left", problem(10) + Draws{{1000, 500}, {100, 25}}, L,
               Prompt::Problem10, u"アイ"_s, {}, u"500÷25＝20あまり0"_s,
               u"20枚できて0ｋｇあまる"_s);
    newBankRow("meat redraws a piece of 10",
               problem(0) + Draws{{1000, 500}, {100, 10}, {1000, 101}, {100, 100}}, L,
               Prompt::Problem10, u"アイ"_s, {}, u"101÷100＝1あまり1"_s, u"1枚できて1ｋｇあまる"_s);
}

void TestProblemSet3::rows()
{
    runBankRow(setNumbered(3));
}

QTEST_GUILESS_MAIN(TestProblemSet3)
#include "tst_problemset3.moc"
