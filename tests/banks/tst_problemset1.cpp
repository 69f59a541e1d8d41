// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BankCases.h"
#include "support/SetRows.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using namespace bunsho::test;

class TestProblemSet1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rows_data();
    void rows();
    void sameAtLoadAndPose_data();
    void sameAtLoadAndPose();
};

void TestProblemSet1::rows_data()
{
    addBankColumns();
    const Occasion L = Occasion::Load;

    newBankRow("1 at its top", firstDraw(1, 100, 10, 1, 1), L, Prompt::Problem1, u"アイ"_s,
               {u"ア:10000"_s, u"イ:100"_s}, u"10000×100＝1000000"_s, u"1000000円"_s);
    newBankRow("2 at its bottom, (ア) first", firstDraw(2, 1, 1, 1, 1), L, Prompt::Problem2,
               u"アイ"_s, {}, u"100×10＝1000"_s, u"1000円"_s);
    newBankRow("3 with 1", firstDraw(3, 1, 1, 1, 1), L, Prompt::Problem3, u"ウ"_s, {u"ア:100"_s},
               u"1×2＝2"_s, u"2ｃｍ"_s);
    newBankRow("4 with 10", firstDraw(4, 1, 1, 1, 1), L, Prompt::Problem4, u"イ"_s, {},
               u"10÷2＝5"_s, u"5ｃｍ"_s);
    newBankRow("4 with 100", firstDraw(4, 1, 10, 1, 1), L, Prompt::Problem4, u"イ"_s, {},
               u"100÷2＝50"_s, u"50ｃｍ"_s);
    newBankRow("5 with 0.1 and 10", firstDraw(5, 1, 1, 1, 100), L, Prompt::Problem5, u"ウエ"_s,
               {u"ウ:0.1"_s, u"エ:10"_s}, u"0.1＋10＝10.1"_s, u"10.1ｋｇ"_s);
    newBankRow("5 with 0.3 and 0.6", firstDraw(5, 1, 1, 3, 6), L, Prompt::Problem5, u"ウエ"_s,
               {u"ウ:0.3"_s, u"エ:0.6"_s}, u"0.3＋0.6＝0.9"_s, u"0.9ｋｇ"_s);
    newBankRow("5 at its top", firstDraw(5, 1, 1, 100, 100), L, Prompt::Problem5, u"ウエ"_s,
               {u"ウ:10"_s, u"エ:10"_s}, u"10＋10＝20"_s, u"20ｋｇ"_s);
    newBankRow("6 at zero", firstDraw(6, 1, 1, 100, 1), L, Prompt::Problem6, u"イウ"_s,
               {u"イ:10"_s, u"ウ:10"_s, u"エ:1"_s}, u"10－10＝0"_s, u"0ｋｍ"_s);
    newBankRow("6 at its top", firstDraw(6, 1, 10, 1, 1), L, Prompt::Problem6, u"イウ"_s,
               {u"ウ:0.1"_s}, u"100－0.1＝99.9"_s, u"99.9ｋｍ"_s);
    // The exact tenth, not the last-place error of double arithmetic.
    newBankRow("6 with 9.2 gives 0.8", firstDraw(6, 1, 1, 92, 1), L, Prompt::Problem6, u"イウ"_s,
               {u"ウ:9.2"_s}, u"10－9.2＝0.8"_s, u"0.8ｋｍ"_s);
    newBankRow("6 with 9.3 gives 0.7", firstDraw(6, 1, 1, 93, 1), L, Prompt::Problem6, u"イウ"_s,
               {u"ウ:9.3"_s}, u"10－9.3＝0.7"_s, u"0.7ｋｍ"_s);
    newBankRow("6 with 9.7 gives 0.3", firstDraw(6, 1, 1, 97, 1), L, Prompt::Problem6, u"イウ"_s,
               {u"ウ:9.7"_s}, u"10－9.7＝0.3"_s, u"0.3ｋｍ"_s);
    newBankRow("6 with 9.8 gives 0.2", firstDraw(6, 1, 1, 98, 1), L, Prompt::Problem6, u"イウ"_s,
               {u"ウ:9.8"_s}, u"10－9.8＝0.2"_s, u"0.2ｋｍ"_s);
    newBankRow("6 with 9.9 gives 0.1", firstDraw(6, 1, 1, 99, 1), L, Prompt::Problem6, u"イウ"_s,
               {u"ウ:9.9"_s}, u"10－9.9＝0.1"_s, u"0.1ｋｍ"_s);
    newBankRow("7 at its top", firstDraw(7, 1, 1, 100, 100), L, Prompt::Problem7, u"ウエ"_s, {},
               u"(100＋100)×2＝400"_s, u"400ｃｍ"_s);
    newBankRow("8", firstDraw(8, 1, 1, 7, 1), L, Prompt::Problem8, u"ウ"_s, {}, u"7×3＝21"_s,
               u"21ｃｍ"_s);
    newBankRow("9 at its top, (ウ) first", firstDraw(9, 1, 10, 100, 1), L, Prompt::Problem9,
               u"イウ"_s, {}, u"100×100＝10000"_s, u"10000ｃ㎡"_s);
    newBankRow("9 in the order of the prompt", firstDraw(9, 1, 3, 7, 1), L, Prompt::Problem9,
               u"イウ"_s, {}, u"7×30＝210"_s, u"210ｃ㎡"_s);
    newBankRow("0 at its top", firstDraw(0, 1, 1, 100, 1), L, Prompt::Problem10, u"ウ"_s, {},
               u"100×(100×2)＝20000"_s, u"20000ｃ㎡"_s);
    newBankRow("10 is problem 0", firstDraw(10, 1, 1, 3, 1), L, Prompt::Problem10, u"ウ"_s, {},
               u"3×(3×2)＝18"_s, u"18ｃ㎡"_s);
}

void TestProblemSet1::rows()
{
    runBankRow(setNumbered(1));
}

void TestProblemSet1::sameAtLoadAndPose_data()
{
    addBankColumns();
    newBankRow("5 at a Pose", firstDraw(5, 1, 1, 41, 32), Occasion::Pose, Prompt::Problem5,
               u"ウエ"_s, {u"ウ:4.1"_s, u"エ:3.2"_s}, u"4.1＋3.2＝7.3"_s, u"7.3ｋｇ"_s);
    newBankRow("6 at a Pose", firstDraw(6, 1, 1, 98, 1), Occasion::Pose, Prompt::Problem6,
               u"イウ"_s, {u"ウ:9.8"_s}, u"10－9.8＝0.2"_s, u"0.2ｋｍ"_s);
}

void TestProblemSet1::sameAtLoadAndPose()
{
    runBankRow(setNumbered(1));
}

QTEST_GUILESS_MAIN(TestProblemSet1)
#include "tst_problemset1.moc"
