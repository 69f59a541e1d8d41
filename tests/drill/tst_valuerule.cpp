// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rule a worksheet's numbers keep (drill/ValueRule.h), on a bank of the
// test's own whose rows each name one kind of number: a box that is an
// amount or a divisor, a number of the model answer that is one; the
// numbers a model answer writes; and a rule out of step with its row.

#include "drill/ProblemBank.h"
#include "drill/SheetState.h"
#include "drill/ValueRule.h"
#include "foundations/InternalError.h"
#include "support/CoreTexts.h"
#include "support/ScriptedRandomSource.h"

#include <QList>
#include <QTest>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::Draws;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// (ア), (イ) and Text10 each drawn from 0 to 10, and the model answer
// "(ア)本できて(イ)ｃｍあまる", which writes two numbers.
void drawThree(BankPage &p, Occasion)
{
    p.setText(Box::A, p.drawText(10));
    p.setText(Box::I, p.drawText(10));
    p.setText(Box::WorkField1, p.drawText(10));
    p.setModel({p.text(Box::A), u"÷", p.text(Box::I)},
               {p.text(Box::A), u"本できて", p.text(Box::I), u"ｃｍあまる"});
}

const ProblemBankData data{
    true,
    {u"（ア）と（イ）", u"（ア）と（イ）", u"（ア）と（イ）", u"（ア）と（イ）", u"（ア）と（イ）",
     u"（ア）と（イ）", u"（ア）と（イ）", u"（ア）と（イ）", u"（ア）と（イ）", u"（ア）と（イ）"},
    {{
        {Prompt::Problem1, slotMask({Box::A, Box::I}), drawThree, {.amounts = boxMask({Box::A})}},
        {Prompt::Problem2, slotMask({Box::A, Box::I}), drawThree, {.divisors = boxMask({Box::A})}},
        {Prompt::Problem3,
         slotMask({Box::A, Box::I}),
         drawThree,
         {.amounts = boxMask({Box::WorkField1})}},
        {Prompt::Problem4,
         slotMask({Box::A, Box::I}),
         drawThree,
         {.answerAmounts = answerNumbers({1})}},
        {Prompt::Problem5,
         slotMask({Box::A, Box::I}),
         drawThree,
         {.answerDivisors = answerNumbers({0})}},
        // A third number, which the answer does not write.
        {Prompt::Problem6,
         slotMask({Box::A, Box::I}),
         drawThree,
         {.answerAmounts = answerNumbers({2})}},
        {Prompt::Problem7,
         slotMask({Box::A, Box::I}),
         drawThree,
         {.amounts = boxMask({Box::A, Box::I}), .divisors = boxMask({Box::I})}},
        {Prompt::Problem8, slotMask({Box::A, Box::I}), drawThree, {}},
        {Prompt::Problem9, slotMask({Box::A, Box::I}), drawThree, {}},
        {Prompt::Problem10, slotMask({Box::A, Box::I}), drawThree, {}},
    }},
};

const ProblemBank bank(data);

} // namespace

class TestValueRule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answerNumbers_data();
    void answerNumbers();
    void keeps_data();
    void keeps();
    void noProblemYet();
};

void TestValueRule::answerNumbers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<std::vector<double>>("numbers");
    QTest::newRow("a price") << u"185000円"_s << std::vector<double>{185000};
    QTest::newRow("tenths") << u"2.5ｋｇ"_s << std::vector<double>{2.5};
    QTest::newRow("a tenth below one") << u"0.2ｋｇ"_s << std::vector<double>{0.2};
    QTest::newRow("a bare number") << u"7"_s << std::vector<double>{7};
    QTest::newRow("pieces and a remainder")
        << u"12本できて0ｃｍあまる"_s << std::vector<double>{12, 0};
    QTest::newRow("a unit with a digit of its own kind")
        << u"920ｃ㎡"_s << std::vector<double>{920};
    QTest::newRow("full-width digits are words") << u"１個"_s << std::vector<double>{};
    QTest::newRow("empty") << QString() << std::vector<double>{};
}

