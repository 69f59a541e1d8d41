// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundations/InternalError.h"
#include "foundations/Numbers.h"
#include "support/CoreTexts.h"
#include "support/ScriptedRandomSource.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <random>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using bunsho::test::q;
using bunsho::test::u;

// Checks the number and text functions of bunsho: printing doubles, reading them back loosely or
// strictly, rounding, random draws, range-checked whole arithmetic, and comparison by code unit. A
// slot with a matching _data slot runs once per row, and QFETCH picks up the columns by name, so
// names and types must agree on both sides. No state is kept between slots; what a test needs,
// such as a scripted random source, is built inside it. Several checks chain functions, for
// example text from numberText read back by leadingValue, so a change to one can fail the tests of
// another. Bad input is expected to throw InternalError.
class TestNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberText_data();
    void numberText();
    void numberTextOfTenthsDraws();
    void numberTextRejectsNonFinite();
    void numberTextShortCutsAgreeWithReference();
    void roundToTenths_data();
    void roundToTenths();
    void leadingValue_data();
    void leadingValue();
    void strictValue_data();
    void strictValue();
    void strictValueRejects_data();
    void strictValueRejects();
    void randomWhole_data();
    void randomWhole();
    void randomWholeRejectsBadInput();
    void wholeProduct_data();
    void wholeProduct();
    void wholeProductOutOfRange_data();
    void wholeProductOutOfRange();
    void wholeQuotientRemainder_data();
    void wholeQuotientRemainder();
    void wholeQuotientRemainderFaults_data();
    void wholeQuotientRemainderFaults();
    void textEquals_data();
    void textEquals();
    void codeUnitOrder_data();
    void codeUnitOrder();
};

// The expected texts follow one rule: round to 15 significant digits, drop trailing zeros, and
// leave out the point when no decimals remain. Zeros straight after the point do not count as
// significant, so small values can show more than 15 decimals.
void TestNumbers::numberText_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole 250") << 250.0 << u"250"_s;
    QTest::newRow("10.0 has no point") << 10.0 << u"10"_s;
    QTest::newRow("12 never 12.0") << 12.0 << u"12"_s;
    QTest::newRow("leading zero 0.5") << 0.5 << u"0.5"_s;
    QTest::newRow("negative -1") << -1.0 << u"-1"_s;
    QTest::newRow("9 - 10") << 9.0 - 10.0 << u"-1"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    // The sign of a negative zero must not reach the text as "-0".
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    // The product is the double 0.30000000000000004. Its stray digit is the 17th, so rounding to
    // 15 digits removes it.
    QTest::newRow("0.1 x 3") << 0.1 * 3 << u"0.3"_s;
    QTest::newRow("0.3") << 0.3 << u"0.3"_s;
    QTest::newRow("37 x 0.1") << 37 * 0.1 << u"3.7"_s;
    QTest::newRow("3.7 + 5.2") << 3.7 + 5.2 << u"8.9"_s;
    QTest::newRow("0.1 x 100") << 0.1 * 100 << u"10"_s;
    QTest::newRow("25 / 2") << 25.0 / 2 << u"12.5"_s;
    // Here the error is large enough to survive: the difference is about 0.19999999999999929, and
    // its first 15 significant digits are 0.199999999999999.
    QTest::newRow("10 - 9.8 shows its error") << 10 - 9.8 << u"0.199999999999999"_s;
    QTest::newRow("4.1 - 3.2 shows its error") << 4.1 - 3.2 << u"0.899999999999999"_s;
    QTest::newRow("10 - 9.2") << 10 - 9.2 << u"0.800000000000001"_s;
    QTest::newRow("1000 / 7") << 1000.0 / 7 << u"142.857142857143"_s;
    QTest::newRow("100 / 3") << 100.0 / 3 << u"33.3333333333333"_s;
    QTest::newRow("-100 / 3") << -100.0 / 3 << u"-33.3333333333333"_s;
    QTest::newRow("1000000") << 1e6 << u"1000000"_s;
    // Past 15 digits after the point the form is ours: positional.
    QTest::newRow("10 - 9.9 positional") << 10 - 9.9 << u"0.0999999999999996"_s;
    QTest::newRow("1.2 - 1.1 positional") << 1.2 - 1.1 << u"0.0999999999999999"_s;
    // Small values stay positional however many zeros they need; the rows with an E are the large
    // ones.
    QTest::newRow("tiny") << 1.5e-20 << u"0.000000000000000000015"_s;
    QTest::newRow("15 digits") << 123456789012345.0 << u"123456789012345"_s;
    // Rounding to 15 digits carries all the way to 10^15, which would need 16 digits before the
    // point. The choice of form therefore depends on the rounded value, not on x itself.
    QTest::newRow("rounds to 10^15") << 999999999999999.9 << u"1E+15"_s;
    QTest::newRow("exponent form") << -2.5e20 << u"-2.5E+20"_s;
    QTest::newRow("hundredths") << -1.25 << u"-1.25"_s;
    QTest::newRow("thousandths below 1") << 0.005 << u"0.005"_s;
    QTest::newRow("15 digits with 3 decimals") << 123456789012.345 << u"123456789012.345"_s;
    // Thirteen digits stand before the point, which leaves room for two decimals, so .456 becomes
    // .46.
    QTest::newRow("16 digits round to 15") << 1234567890123.456 << u"1234567890123.46"_s;
}

