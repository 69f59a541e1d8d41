// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed texts of the three banks: each sheet's caption and work fields,
// and the characters of the prompts, which are the system's own and so
// exact to the character: ideographic spaces, full-width and ASCII digits,
// the kg sign.

#include "drill/ProblemBank.h"
#include "support/CoreTexts.h"
#include "support/SetRows.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

enum class Holds { Count, Contains, StartsWith };

} // namespace

Q_DECLARE_METATYPE(Holds)
Q_DECLARE_METATYPE(Prompt)

class TestPromptCaptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheet_data();
    void sheet();
    void prompt_data();
    void prompt();
    void set1PromptsHoldNoAsciiSpaceOrBracket();
};

void TestPromptCaptions::sheet_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("workFields");
    // Sets 2 and 3 show the work fields Text10 and Text11.
    QTest::newRow("set 1") << 1 << u"文章問題1"_s << false;
    QTest::newRow("set 2") << 2 << u"文章問題2"_s << true;
    QTest::newRow("set 3") << 3 << u"文章問題3"_s << true;
}

void TestPromptCaptions::sheet()
{
    QFETCH(int, set);
    QFETCH(QString, caption);
    QFETCH(bool, workFields);
    const ProblemSet &listed = test::setNumbered(set);
    QCOMPARE(test::q(listed.windowCaption), caption);
    QCOMPARE(listed.bank().hasWorkFields(), workFields);
}

void TestPromptCaptions::prompt_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<Prompt>("prompt");
    QTest::addColumn<Holds>("holds");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("count"); // for Holds::Count

    using P = Prompt;
    using H = Holds;
    const QString space(QChar(0x3000));
    const QString kg(QChar(0x338F));
    QTest::newRow("1 Label2: one ideographic space") << 1 << P::Problem1 << H::Count << space << 1;
    QTest::newRow("1 Label5: full-width １人") << 1 << P::Problem2 << H::Contains << u"１人"_s << 0;
    QTest::newRow("1 Label11: the kg sign") << 1 << P::Problem5 << H::Contains << kg << 0;
    QTest::newRow("1 Label16: full-width ２倍")
        << 1 << P::Problem10 << H::Contains << u"２倍"_s << 0;
    QTest::newRow("2 Label11: the kg sign twice") << 2 << P::Problem5 << H::Count << kg << 2;
    QTest::newRow("2 Label11: ｋｇ once") << 2 << P::Problem5 << H::Count << u"ｋｇ"_s << 1;
    QTest::newRow("2 Label11: an ASCII 2") << 2 << P::Problem5 << H::StartsWith << u"2つ"_s << 0;
    QTest::newRow("2 Label13: an ASCII 3") << 2 << P::Problem7 << H::StartsWith << u"3辺"_s << 0;
    QTest::newRow("2 Label15: リボン1ｍ") << 2 << P::Problem9 << H::Contains << u"リボン1ｍ"_s << 0;
    QTest::newRow("3 Label2: one ideographic space") << 3 << P::Problem1 << H::Count << space << 1;
    QTest::newRow("3 Label7: one ideographic space") << 3 << P::Problem3 << H::Count << space << 1;
    QTest::newRow("3 Label15: two spaces, then ボール１個")
        << 3 << P::Problem9 << H::Contains << u"\u3000\u3000ボール１個"_s << 0;
    QTest::newRow("3 Label2: an ASCII 1本") << 3 << P::Problem1 << H::Contains << u"1本"_s << 0;
    QTest::newRow("3 Label7: an ASCII 1個") << 3 << P::Problem3 << H::StartsWith << u"1個"_s << 0;
}

void TestPromptCaptions::prompt()
{
    QFETCH(int, set);
    QFETCH(Prompt, prompt);
    QFETCH(Holds, holds);
    QFETCH(QString, part);
    QFETCH(int, count);
    const QString caption = test::q(test::setNumbered(set).bank().promptCaption(prompt));
    switch (holds) {
    case Holds::Count:
        QCOMPARE(caption.count(part), count);
        break;
    case Holds::Contains:
        QVERIFY2(caption.contains(part), qPrintable(caption));
        break;
    case Holds::StartsWith:
        QVERIFY2(caption.startsWith(part), qPrintable(caption));
        break;
    }
}

void TestPromptCaptions::set1PromptsHoldNoAsciiSpaceOrBracket()
{
    const ProblemBank &bank = test::setNumbered(1).bank();
    for (int p = 0; p < PromptCount; ++p) {
        const QString caption = test::q(bank.promptCaption(Prompt(p)));
        QVERIFY2(!caption.contains(u' '), qPrintable(caption));
        QVERIFY2(!caption.contains(u'('), qPrintable(caption)); // slot names in full-width brackets
    }
}

QTEST_GUILESS_MAIN(TestPromptCaptions)
#include "tst_promptcaptions.moc"
