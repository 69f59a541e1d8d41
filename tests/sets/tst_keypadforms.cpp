// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keypads' table of compatibility forms, which the web edition's sheet
// module reads instead of every form's: a keyboard of every set writes
// exactly the same with it, for every code point there is (the halves of
// surrogate pairs too) and for texts of several characters, and it holds
// only entries of every form's table, of the forms a keyboard reads.

#include "drill/CompatibilityForms.h"
#include "drill/KeyboardText.h"
#include "foundations/RandomSource.h"
#include "foundations/Utf16.h"
#include "sets/ProblemSets.h"
#include "support/CoreTexts.h"
#include "web/WebCore.h"
#include "web/WebValue.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <vector>

using namespace bunsho;
using test::q;

class TestKeypadForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCodePointIsWrittenAsWithEveryForm();
    void textsAreTypedAsWithEveryForm();
    void holdsOnlyTheFormsAKeyboardReads();
};

namespace {

// The code units of one code point; a half of a pair alone.
std::u16string unitsOf(char32_t codePoint)
{
    std::u16string units;
    if (codePoint < 0x10000) {
        units += char16_t(codePoint);
    } else {
        units += char16_t(0xD800 + ((codePoint - 0x10000) >> 10));
        units += char16_t(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    }
    return units;
}

} // namespace

void TestKeypadForms::everyCodePointIsWrittenAsWithEveryForm()
{
    for (const ProblemSet &set : problemSets()) {
        const std::vector<Key> keys = set.keypadKeys();
        const KeyboardText every(keys, allCompatibilityForms());
        const KeyboardText keypads(keys, keypadCompatibilityForms());
        long long mapped = 0;
        for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
            const std::u16string typed = unitsOf(codePoint);
            const std::u16string written = every.written(typed);
            if (keypads.written(typed) != written)
                QFAIL(qPrintable(QStringLiteral("set %1, U+%2: %3 against %4")
                                     .arg(set.number)
                                     .arg(uint(codePoint), 4, 16, QLatin1Char('0'))
                                     .arg(q(keypads.written(typed)), q(written))));
            mapped += written != typed;
        }
        // The keyboards do write many code points as keys do.
        QVERIFY2(mapped > 100, qPrintable(QString::number(mapped)));
    }
}

void TestKeypadForms::textsAreTypedAsWithEveryForm()
{
    // Texts of several characters, drawn from what a keyboard maps and what
    // it does not: every entry's code point, the keys' characters, the
    // halves of pairs alone, letters, ideographs and characters beyond the
    // Basic Multilingual Plane; each typed, composed, pasted and dropped.
    std::vector<char32_t> pool;
    for (const CompatibilityEntry &entry : allCompatibilityForms().entries)
        pool.push_back(entry.codePoint);
    for (char32_t c : {0x61, 0x63, 0x6D, 0x3D, 0x2A, 0x2F, 0x0A, 0x09, 0x3000, 0xD800, 0xDC00,
                       0xDBFF, 0x5186, 0x30FC, 0x2212, 0x1F600, 0x20122, 0x10FFFF})
        pool.push_back(c);
    for (const ProblemSet &set : problemSets()) {
        for (const Key &key : set.keypadKeys())
            for (char16_t unit : key.text)
                pool.push_back(unit);
    }
    SeededRandomSource random(20260103);
    const auto draw = [&](std::size_t count) {
        return std::size_t(random.nextReal() * double(count));
    };
    for (const ProblemSet &set : problemSets()) {
        const std::vector<Key> keys = set.keypadKeys();
        const KeyboardText every(keys, allCompatibilityForms());
        const KeyboardText keypads(keys, keypadCompatibilityForms());
        for (int sample = 0; sample < 4000; ++sample) {
            std::u16string text;
            const std::size_t length = 2 + draw(12);
            for (std::size_t k = 0; k < length; ++k)
                text += unitsOf(pool[draw(pool.size())]);
            EditState state;
            state.text = unitsOf(pool[draw(pool.size())]) + u"12";
            state.cursor = int(draw(state.text.size() + 1));
            state.selectionStart = state.cursor;
            for (web::Entry entry :
                 {web::Entry::Key, web::Entry::Composition, web::Entry::Paste, web::Entry::Drop}) {
                const std::string expected = web::toJson(web::typeInto(every, state, text, entry));
                QCOMPARE(web::toJson(web::typeInto(keypads, state, text, entry)), expected);
            }
            QCOMPARE(q(keypads.written(text)), q(every.written(text)));
        }
    }
}

void TestKeypadForms::holdsOnlyTheFormsAKeyboardReads()
{
    const CompatibilityTable &every = allCompatibilityForms();
    const CompatibilityTable &keypads = keypadCompatibilityForms();
    std::set<std::u16string, std::less<>> read;
    for (const ProblemSet &set : problemSets()) {
        for (std::u16string &form : KeyboardText::formsRead(set.keypadKeys(), every))
            read.insert(std::move(form));
    }
    // Each of its entries is every form's table's, of a form a keyboard
    // reads; and every entry of such a form is among them.
    std::size_t ofReadForms = 0;
    for (const CompatibilityEntry &entry : every.entries)
        ofReadForms += read.contains(every.pool.substr(entry.start, entry.length));
    QCOMPARE(keypads.entries.size(), ofReadForms);
    char32_t previous = 0;
    for (const CompatibilityEntry &entry : keypads.entries) {
        QVERIFY(entry.codePoint > previous);
        previous = entry.codePoint;
        const std::u16string_view form = keypads.pool.substr(entry.start, entry.length);
        QVERIFY(read.contains(form));
        QCOMPARE(q(form), q(every.formOf(entry.codePoint).value()));
    }
    // "１", "＝" and "㎝" are keys' forms; "ﬁ" no key's.
    QVERIFY(keypads.formOf(0xFF11));
    QVERIFY(keypads.formOf(0xFF1D));
    QVERIFY(keypads.formOf(0x339D));
    QVERIFY(!keypads.formOf(0xFB01));
    QVERIFY(keypads.entries.size() * 10 < every.entries.size());
}

QTEST_GUILESS_MAIN(TestKeypadForms)
#include "tst_keypadforms.moc"
