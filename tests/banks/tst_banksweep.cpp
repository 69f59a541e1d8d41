// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Many seeded poses of every set, each checked against an oracle that works
// in exact whole numbers (and whole tenths) from the texts the pupil sees:
// the model texts are the exact results of the problem posed, every number
// lies in its range, and every model text can be entered with the keypad.

#include "drill/ProblemBank.h"
#include "drill/SheetState.h"
#include "foundations/Numbers.h"
#include "foundations/RandomSource.h"
#include "support/CoreTexts.h"
#include "support/ModelChecks.h"
#include "support/ScriptedRandomSource.h"
#include "support/SetRows.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using namespace bunsho::test;

namespace {

using Int = long long;

// One posed problem as the oracle reads it; every reading fails the test
// through ok when a text is not of its expected form or range.
class Reading
{
public:
    explicit Reading(const SheetState &sheet)
        : m_sheet(sheet)
    {
    }

    // A whole number in lo..hi, a multiple of step.
    Int whole(Box box, Int lo, Int hi, Int step = 1)
    {
        const auto value = wholeOf(q(m_sheet.boxText(box)));
        check(value && *value >= lo && *value <= hi && *value % step == 0, box);
        return value.value_or(lo);
    }

    // Tenths in lo..hi (tenths), written as the plain tenth.
    Int tenths(Box box, Int lo, Int hi)
    {
        const auto value = tenthsOf(q(m_sheet.boxText(box)));
        check(value && *value >= lo && *value <= hi, box);
        return value.value_or(lo);
    }

    void require(bool condition, const char *what)
    {
        if (!condition && m_failure.isEmpty())
            m_failure = QString::fromUtf8(what);
    }

    QString failure() const { return m_failure; }

private:
    static QString boxName(Box box)
    {
        static const QString names[BoxCount] = {u"Text4"_s, u"Text5"_s,  u"Text6"_s,
                                                u"Text7"_s, u"Text10"_s, u"Text11"_s};
        return names[index(box)];
    }

    void check(bool condition, Box box)
    {
        if (!condition && m_failure.isEmpty())
            m_failure = boxName(box) + u" out of form or range: "_s + q(m_sheet.boxText(box));
    }