void TestValueRule::answerNumbers()
{
    QFETCH(QString, answer);
    QFETCH(std::vector<double>, numbers);
    QCOMPARE(answerNumberValues(test::u(answer)), numbers);
}

void TestValueRule::keeps_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("workField");
    QTest::addColumn<QString>("expected"); // "keeps", "breaks" or "error"
    // The amount (ア): 0 breaks it, 1 does not.
    QTest::newRow("amount 0") << 1 << 0 << 5 << 5 << u"breaks"_s;
    QTest::newRow("amount 1") << 1 << 1 << 5 << 5 << u"keeps"_s;
    // The divisor (ア): 1 breaks it, 0 does not (it is no amount here).
    QTest::newRow("divisor 1") << 2 << 1 << 5 << 5 << u"breaks"_s;
    QTest::newRow("divisor 0") << 2 << 0 << 5 << 5 << u"keeps"_s;
    QTest::newRow("divisor 2") << 2 << 2 << 5 << 5 << u"keeps"_s;
    // A work field, which no slot shows.
    QTest::newRow("work field 0") << 3 << 5 << 5 << 0 << u"breaks"_s;
    QTest::newRow("work field 1, slots 0") << 3 << 0 << 0 << 1 << u"keeps"_s;
    // The answer's second number, "…できて0ｃｍあまる", and not its first.
    QTest::newRow("answer's second 0") << 4 << 5 << 0 << 5 << u"breaks"_s;
    QTest::newRow("answer's first 0") << 4 << 0 << 5 << 5 << u"keeps"_s;
    QTest::newRow("answer's first 1") << 5 << 1 << 5 << 5 << u"breaks"_s;
    QTest::newRow("answer's second 1") << 5 << 5 << 1 << 5 << u"keeps"_s;
    // A box both an amount and a divisor.
    QTest::newRow("both, 0") << 7 << 5 << 0 << 5 << u"breaks"_s;
    QTest::newRow("both, 1") << 7 << 5 << 1 << 5 << u"breaks"_s;
    QTest::newRow("both, 2") << 7 << 5 << 2 << 5 << u"keeps"_s;
    QTest::newRow("the other amount 0") << 7 << 0 << 2 << 5 << u"breaks"_s;
    // No rule: anything.
    QTest::newRow("no rule") << 8 << 0 << 1 << 0 << u"keeps"_s;
    QTest::newRow("type 0, the last row") << 0 << 0 << 1 << 0 << u"keeps"_s;
    // A rule that names a number the answer does not write is the bank's
    // fault, told as such.
    QTest::newRow("out of step") << 6 << 5 << 5 << 5 << u"error"_s;
}

void TestValueRule::keeps()
{
    QFETCH(int, type);
    QFETCH(int, a);
    QFETCH(int, i);
    QFETCH(int, workField);
    QFETCH(QString, expected);
    test::ScriptedRandomSource random(test::firstDraw(0, 1, 1, 1, 1).mid(1)
                                      + Draws{{10, a}, {10, i}, {10, workField}});
    SheetState sheet(bank, random);
    sheet.pose(type);
    QCOMPARE(random.remaining(), 0);
    QCOMPARE(test::q(sheet.boxText(Box::A)), QString::number(a));
    QCOMPARE(test::q(sheet.boxText(Box::WorkField1)), QString::number(workField));
    if (expected == u"error"_s) {
        QVERIFY_THROWS_EXCEPTION(InternalError, keepsValueRule(sheet));
        return;
    }
    QCOMPARE(keepsValueRule(sheet), expected == u"keeps"_s);
}

void TestValueRule::noProblemYet()
{
    test::ScriptedRandomSource random;
    const SheetState sheet(bank, random);
    QVERIFY_THROWS_EXCEPTION(InternalError, keepsValueRule(sheet));
}

QTEST_GUILESS_MAIN(TestValueRule)
#include "tst_valuerule.moc"