void TestNumbers::numberText()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(q(bunsho::numberText(x)), text);
}

void TestNumbers::numberTextOfTenthsDraws()
{
    // Every tenths draw k x 0.1 prints as the plain tenth, and reads back as
    // the same double that the tenth itself is.
    for (int k = 0; k <= 100; ++k) {
        // Built from integers alone, so no floating-point error can enter the expectation: k = 37
        // gives "3.7" and k = 40 gives "4".
        const QString expected =
            k % 10 ? u"%1.%2"_s.arg(k / 10).arg(k % 10) : QString::number(k / 10);
        const std::u16string text = bunsho::numberText(k * 0.1);
        QCOMPARE(q(text), expected);
        // The value read back is held against k / 10.0, not k * 0.1, because the two can differ:
        // for k = 3 the product is 0.30000000000000004, while the text "0.3" gives 0.3.
        QCOMPARE(bunsho::leadingValue(text), k / 10.0);
    }
}

// Infinity and NaN have no digits to print, so numberText must throw instead of returning some
// text.
void TestNumbers::numberTextRejectsNonFinite()
{
    QVERIFY_THROWS_EXCEPTION(InternalError,
                             bunsho::numberText(std::numeric_limits<double>::infinity()));
    QVERIFY_THROWS_EXCEPTION(InternalError, bunsho::numberText(std::nan("")));
}

// The expected text comes from numberTextReference, so a deliberate change to the printed form has
// to be made in both functions. The values, more than 600,000 of them, are gathered first and
// compared in one loop at the end.
void TestNumbers::numberTextShortCutsAgreeWithReference()
{
    QList<double> values;
    // Every tenths draw and every sum and difference of two of them, as the
    // banks compute them.
    for (int a = 0; a <= 100; ++a) {
        // Tenths, hundredths and thousandths have short texts, while sevenths mostly fill all 15
        // digits.
        values << a * 0.1 << a * 0.01 << a * 0.001 << a / 7.0 << -a * 0.1;
        // The operands go through text before the arithmetic, so a = 3 enters as 0.3 and not as
        // 0.30000000000000004. Where a is smaller than b, the difference adds negative values.
        for (int b = 0; b <= 100; ++b)
            values << bunsho::leadingValue(bunsho::numberText(a * 0.1))
                    - bunsho::leadingValue(bunsho::numberText(b * 0.1))
                   << bunsho::leadingValue(bunsho::numberText(a * 0.1))
                    + bunsho::leadingValue(bunsho::numberText(b * 0.1));
    }
    // Around the powers of ten, where the digit count of x changes.
    for (double power = 1e-3; power < 1e16; power *= 10) {
        double below = power;
        double above = power;
        for (int k = 0; k < 4; ++k) {
            // Each step moves to the neighbouring double. Just below 1000 that is about
            // 999.9999999999999, which rounds to 1000 at 15 digits and so gains a digit before the
            // point.
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, HUGE_VAL);
            values << below << above << -below;
        }
        // These sit about one unit of the 15th digit below the power, a tenth of such a unit above
        // it at the new digit count, and close to the tie between fifteen nines and the power
        // itself.
        values << power - power * 1e-15 << power + power * 1e-15 << power * 0.9999999999999995;
    }
    // Mostly values at the edge of the 15th digit: 999999999999.9995 has sixteen digits and ends
    // in a 5, so the exact binary value decides which way it rounds.
    values << 999999999999.999 << 999999999999.9995 << 1000000000000.0002 << 99999999999999.95
           << 123456789012.3455 << 0.0005 << 0.00049999999999999 << 12345678901234.5;
    // Doubles of every magnitude the drill can meet, from a fixed seed.
    std::mt19937_64 generator(20261222);
    // The C++ standard fixes the output of mt19937_64 but not of the distributions, so another
    // standard library may produce other values from the same seed.
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // Both ends are included, so magnitudes run from 10^-4 to beyond 10^15, where the exponent
    // form takes over.
    std::uniform_int_distribution<int> exponent(-4, 15);
    for (int k = 0; k < 200000; ++k) {
        const double x = mantissa(generator) * std::pow(10.0, exponent(generator));
        // Besides the raw x, this adds x rounded to thousandths, which has a short text, and three
        // times x rounded to tenths, which carries errors like that of 0.1 * 3.
        values << x << std::round(x * 1000) / 1000 << std::round(x * 10) / 10 * 3;
    }
    // A failing QCOMPARE leaves the slot, so the first mismatch ends the loop.
    for (double x : values)
        QCOMPARE(bunsho::numberText(x), bunsho::numberTextReference(x));
}

