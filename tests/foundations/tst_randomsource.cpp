// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundations/Numbers.h"
#include "foundations/RandomSource.h"

#include <QTest>

#include <array>
#include <cmath>

using namespace bunsho;

class TestRandomSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void realsLieInUnitInterval();
    void realsCarry53Bits();
    void seedIsRepeatable();
    void reseedsInQuickSuccessionDiffer();
    void randomWholeEndsHaveHalfWeight_data();
    void randomWholeEndsHaveHalfWeight();
};

void TestRandomSource::realsLieInUnitInterval()
{
    ClockRandomSource source;
    source.seed(7);
    double low = 1.0;
    double high = 0.0;
    for (int k = 0; k < 100000; ++k) {
        const double r = source.nextReal();
        QVERIFY(r >= 0.0 && r < 1.0);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    QVERIFY(low < 0.001);
    QVERIFY(high > 0.999);
}

void TestRandomSource::realsCarry53Bits()
{
    // Every real is a multiple of 2^-53; a source of only 24 or 32 bits
    // would leave the bits below 2^-32 always zero.
    ClockRandomSource source;
    source.seed(11);
    int withLowBits = 0;
    for (int k = 0; k < 1000; ++k) {
        const double scaled = source.nextReal() * 0x1.0p53;
        QCOMPARE(scaled, std::floor(scaled));
        if (std::fmod(scaled, 0x1.0p21) != 0.0)
            ++withLowBits;
    }
    QVERIFY2(withLowBits > 990, qPrintable(QString::number(withLowBits)));
}

void TestRandomSource::seedIsRepeatable()
{
    ClockRandomSource a;
    ClockRandomSource b;
    a.seed(2026);
    b.seed(2026);
    for (int k = 0; k < 100; ++k)
        QCOMPARE(a.nextReal(), b.nextReal());
}

void TestRandomSource::reseedsInQuickSuccessionDiffer()
{
    // Two Poses one right after the other must not repeat one problem.
    ClockRandomSource source;
    std::array<double, 64> first{};
    for (double &r : first) {
        source.reseed();
        r = source.nextReal();
    }
    std::sort(first.begin(), first.end());
    QVERIFY(std::adjacent_find(first.begin(), first.end()) == first.end());
}

void TestRandomSource::randomWholeEndsHaveHalfWeight_data()
{
    QTest::addColumn<int>("bound");
    QTest::newRow("10") << 10;
    QTest::newRow("100") << 100;
    QTest::newRow("1000") << 1000;
}

void TestRandomSource::randomWholeEndsHaveHalfWeight()
{
    QFETCH(int, bound);
    // With a fixed seed the counts are fixed; the bounds are still set at
    // about eight standard deviations, so a change of generator would not
    // make the test flaky either.
    const int draws = 400 * bound * 10;
    ClockRandomSource source;
    source.seed(20261222);
    QList<int> counts(bound + 1, 0);
    for (int k = 0; k < draws; ++k) {
        const int value = randomWhole(source, bound);
        QVERIFY(value >= 0 && value <= bound);
        ++counts[value];
    }
    const double inner = double(draws) / bound; // expected count of 1 .. bound-1
    const double tolerance = 8 * std::sqrt(inner);
    for (int value = 1; value < bound; ++value)
        QVERIFY2(std::abs(counts[value] - inner) < tolerance,
                 qPrintable(QStringLiteral("%1 came %2 times").arg(value).arg(counts[value])));
    for (int end : {0, bound})
        QVERIFY2(std::abs(counts[end] - inner / 2) < tolerance,
                 qPrintable(QStringLiteral("end %1 came %2 times").arg(end).arg(counts[end])));
}

QTEST_GUILESS_MAIN(TestRandomSource)
#include "tst_randomsource.moc"
