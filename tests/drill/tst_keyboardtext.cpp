// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a keyboard writes into the pupil's boxes: the keyboard's forms of
// the keypad's signs as the set's keypad writes them, everything else as
// typed; and the compatibility forms of single code points behind that.

#include "drill/CompatibilityForms.h"
#include "drill/KeyboardText.h"
#include "layout/SheetLayout.h"
#include "support/CoreTexts.h"
#include "support/SetRows.h"

#include <QTest>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::q;
using test::u;

class TestKeyboardText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compatibilityForm_data();
    void compatibilityForm();
    void tableIsSortedAndInThePool();
    void onTheSetsKeypads_data();
    void onTheSetsKeypads();
    void writtenAsTheKeypadWritesIt_data();
    void writtenAsTheKeypadWritesIt();
    void followsTheKeysItIsGiven_data();
    void followsTheKeysItIsGiven();
    void noKeysWriteEverythingAsTyped();
};

void TestKeyboardText::compatibilityForm_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<bool>("hasForm");
    QTest::addColumn<QString>("form");
    QTest::newRow("full-width 1") << 0xFF11u << true << u"1"_s;
    QTest::newRow("full-width =") << 0xFF1Du << true << u"="_s;
    QTest::newRow("no-break space") << 0xA0u << true << u" "_s;
    QTest::newRow("square cm") << 0x339Du << true << u"cm"_s;
    QTest::newRow("square cm²") << 0x33A0u << true << u"cm2"_s;
    QTest::newRow("mathematical bold 1") << 0x1D7CFu << true << u"1"_s;
    // Ideographs of the compatibility supplement, one of whose forms lies
    // beyond the Basic Multilingual Plane too.
    QTest::newRow("CJK compatibility ideograph") << 0x2F801u << true << u"\u4E38"_s;
    QTest::newRow("CJK compatibility ideograph, a pair") << 0x2F803u << true << u"\U00020122"_s;
    QTest::newRow("one into 18") << 0xFDFAu << true
                                 << u"\u0635\u0644\u0649 \u0627\u0644\u0644\u0647 "
                                    u"\u0639\u0644\u064A\u0647 \u0648\u0633\u0644\u0645"_s;
    QTest::newRow("ASCII c is its own") << 0x63u << false << QString();
    QTest::newRow("minus sign is its own") << 0x2212u << false << QString();
    QTest::newRow("long vowel mark is its own") << 0x30FCu << false << QString();
    QTest::newRow("× is its own") << 0xD7u << false << QString();
    QTest::newRow("kanji is its own") << 0x5186u << false << QString();
    QTest::newRow("a half of a pair") << 0xD800u << false << QString();
    QTest::newRow("the last code point") << 0x10FFFFu << false << QString();
}

void TestKeyboardText::compatibilityForm()
{
    QFETCH(uint, codePoint);
    QFETCH(bool, hasForm);
    QFETCH(QString, form);
    const std::optional<std::u16string_view> found = bunsho::compatibilityForm(char32_t(codePoint));
    QCOMPARE(found.has_value(), hasForm);
    if (found)
        QCOMPARE(q(*found), form);
}

void TestKeyboardText::tableIsSortedAndInThePool()
{
    // Every entry of the generated table: in the order of code points, its
    // form inside the pool, and its form what Qt's own Unicode data says
    // for the code points both know.
    const auto entries = compatibilityEntries();
    const std::u16string_view pool = compatibilityPool();
    QVERIFY(entries.size() > 4000);
    char32_t previous = 0;
    qsizetype sameAsQt = 0;
    for (const CompatibilityEntry &entry : entries) {
        QVERIFY(entry.codePoint > previous);
        previous = entry.codePoint;
        QVERIFY(entry.length > 0);
        QVERIFY(std::size_t(entry.start) + entry.length <= pool.size());
        const QString character = QString::fromUcs4(&entry.codePoint, 1);
        const QString form = q(pool.substr(entry.start, entry.length));
        QVERIFY(form != character);
        if (QChar::unicodeVersion(entry.codePoint) != QChar::Unicode_Unassigned
            && character.normalized(QString::NormalizationForm_KC) == form)
            ++sameAsQt;
    }
    // Qt's tables are of another Unicode version; the forms they both know
    // are the same nearly everywhere.
    QVERIFY2(sameAsQt >= qsizetype(entries.size()) * 99 / 100,
             qPrintable(u"%1 of %2"_s.arg(sameAsQt).arg(entries.size())));
}