// Differences that print with their error in numberText_data must come out as plain tenths here:
// 10 - 9.8 prints as 0.199999999999999 unrounded and as 0.2 after roundToTenths.
void TestNumbers::roundToTenths_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");

    QTest::newRow("10 - 9.8") << 10 - 9.8 << u"0.2"_s;
    QTest::newRow("10 - 9.2") << 10 - 9.2 << u"0.8"_s;
    QTest::newRow("10 - 9.9") << 10 - 9.9 << u"0.1"_s;
    QTest::newRow("4.1 - 3.2") << 4.1 - 3.2 << u"0.9"_s;
    QTest::newRow("0.3 + 0.6") << 0.3 + 0.6 << u"0.9"_s;
    QTest::newRow("whole stays") << 20.0 << u"20"_s;
    QTest::newRow("zero") << 10 - 10.0 << u"0"_s;
    QTest::newRow("99.9") << 100 - 0.1 << u"99.9"_s;
}

void TestNumbers::roundToTenths()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(q(bunsho::numberText(bunsho::roundToTenths(x))), text);
}

// leadingValue reads the longest number at the start of the text, after blanks, and ignores the
// rest. Text without such a number gives 0 and is no error, unlike in strictValue.
void TestNumbers::leadingValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("3700") << u"3700"_s << 3700.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("3.7") << u"3.7"_s << 3.7;
    QTest::newRow("leading blanks") << u"  \t12"_s << 12.0;
    QTest::newRow("stops at a letter") << u"12ｃｍ"_s << 12.0;
    QTest::newRow("stops at a second point") << u"1.2.3"_s << 1.2;
    QTest::newRow("comma is no point") << u"1,5"_s << 1.0;
    QTest::newRow("not a number") << u"Text4"_s << 0.0;
    // Only ASCII digits count; full-width ones end the number before it begins.
    QTest::newRow("full-width digits") << u"１２"_s << 0.0;
    QTest::newRow("minus") << u"-5"_s << -5.0;
    QTest::newRow("plus") << u"+5"_s << 5.0;
    QTest::newRow("lone sign") << u"-"_s << 0.0;
    QTest::newRow("lone point") << u"."_s << 0.0;
    QTest::newRow("point first") << u".5"_s << 0.5;
    QTest::newRow("point last") << u"5."_s << 5.0;
    QTest::newRow("exponent") << u"2e3"_s << 2000.0;
    // An E belongs to the number only when digits follow it; otherwise reading stops in front of
    // it.
    QTest::newRow("E without digits") << u"3E"_s << 3.0;
    QTest::newRow("exponent form of numberText") << u"1E+15"_s << 1e15;
    // The largest double is about 1.7976931348623157E+308. Rounded to 15 digits it becomes
    // slightly larger, so the text overflows, and the result is an infinity with the sign kept,
    // not an exception.
    QTest::newRow("past the largest double") << u"-1.79769313486232E+308"_s << -HUGE_VAL;
    // 323 zeros after the point place the first digit at 10^-324, which gives the smallest
    // positive double. A fixed buffer or a digit limit would lose it.
    QTest::newRow("a subnormal, positional")
        << QString(u"0."_s + QString(323, u'0') + u"494065645841247"_s) << 4.94065645841247e-324;
    QTest::newRow("below every double") << u"1e-400"_s << 0.0;
    QTest::newRow("blank inside stops") << u"1 2"_s << 1.0;
    QTest::newRow("tenths draw") << u"9.9"_s << 9.9;
    QTest::newRow("more than 15 digits") << u"12345678901234567890"_s << 12345678901234567890.0;
    // This is the text numberText gives for 10 - 9.9, so the longer positional form has to be
    // readable too.
    QTest::newRow("16 digits after the point") << u"0.0999999999999996"_s << 0.0999999999999996;
    QTest::newRow("15 digits after the point") << u"0.199999999999999"_s << 0.199999999999999;
}