    const SheetState &m_sheet;
    QString m_failure;
};

struct Expected
{
    QString expression;
    QString answer;
};

QString t(Int value)
{
    return QString::number(value);
}

Expected set1(Reading &r, int type)
{
    switch (type) {
    case 1:
    case 2: {
        const Int a = r.whole(Box::A, 100, 10000, 100);
        const Int i = r.whole(Box::I, 10, 100, 10);
        return {t(a) + u"×"_s + t(i) + u"＝"_s + t(a * i), t(a * i) + u"円"_s};
    }
    case 3: {
        const Int u = r.whole(Box::U, 1, 100);
        return {t(u) + u"×2＝"_s + t(2 * u), t(2 * u) + u"ｃｍ"_s};
    }
    case 4: {
        const Int i = r.whole(Box::I, 10, 100, 10);
        return {t(i) + u"÷2＝"_s + t(i / 2), t(i / 2) + u"ｃｍ"_s};
    }
    case 5: {
        const Int u = r.tenths(Box::U, 1, 100);
        const Int e = r.tenths(Box::E, 1, 100);
        const QString sum = tenthsText(u + e);
        return {tenthsText(u) + u"＋"_s + tenthsText(e) + u"＝"_s + sum, sum + u"ｋｇ"_s};
    }
    case 6: {
        const Int i = r.whole(Box::I, 10, 100, 10);
        const Int u = r.tenths(Box::U, 1, 100);
        r.require(10 * i - u >= 0, "rest of the way is negative");
        const QString rest = tenthsText(10 * i - u);
        return {t(i) + u"－"_s + tenthsText(u) + u"＝"_s + rest, rest + u"ｋｍ"_s};
    }
    case 7: {
        const Int u = r.whole(Box::U, 1, 100);
        const Int e = r.whole(Box::E, 1, 100);
        const Int p = (u + e) * 2;
        return {u"("_s + t(u) + u"＋"_s + t(e) + u")×2＝"_s + t(p), t(p) + u"ｃｍ"_s};
    }
    case 8: {
        const Int u = r.whole(Box::U, 1, 100);
        return {t(u) + u"×3＝"_s + t(3 * u), t(3 * u) + u"ｃｍ"_s};
    }
    case 9: {
        const Int i = r.whole(Box::I, 10, 100, 10);
        const Int u = r.whole(Box::U, 1, 100);
        return {t(u) + u"×"_s + t(i) + u"＝"_s + t(u * i), t(u * i) + u"ｃ㎡"_s};
    }
    default: {
        const Int u = r.whole(Box::U, 1, 100);
        const Int area = u * (2 * u);
        return {t(u) + u"×("_s + t(u) + u"×2)＝"_s + t(area), t(area) + u"ｃ㎡"_s};
    }
    }
}

// a ÷ b must come out whole; the quotient is the answer.
Int exactQuotient(Reading &r, Int a, Int b, Int lo, Int hi)
{
    r.require(b > 0 && a % b == 0, "division does not come out even");
    const Int q = b > 0 ? a / b : 0;
    r.require(q >= lo && q <= hi, "quotient out of range");
    return q;
}

Expected set2(Reading &r, int type, Occasion occasion)
{
    switch (type) {
    case 1: {
        const Int a = r.whole(Box::A, 2, 1000);
        const Int i = r.whole(Box::I, 1, 100);
        const Int q = exactQuotient(r, a, i, 2, 10);
        r.require(r.whole(Box::WorkField1, 2, 10) == q, "Text10 is not the answer");
        return {t(a) + u"÷"_s + t(i) + u"＝"_s + t(q), t(q) + u"本"_s};
    }
    case 2: {
        const Int a = r.whole(Box::A, 100, 49000);
        const Int i = r.whole(Box::I, 1, 49);
        const Int q = exactQuotient(r, a, i, 100, 1000);
        r.require(q % 100 == 0, "fee is not a multiple of 100");
        return {t(a) + u"÷"_s + t(i) + u"＝"_s + t(q), t(q) + u"円"_s};
    }
    case 3:
        return set1(r, 3);
    case 4:
        return set1(r, 4);
    case 5: {
        const Int u = r.tenths(Box::U, 1, 100);
        const Int e = r.tenths(Box::E, 0, 99);
        r.require(u > e, "the total is not the greater weight");
        const QString rest = tenthsText(u - e);
        return {tenthsText(u) + u"－"_s + tenthsText(e) + u"＝"_s + rest, rest + u"ｋｇ"_s};
    }
    case 6: {
        const Int a = r.whole(Box::A, 2, 1010);
        const Int i = r.whole(Box::I, 1, 10);
        const Int e = r.whole(Box::E, 1, 10);
        const Int q = exactQuotient(r, a - e, i, 1, 100);
        if (occasion == Occasion::Load)
            r.require(codeUnitOrder(test::u(t(q)), test::u(t(e))) > 0,
                      "load condition of the price not met");
        return {u"("_s + t(a) + u"－"_s + t(e) + u")÷"_s + t(i) + u"＝"_s + t(q), t(q) + u"円"_s};
    }
    case 7: {
        const Int i = r.tenths(Box::I, 21, 100);
        const Int u = r.tenths(Box::U, 21, 100);
        const Int e = r.tenths(Box::E, 21, 100);
        r.require(i < u + e && u < i + e && e < i + u, "sides cannot form a triangle");
        const QString sum = tenthsText(i + u + e);
        return {tenthsText(i) + u"＋"_s + tenthsText(u) + u"＋"_s + tenthsText(e) + u"＝"_s + sum,
                sum + u"ｃｍ"_s};
    }
    case 8:
    case 9: {
        const Int a = r.whole(Box::A, 3, type == 8 ? 1000 : 10000);
        const Int e = r.whole(Box::E, 3, 10);
        const Int q = exactQuotient(r, a, e, 1, type == 8 ? 100 : 1000);
        return {t(a) + u"÷"_s + t(e) + u"＝"_s + t(q), t(q) + u"円"_s};
    }
    default: {
        const Int a = r.whole(Box::A, 101, 1000);
        const Int e = r.whole(Box::E, 4, 100);
        r.require(r.whole(Box::WorkField2, 0, 99) == a % e, "Text11 is not the remainder");
        return {t(a) + u"÷"_s + t(e) + u"＝"_s + t(a / e) + u"あまり"_s + t(a % e),
                t(a / e) + u"本できて"_s + t(a % e) + u"ｃｍあまる"_s};
    }
    }
}

Expected set3(Reading &r, int type)
{
    switch (type) {
    case 1: {
        const Int a = r.whole(Box::A, 2, 100);
        const Int i = r.whole(Box::I, 1, 100);
        const Int u = r.whole(Box::U, 1, 10);
        const Int total = (a + i) * u;
        return {u"("_s + t(a) + u"＋"_s + t(i) + u")×"_s + t(u) + u"＝"_s + t(total),
                t(total) + u"円"_s};
    }
    case 2: {
        const Int a = r.whole(Box::A, 1, 4900);
        const Int i = r.whole(Box::I, 1, 49);
        const Int q = exactQuotient(r, a, i, 1, 100);
        return {t(a) + u"÷"_s + t(i) + u"＝"_s + t(q), t(q) + u"台"_s};
    }
    case 3: {
        const Int a = r.whole(Box::A, 1, 100);
        const Int i = r.whole(Box::I, 1, 10);
        const Int u = r.whole(Box::U, 1, 100);
        const Int e = r.whole(Box::E, 1, 10);
        const Int total = a * i + u * e;
        return {t(a) + u"×"_s + t(i) + u"＋"_s + t(u) + u"×"_s + t(e) + u"＝"_s + t(total),
                t(total) + u"円"_s};
    }
    case 4: {
        const Int a = r.whole(Box::A, 1, 100);
        const Int i = r.whole(Box::I, 1, 100);
        return {t(a) + u"×"_s + t(i) + u"＝"_s + t(a * i), t(a * i) + u"ｃ㎡"_s};
    }
    case 5: {
        const Int a = r.whole(Box::A, 1, 100);
        const Int i = r.whole(Box::I, 1, 10000);
        const Int q = exactQuotient(r, i, a, 1, 100);
        return {t(i) + u"÷"_s + t(a) + u"＝"_s + t(q), t(q) + u"ｃｍ"_s};
    }
    case 6: {
        const Int a = r.whole(Box::A, 1, 10000);
        const Int i = r.whole(Box::I, 1, 100);
        const Int q = exactQuotient(r, a, i, 1, 100);
        return {t(a) + u"÷"_s + t(i) + u"＝"_s + t(q), t(q) + u"ｋｇ"_s};
    }
    case 7: {
        const Int a = r.whole(Box::A, 3, 300, 3);
        return {t(a) + u"÷3＝"_s + t(a / 3), t(a / 3) + u"ｃｍ"_s};
    }
    case 8: {
        // The divisor d to be found: a = d × quotient + remainder.
        const Int a = r.whole(Box::A, 2, 100);
        const Int q = r.whole(Box::I, 1, 100);
        const Int rem = r.whole(Box::U, 0, 9);
        const Int d = exactQuotient(r, a - rem, q, 1, 10);
        r.require(rem < d && d < a, "remainder or divisor out of range");
        return {u"("_s + t(a) + u"－"_s + t(rem) + u")÷□＝"_s + t(q), t(d)};
    }
    case 9: {
        // The price p: paid = count × p + change, change < p.
        const Int paid = r.whole(Box::I, 1000, 10000, 1000);
        const Int count = r.whole(Box::A, 10, 10000);
        const Int change = r.whole(Box::U, 0, 99);
        const Int p = exactQuotient(r, paid - change, count, 1, 100);
        r.require(change < p, "change not smaller than the price");
        return {u"("_s + t(paid) + u"－"_s + t(change) + u")÷"_s + t(count) + u"＝"_s + t(p),
                t(p) + u"円"_s};
    }
    default: {
        const Int a = r.whole(Box::A, 101, 1000);
        const Int i = r.whole(Box::I, 11, 100);
        r.require(r.whole(Box::WorkField1, 1, 90) == a / i, "Text10 is not the quotient");
        return {t(a) + u"÷"_s + t(i) + u"＝"_s + t(a / i) + u"あまり"_s + t(a % i),
                t(a / i) + u"枚できて"_s + t(a % i) + u"ｋｇあまる"_s};
    }
    }
}

} // namespace

class TestBankSweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sweep_data();
    void sweep();
};

void TestBankSweep::sweep_data()
{
    test::addSetRows("set ");
}

// The reference models of the sets, by number.
using Oracle = std::function<Expected(Reading &, int type, Occasion occasion)>;
const std::map<int, Oracle> oracles{
    {1, [](Reading &r, int type, Occasion) { return set1(r, type); }},
    {2, [](Reading &r, int type, Occasion occasion) { return set2(r, type, occasion); }},
    {3, [](Reading &r, int type, Occasion) { return set3(r, type); }},
};

void TestBankSweep::sweep()
{
    QFETCH(int, set);
    const ProblemSet &listed = setNumbered(set);
    const ProblemBank &bank = listed.bank();
    const QStringList keys = keyTexts(listed);
    // A set without a reference model here yet is still checked for its
    // prompts and for model texts that the keypad can enter.
    const auto oracle = oracles.find(set);

    ReplayableSource random(1000003ull * set);
    std::unique_ptr<SheetState> sheet;
    std::array<int, 11> types{};
    constexpr int Poses = 30000;

    for (int k = 0; k < Poses; ++k) {
        // Every fifth problem comes from a fresh load: set 2 differs there.
        const Occasion occasion = k % 5 == 0 ? Occasion::Load : Occasion::Pose;
        if (occasion == Occasion::Load) {
            sheet = std::make_unique<SheetState>(bank, random);
            sheet->load();
        } else {
            sheet->pose();
        }
        const SheetState &posed = *sheet;

        const int type = *posed.problemType();
        QVERIFY(type >= 0 && type <= 10);
        ++types[type];
        const Prompt prompt = Prompt(type == 0 || type == 10 ? 9 : type - 1);
        for (int p = 0; p < PromptCount; ++p)
            QCOMPARE(posed.promptVisible(Prompt(p)), Prompt(p) == prompt);

        const QString expression = q(posed.modelExpression());
        const QString answer = q(posed.modelAnswer());
        const QString context =
            u"set %1, problem %2: %3 / %4"_s.arg(set).arg(type).arg(expression, answer);
        if (oracle != oracles.end()) {
            Reading reading(posed);
            const Expected expected = oracle->second(reading, type, occasion);
            QVERIFY2(reading.failure().isEmpty(),
                     qPrintable(context + u": "_s + reading.failure()));
            QVERIFY2(expression == expected.expression,
                     qPrintable(context + u" expected "_s + expected.expression));
            QVERIFY2(answer == expected.answer,
                     qPrintable(context + u" expected "_s + expected.answer));
        }
        QVERIFY2(isKeypadText(expression, keys), qPrintable(context));
        QVERIFY2(isKeypadText(answer, keys), qPrintable(context));
    }
    // Every problem came up about one time in ten; 0 and 10 share one.
    for (int type = 1; type <= 9; ++type)
        QVERIFY2(types[type] > Poses / 10 * 0.8, qPrintable(QString::number(types[type])));
    QVERIFY(types[0] + types[10] > Poses / 10 * 0.8);
}

QTEST_GUILESS_MAIN(TestBankSweep)
#include "tst_banksweep.moc"