void TestKeyboardText::onTheSetsKeypads_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    // clang-format off
    for (const int set : test::listedSetNumbers()) {
        const auto row = [set](const char *name) -> QTestData & {
            return QTest::addRow("set %d: %s", set, name) << set;
        };
        row("ASCII signs") << u"3900*20=78000"_s << u"3900×20＝78000"_s;
        row("slash") << u"12/3"_s << u"12÷3"_s;
        row("full-width digits and plus") << u"１２＋３"_s << u"12＋3"_s;
        row("full-width asterisk and slash") << u"2＊3／4"_s << u"2×3÷4"_s;
        row("hyphen-minus") << u"10-9.2"_s << u"10－9.2"_s;
        row("full-width point and brackets") << u"（０．５＋１）"_s << u"(0.5＋1)"_s;
        row("ASCII brackets") << u"(3+4)"_s << u"(3＋4)"_s;
        row("c alone") << u"5c"_s << u"5ｃ"_s;
        row("cm") << u"5cm"_s << u"5ｃｍ"_s;
        row("kg and km") << u"5kg 6km"_s << u"5ｋｇ 6ｋｍ"_s;
        row("square cm") << u"5㎝"_s << u"5ｃｍ"_s;
        row("square kg and km") << u"5㎏6㎞"_s << u"5ｋｇ6ｋｍ"_s;
        row("square cm²") << u"5㎠"_s << u"5ｃ㎡"_s;
        row("square m², a key's own character") << u"5㎡"_s << u"5㎡"_s;
        row("superscript two") << u"ｃm²"_s << u"ｃｍ2"_s;
        row("the keypad's own texts") << u"(3＋4)×2＝14ｃ㎡"_s << u"(3＋4)×2＝14ｃ㎡"_s;
        row("minus sign stays") << u"−3"_s << u"−3"_s;
        row("long vowel mark stays") << u"ー3"_s << u"ー3"_s;
        row("upper case stays") << u"5CM 5ＣＭ"_s << u"5CM 5ＣＭ"_s;
        row("m as ｍ, x as typed") << u"5mm x"_s << u"5ｍｍ x"_s;
        row("kanji stays") << u"5円6個"_s << u"5円6個"_s;
        row("half-width katakana of クリア, no Insert key") << u"ｸﾘｱ"_s << u"ｸﾘｱ"_s;
        row("mathematical bold digits (pairs)") << u"\U0001D7CF\U0001D7D0"_s << u"12"_s;
        row("mathematical bold c and m (pairs)") << u"9\U0001D41C\U0001D426"_s << u"9ｃｍ"_s;
        row("emoji (a pair) stays") << u"\U0001F600"_s << u"\U0001F600"_s;
        row("lone halves stay") << QString(QChar(0xDC00)) + u"1"_s + QChar(0xD800)
                                << QString(QChar(0xDC00)) + u"1"_s + QChar(0xD800);
        row("control characters stay") << u"1\t2"_s << u"1\t2"_s;
        row("nothing") << QString() << QString();
    }
    // The word keys and the keys of sheets 2 and 3 alone.
    QTest::newRow("set 1: 本 is no key") << 1 << u"5本"_s << u"5本"_s;
    QTest::newRow("set 2: 本 is a key") << 2 << u"5本"_s << u"5本"_s;
    QTest::newRow("set 2: あまり") << 2 << u"1あまり1"_s << u"1あまり1"_s;
    QTest::newRow("set 3: □ and 枚") << 3 << u"÷□＝3枚"_s << u"÷□＝3枚"_s;
    // clang-format on
}

void TestKeyboardText::onTheSetsKeypads()
{
    QFETCH(int, set);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const std::vector<Key> keys = test::setNumbered(set).keypadKeys();
    const KeyboardText keyboard(keys);
    QCOMPARE(q(keyboard.written(u(typed))), written);
    // What is written is written again as it is.
    QCOMPARE(q(keyboard.written(u(written))), written);
}