void TestNumbers::leadingValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(bunsho::leadingValue(u(text)), value);
}

// strictValue needs the whole text to be one number. Blanks around it, leading zeros and a
// trailing point are still accepted.
void TestNumbers::strictValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("problem type 0") << u"0"_s << 0.0;
    QTest::newRow("problem type 10") << u"10"_s << 10.0;
    QTest::newRow("000 is zero") << u"000"_s << 0.0;
    QTest::newRow("10000") << u"10000"_s << 10000.0;
    QTest::newRow("tenths") << u"0.1"_s << 0.1;
    QTest::newRow("blanks around") << u" 12 "_s << 12.0;
    QTest::newRow("minus") << u"-3"_s << -3.0;
    QTest::newRow("point last") << u"5."_s << 5.0;
    QTest::newRow("more than 15 digits") << u"1234567890123456"_s << 1234567890123456.0;
}

void TestNumbers::strictValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(bunsho::strictValue(u(text)), value);
}

// Several of these texts are fine for leadingValue, which reads "1.2.3" as 1.2 and "+5" as 5;
// strictValue must throw for them.
void TestNumbers::strictValueRejects_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << u" "_s;
    QTest::newRow("layout text") << u"Label6"_s;
    QTest::newRow("plus sign") << u"+5"_s;
    QTest::newRow("blank inside") << u"1 2"_s;
    QTest::newRow("two points") << u"1.2.3"_s;
    QTest::newRow("trailing letters") << u"12a"_s;
    QTest::newRow("full-width digits") << u"１２"_s;
    QTest::newRow("lone minus") << u"-"_s;
    QTest::newRow("lone point") << u"."_s;
    // Overflow is an error here, whereas leadingValue returns an infinity.
    QTest::newRow("beyond a double") << u"1e400"_s;
}

void TestNumbers::strictValueRejects()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(InternalError, bunsho::strictValue(u(text)));
}

// The result is real times bound, rounded to the nearest whole number with ties to even, so the
// bound itself can come up. With bound 10, a 0 needs a real up to 0.05, while a 1 has the range
// from 0.05 to 0.15: the two ends get half the weight of the inner values.
void TestNumbers::randomWhole_data()
{
    QTest::addColumn<double>("real");
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("value");

    QTest::newRow("0 gives 0") << 0.0 << 10 << 0;
    QTest::newRow("0.4 rounds down") << 0.04 << 10 << 0;
    QTest::newRow("half goes to even 0") << 0.05 << 10 << 0;
    QTest::newRow("just over half") << 0.0500001 << 10 << 1;
    QTest::newRow("2.5 goes to even 2") << 0.25 << 10 << 2;
    QTest::newRow("37.5 goes to even 38") << 0.375 << 100 << 38;
    QTest::newRow("9.6 rounds up to 10") << 0.96 << 10 << 10;
    QTest::newRow("top of 100") << 0.999 << 100 << 100;
    // 1 - 2^-53 is the largest double below 1, the top of the range that a real may have.
    QTest::newRow("largest real, 1000") << 1.0 - 0x1.0p-53 << 1000 << 1000;
    QTest::newRow("bound 0") << 0.7 << 0 << 0;
}

