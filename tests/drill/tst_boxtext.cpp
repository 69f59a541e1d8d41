// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a pupil's box takes from a paste, and where a text is cut to fit.

#include "drill/BoxText.h"
#include "support/CoreTexts.h"

#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;
using test::u;

class TestBoxText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pastedText_data();
    void pastedText();
    void cutToFit_data();
    void cutToFit();
};

void TestBoxText::pastedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("nothing to drop") << u"(3＋4)×2＝14"_s << u"(3＋4)×2＝14"_s;
    QTest::newRow("LF, CR, tab") << u"1\n2\r3\t4"_s << u"1234"_s;
    const QChar nul(0);
    QTest::newRow("NUL, escape, DEL") << u"5"_s + nul + u"6\x1B"_s + u"7\x7F"_s << u"567"_s;
    QTest::newRow("C1: next line") << u"8\u00859"_s << u"89"_s;
    QTest::newRow("line and paragraph separators") << u"\u2028円\u2029"_s << u"円"_s;
    QTest::newRow("format characters stay") << u"\u200B\u200F\uFEFF"_s << u"\u200B\u200F\uFEFF"_s;
    QTest::newRow("ideographic space stays") << u"あまり\u3000"_s << u"あまり\u3000"_s;
    QTest::newRow("a pair stays") << u"\U0001F600\n"_s << u"\U0001F600"_s;
    QTest::newRow("lone halves stay") << QString(QChar(0xDC00)) + u"\n"_s + QChar(0xD800)
                                      << QString(QChar(0xDC00)) + QChar(0xD800);
}

void TestBoxText::pastedText()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(q(bunsho::pastedText(u(text))), kept);
}

void TestBoxText::cutToFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("cut");
    const QString emoji = u"\U0001F600"_s;
    QTest::newRow("fits") << u"123"_s << 3 << u"123"_s;
    QTest::newRow("cut") << u"123"_s << 2 << u"12"_s;
    QTest::newRow("no room") << u"123"_s << 0 << QString();
    QTest::newRow("less than none") << u"123"_s << -1 << QString();
    QTest::newRow("before a pair") << u"1"_s + emoji << 2 << u"1"_s;
    QTest::newRow("a whole pair") << u"1"_s + emoji + u"2"_s << 3 << u"1"_s + emoji;
    QTest::newRow("a lone low half is one unit")
        << QString(QChar(0xDC00)) + u"12"_s << 1 << QString(QChar(0xDC00));
}

void TestBoxText::cutToFit()
{
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(QString, cut);
    QCOMPARE(q(bunsho::cutToFit(u(text), std::size_t(std::max(room, 0)))), cut);
}

QTEST_MAIN(TestBoxText)
#include "tst_boxtext.moc"
