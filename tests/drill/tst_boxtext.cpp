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
    void insertedInto_data();
    void insertedInto();
    void fittedEditStateCuts();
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
// Whatever writes into a box, by the one rule: at the caret, over the
// selection, within the maximum length, never half a pair.
void TestBoxText::insertedInto_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    const QString emoji = u"\U0001F600"_s;
    QTest::newRow("at the caret") << u"1＋3"_s << 1 << 1 << 0 << u"2"_s << 10 << u"12＋3"_s << 2;
    QTest::newRow("over the selection")
        << u"abcd"_s << 3 << 1 << 2 << u"1"_s << 10 << u"a1d"_s << 2;
    QTest::newRow("a selection made leftwards")
        << u"abcd"_s << 1 << 1 << 2 << u"xy"_s << 10 << u"axyd"_s << 3;
    QTest::newRow("a full box takes nothing")
        << u"12345"_s << 5 << 5 << 0 << u"6"_s << 5 << u"12345"_s << 5;
    QTest::newRow("a full box takes what replaces its selection")
        << u"12345"_s << 5 << 3 << 2 << u"xyz"_s << 5 << u"123xy"_s << 5;
    QTest::newRow("cut to the room left")
        << u"123"_s << 3 << 3 << 0 << u"456"_s << 5 << u"12345"_s << 5;
    QTest::newRow("a pair that does not fit stays out")
        << u"1234"_s << 4 << 4 << 0 << emoji << 5 << u"1234"_s << 4;
    QTest::newRow("a pair that fits")
        << u"123"_s << 3 << 3 << 0 << emoji << 5 << u"123"_s + emoji << 5;
    QTest::newRow("a caret past the end is at the end")
        << u"12"_s << 9 << 9 << 0 << u"3"_s << 10 << u"123"_s << 3;
    QTest::newRow("a box over its length is cut first")
        << u"1234567"_s << 7 << 7 << 0 << u"8"_s << 5 << u"12345"_s << 5;
}

void TestBoxText::insertedInto()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, inserted);
    QFETCH(int, maxLength);
    QFETCH(QString, after);
    QFETCH(int, caret);
    const EditState before{u(text), cursor, selectionStart, selectionLength};
    const EditState written = bunsho::insertedInto(before, u(inserted), maxLength);
    QCOMPARE(q(written.text), after);
    QCOMPARE(written.cursor, caret);
    QCOMPARE(written.selectionStart, caret);
    QCOMPARE(written.selectionLength, 0);
    QVERIFY(int(written.text.size()) <= maxLength);
    // What the rule lets in is what the box then holds besides its own text.
    const std::u16string fitting =
        fittingText(fittedEditState(before, maxLength), u(inserted), maxLength);
    QVERIFY(u(after).find(fitting) != std::u16string::npos);
}

void TestBoxText::fittedEditStateCuts()
{
    const QString emoji = u"\U0001F600"_s;
    // The box's maximum length, the desktop's line edit's own.
    QCOMPARE(BoxMaxLength, 32767);
    const EditState over{u(QString(u"ab"_s + emoji)), 9, -3, 99};
    const EditState fitted = bunsho::fittedEditState(over, 3);
    QCOMPARE(q(fitted.text), u"ab"_s);
    QCOMPARE(fitted.cursor, 2);
    QCOMPARE(fitted.selectionStart, 0);
    QCOMPARE(fitted.selectionLength, 2);
}

#include "tst_boxtext.moc"