void TestNumbers::randomWhole()
{
    QFETCH(double, real);
    QFETCH(int, bound);
    QFETCH(int, value);
    test::ScriptedRandomSource source;
    source.appendReal(real);
    QCOMPARE(bunsho::randomWhole(source, bound), value);
    // The one scripted real must be used up, even for bound 0 where the result does not depend on
    // it.
    QCOMPARE(source.remaining(), 0);
}

void TestNumbers::randomWholeRejectsBadInput()
{
    test::ScriptedRandomSource source;
    // Reals must lie in the half-open range from 0 to 1, so 1.0 is already too large; -0.1 covers
    // the lower side.
    source.appendReal(1.0);
    source.appendReal(-0.1);
    QVERIFY_THROWS_EXCEPTION(InternalError, bunsho::randomWhole(source, 10));
    QVERIFY_THROWS_EXCEPTION(InternalError, bunsho::randomWhole(source, 10));
    QVERIFY_THROWS_EXCEPTION(InternalError, bunsho::randomWhole(source, -1));
    QVERIFY_THROWS_EXCEPTION(InternalError, bunsho::randomWhole(source, 40000));
}

// Products must fit a signed 16-bit integer, and both limits, -32768 and 32767, still count as
// inside.
void TestNumbers::wholeProduct_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("product");

    QTest::newRow("100 x 10") << 10 << 100 << 1000;
    QTest::newRow("3 x 100") << 3 << 100 << 300;
    QTest::newRow("1000 x 10") << 1000 << 10 << 10000;
    QTest::newRow("negative") << -3 << 5 << -15;
    QTest::newRow("16-bit top") << 32767 << 1 << 32767;
    QTest::newRow("16-bit bottom") << -32768 << 1 << -32768;
}

void TestNumbers::wholeProduct()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, product);
    QCOMPARE(bunsho::wholeProduct(a, b), product);
    QCOMPARE(q(bunsho::wholeText(bunsho::wholeProduct(a, b))), QString::number(product));
}

// These products fit easily into an int, so only an explicit range check can refuse them: 1000 x
// 33 is 33000, and 32768 is one past the top.
void TestNumbers::wholeProductOutOfRange_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");

    QTest::newRow("33000") << 1000 << 33;
    QTest::newRow("32768") << 32768 << 1;
    QTest::newRow("-40000") << 200 << -200;
}

void TestNumbers::wholeProductOutOfRange()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QVERIFY_THROWS_EXCEPTION(InternalError, bunsho::wholeProduct(a, b));
}

// Both operands are first rounded to whole numbers, ties to even; then the quotient is cut toward
// zero and the remainder takes the sign of the dividend. So -7 by 2 gives -3 and -1, since -3 x 2
// - 1 = -7.
void TestNumbers::wholeQuotientRemainder_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("quotient");
    QTest::addColumn<int>("remainder");

    QTest::newRow("1000 by 7") << 1000.0 << 7.0 << 142 << 6;
    QTest::newRow("200 by 50") << 200.0 << 50.0 << 4 << 0;
    QTest::newRow("199 by 100") << 199.0 << 100.0 << 1 << 99;
    QTest::newRow("smaller dividend") << 7.0 << 10.0 << 0 << 7;
    QTest::newRow("negative dividend") << -7.0 << 2.0 << -3 << -1;
    QTest::newRow("negative divisor") << 7.0 << -2.0 << -3 << 1;
    QTest::newRow("2.5 rounds to 2") << 2.5 << 1.0 << 2 << 0;
    QTest::newRow("3.5 rounds to 4") << 3.5 << 1.0 << 4 << 0;
    // The divisor becomes 2 before dividing, so 7 gives 3 remainder 1; dividing by 2.5 itself
    // would give quotient 2.
    QTest::newRow("divisor 2.5 rounds to 2") << 7.0 << 2.5 << 3 << 1;
}

void TestNumbers::wholeQuotientRemainder()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, quotient);
    QFETCH(int, remainder);
    const WholeDivision division = bunsho::wholeQuotientRemainder(a, b);
    QCOMPARE(division.quotient, quotient);
    QCOMPARE(division.remainder, remainder);
}