void TestKeyboardText::writtenAsTheKeypadWritesIt_data()
{
    test::addSetRows("set ");
}

void TestKeyboardText::writtenAsTheKeypadWritesIt()
{
    // Every Insert key's text, and the keyboard's form of it (each character
    // as its compatibility form, "×" and "÷" as "*" and "/"), is written as
    // the key writes it.
    QFETCH(int, set);
    const std::vector<Key> keys = test::setNumbered(set).keypadKeys();
    const KeyboardText keyboard(keys);
    int keyboardForms = 0;
    for (const Key &key : keys) {
        if (key.action != KeyAction::Insert)
            continue;
        const QString text = q(key.text);
        QCOMPARE(q(keyboard.written(key.text)), text);
        QString typed = text.normalized(QString::NormalizationForm_KC);
        typed.replace(u'×', u'*').replace(u'÷', u'/');
        if (typed == text || typed == u"cm2")
            continue; // its own form, or "ｃ㎡", which "cm2" is not: "ｃｍ2"
        ++keyboardForms;
        QCOMPARE(q(keyboard.written(u(typed))), text);
    }
    // The four signs, "＝", "ｃｍ", "ｋｇ" and "ｋｍ" (the digits are ASCII).
    QCOMPARE(keyboardForms, 8);
}

void TestKeyboardText::followsTheKeysItIsGiven_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    const QStringList fullWidth{u"（"_s, u"）"_s, u"１"_s, u"＊"_s, u"／"_s, u"ｍ"_s};
    QTest::newRow("brackets in full width") << fullWidth << u"(1)"_s << u"（１）"_s;
    QTest::newRow("* and / are their own keys") << fullWidth << u"1*1/1"_s << u"１＊１／１"_s;
    QTest::newRow("no cm key: a character at a time") << fullWidth << u"㎝m"_s << u"㎝ｍ"_s;
    const QStringList ascii{u"="_s, u"c"_s, u"m"_s, u"cm"_s, u"×"_s};
    QTest::newRow("ASCII keys") << ascii << u"＝ｃｍ㎝"_s << u"=cmcm"_s;
    QTest::newRow("* counts as ×, / as no ÷") << ascii << u"*/"_s << u"×/"_s;
    QTest::newRow("of one form, the first key") << QStringList{u"1"_s, u"１"_s} << u"¹"_s << u"1"_s;
    QTest::newRow("a key's own character stays")
        << QStringList{u"1"_s, u"１"_s} << u"１1"_s << u"１1"_s;
    QTest::newRow("a key of several characters: whole and each")
        << QStringList{u"ｋｇ"_s} << u"㎏kg"_s << u"ｋｇｋｇ"_s;
    QTest::newRow("no keys") << QStringList() << u"=１㎝"_s << u"=１㎝"_s;
}

void TestKeyboardText::followsTheKeysItIsGiven()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    std::vector<std::u16string> texts;
    for (const QString &key : keys)
        texts.push_back(u(key));
    std::vector<Key> keypad;
    for (const std::u16string &text : texts)
        keypad.push_back({text, KeyAction::Insert});
    // A Clear key writes nothing, whatever its caption.
    keypad.push_back({u"=", KeyAction::Clear});
    keypad.push_back({u"2", KeyAction::Clear});
    const KeyboardText keyboard(keypad);
    texts.clear(); // the keyboard keeps copies of the keys' texts
    QCOMPARE(q(keyboard.written(u(typed))), written);
    QCOMPARE(q(keyboard.written(u"２")), u"２"_s);
}

void TestKeyboardText::noKeysWriteEverythingAsTyped()
{
    const KeyboardText keyboard;
    QCOMPARE(q(keyboard.written(u"3900*20=78000")), u"3900*20=78000"_s);
    QCOMPARE(q(keyboard.written(u"１２㎝")), u"１２㎝"_s);
}

QTEST_MAIN(TestKeyboardText)
#include "tst_keyboardtext.moc"
