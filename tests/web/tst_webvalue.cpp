// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WebValue.h"

#include <QTest>

#include <cmath>
#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho::web;

// The JSON text the page's module hands over: JSON.parse must give back
// exactly the value, and the text is the one JSON.stringify writes for it.
class TestWebValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbers_data();
    void numbers();
    void texts_data();
    void texts();
    void membersSortedByName();
};

void TestWebValue::numbers_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QByteArray>("json");
    // What JSON.stringify writes for each.
    const struct
    {
        double number;
        const char *json;
    } rows[] = {
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {-7, "-7"},
        {1440, "1440"},
        {10.5, "10.5"},
        {-2.25, "-2.25"},
        {0.1, "0.1"},
        {0.3, "0.3"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {2.0 / 3, "0.6666666666666666"},
        {9.75, "9.75"},
        {0.000001, "0.000001"},
        {123456.789, "123456.789"},
        {4294967296.5, "4294967296.5"},
        {9007199254740991, "9007199254740991"},
        {9007199254740992, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {3.141592653589793, "3.141592653589793"},
    };
    for (const auto &row : rows)
        QTest::addRow("%s", row.json) << row.number << QByteArray(row.json);
}

void TestWebValue::numbers()
{
    QFETCH(double, number);
    QFETCH(QByteArray, json);
    QCOMPARE(QByteArray::fromStdString(toJson(Value(number))), json);
    // It reads back as the very number.
    QCOMPARE(std::strtod(json.constData(), nullptr), number == 0 ? 0.0 : number);
}

void TestWebValue::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("json");
    QTest::addRow("plain") << u"3 + 4"_qs << QByteArray(R"("3 + 4")");
    QTest::addRow("quote and backslash") << u"a\"b\\c"_qs << QByteArray(R"("a\"b\\c")");
    QTest::addRow("controls") << u"\n\r\t\b\f\x01\x1f"_qs
                              << QByteArray(R"("\n\r\t\b\f\u0001\u001f")");
    QTest::addRow("kana and kanji") << u"えんぴつ 3本"_qs
                                    << QByteArray("\"\xe3\x81\x88\xe3\x82\x93\xe3\x81\xb4\xe3\x81"
                                                  "\xa4 3\xe6\x9c\xac\"");
    QTest::addRow("full-width") << u"＋１"_qs << QByteArray("\"\xef\xbc\x8b\xef\xbc\x91\"");
    QTest::addRow("pair") << QString::fromUtf16(u"x\U0001F600y")
                          << QByteArray("\"x\xf0\x9f\x98\x80y\"");
    QTest::addRow("lone high") << QString(QChar(0xD83D)) + u"a"_qs << QByteArray(R"("\ud83da")");
    QTest::addRow("lone low at the end") << u"a"_qs + QChar(0xDE00) << QByteArray(R"("a\ude00")");
    QTest::addRow("low before high")
        << QString(QChar(0xDE00)) + QChar(0xD83D) << QByteArray(R"("\ude00\ud83d")");
    QTest::addRow("empty") << QString() << QByteArray(R"("")");
}

void TestWebValue::texts()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, json);
    const std::u16string units(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
    QCOMPARE(QByteArray::fromStdString(toJson(Value(units))), json);
}

void TestWebValue::membersSortedByName()
{
    Value object = Value::object();
    object.set("top", 3);
    object.set("caption", u"出題");
    object.set("left", 1.5);
    object.set("caption", u"採点"); // replaces the first
    Value &list = object.set("keys", Value::array());
    list.push(true);
    list.push(Value());
    QCOMPARE(QByteArray::fromStdString(toJson(object)),
             QByteArray("{\"caption\":\"\xe6\x8e\xa1\xe7\x82\xb9\",\"keys\":[true,null],"
                        "\"left\":1.5,\"top\":3}"));
}

QTEST_APPLESS_MAIN(TestWebValue)
#include "tst_webvalue.moc"