void TestNumbers::wholeQuotientRemainderFaults_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");

    QTest::newRow("zero divisor") << 10.0 << 0.0;
    // The zero check has to look at the rounded divisor, because 0.4 is not zero until it is
    // rounded.
    QTest::newRow("divisor rounds to zero") << 10.0 << 0.4;
    QTest::newRow("dividend beyond 32 bits") << 3e9 << 7.0;
    QTest::newRow("divisor beyond 32 bits") << 7.0 << -3e9;
    // NaN compares false with everything, so a range check that only asks whether a value is too
    // large or too small would let it pass.
    QTest::newRow("not a number") << std::nan("") << 7.0;
    // Both operands fit 32 bits but the quotient, 2147483648, does not. In C++ this int division
    // is undefined, so it must be caught before dividing.
    QTest::newRow("quotient overflows") << -2147483648.0 << -1.0;
}

void TestNumbers::wholeQuotientRemainderFaults()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QVERIFY_THROWS_EXCEPTION(InternalError, bunsho::wholeQuotientRemainder(a, b));
}

// Equality is exact, code unit by code unit: no trimming, no folding of full-width to ASCII forms,
// and no comparison by numeric value.
void TestNumbers::textEquals_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same") << u"100×10＝1000"_s << u"100×10＝1000"_s << true;
    QTest::newRow("trailing blank") << u"3"_s << u"3 "_s << false;
    QTest::newRow("full-width equals") << u"＝"_s << u"="_s << false;
    QTest::newRow("full-width plus") << u"＋"_s << u"+"_s << false;
    QTest::newRow("full-width digit") << u"１"_s << u"1"_s << false;
    QTest::newRow("3.0 is not 3") << u"3.0"_s << u"3"_s << false;
    QTest::newRow("kg sign is not kg") << u"㎏"_s << u"ｋｇ"_s << false;
    // A null QString and an empty one must count as the same text.
    QTest::newRow("empty equals empty") << QString() << u""_s << true;
    QTest::newRow("empty is not blank") << QString() << u" "_s << false;
}

void TestNumbers::textEquals()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(bunsho::textEquals(u(a), u(b)), equal);
    // The swapped call makes sure the answer does not depend on the order of the arguments.
    QCOMPARE(bunsho::textEquals(u(b), u(a)), equal);
}

// The order is that of text, not of numbers: the first differing unit decides, so "100" comes
// before "99" because 1 is below 9. When one text is the start of the other, the shorter comes
// first.
void TestNumbers::codeUnitOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("9 after 10") << u"9"_s << u"10"_s << 1;
    QTest::newRow("10 before 9") << u"10"_s << u"9"_s << -1;
    QTest::newRow("100 before 99") << u"100"_s << u"99"_s << -1;
    QTest::newRow("0.9 after 0.5") << u"0.9"_s << u"0.5"_s << 1;
    // The second unit decides: the point (0x2E) is below the digit 0 (0x30).
    QTest::newRow("1.5 before 10") << u"1.5"_s << u"10"_s << -1;
    QTest::newRow("5 after 10") << u"5"_s << u"10"_s << 1;
    QTest::newRow("100 after 10") << u"100"_s << u"10"_s << 1;
    QTest::newRow("15 before 3") << u"15"_s << u"3"_s << -1;
    QTest::newRow("equal") << u"10"_s << u"10"_s << 0;
    QTest::newRow("empty first") << QString() << u"0"_s << -1;
    // Code units, not code points: U+FF0B sorts after the high surrogate
    // of U+1F600, although its code point is smaller.
    QTest::newRow("unsigned units, not code points") << u"＋"_s << u"\U0001F600"_s << 1;
}

void TestNumbers::codeUnitOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const auto result = bunsho::codeUnitOrder(u(a), u(b));
    // Only the sign of the result matters, so it is reduced to -1, 0 or 1 before the comparison.
    QCOMPARE(result < 0 ? -1 : result > 0 ? 1 : 0, order);
    const auto reverse = bunsho::codeUnitOrder(u(b), u(a));
    // Swapping the arguments must flip the sign, and equal texts must stay at 0.
    QCOMPARE(reverse < 0 ? -1 : reverse > 0 ? 1 : 0, -order);
}

// Creates a main function without a GUI application. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
