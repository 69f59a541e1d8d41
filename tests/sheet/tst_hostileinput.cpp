// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a child may paste or type into the boxes: huge texts, lone
// surrogates, control characters, direction marks. Nothing crashes or
// stalls, and only the model text itself is marked "○". A paste loses its
// line breaks and control characters, the keyboard's forms of the keypad's
// signs are written as the keypad writes them, and a full box never takes
// half of a surrogate pair.

#include "kit/Appearance.h"
#include "sheet/SheetWindow.h"
#include "support/CoreTexts.h"
#include "support/PupilInput.h"
#include "support/ScriptedRandomSource.h"
#include "support/SetRows.h"
#include "support/SheetPhase.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

class TestHostileInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareAppearance(); }
    void init();
    void cleanup() { m_window.reset(); }
    void oddTexts_data();
    void oddTexts();
    void megabytePaste_data();
    void megabytePaste();
    void keysAtTheEndOfAFullBox();
    void pasteLosesLineBreaksAndControls_data();
    void pasteLosesLineBreaksAndControls();
    void fullBoxTakesNoHalfPair_data();
    void fullBoxTakesNoHalfPair();

private:
    QLineEdit *box(const QString &name) { return m_window->findChild<QLineEdit *>(name); }
    QString mark(const QString &name) { return m_window->findChild<QLabel *>(name)->text(); }
    void grade() { test::click(m_window->findChild<QPushButton *>(u"Command30"_s)); }

    test::ReplayableSource m_random{77};
    std::unique_ptr<SheetWindow> m_window;
};

void TestHostileInput::init()
{
    m_window = std::make_unique<SheetWindow>(test::setNumbered(2), m_random);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestHostileInput::oddTexts_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("lone high surrogate") << QString() << QString(QChar(0xD800));
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) << QString();
    QTest::newRow("control characters") << u"\x01\x02"_s << u"\x1B\x7F"_s;
    QTest::newRow("right-to-left mark") << u"\u200F"_s << QString();
    QTest::newRow("left-to-right override") << u"\u202D"_s << u"\u202C"_s;
    QTest::newRow("zero-width space") << QString() << u"\u200B"_s;
    QTest::newRow("combining mark") << QString() << u"\u0301"_s;
    QTest::newRow("byte order mark") << u"\uFEFF"_s << QString();
    QTest::newRow("emoji") << u"\U0001F600"_s << QString();
}

void TestHostileInput::oddTexts()
{
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    const QString expression = test::q(m_window->state().modelExpression());
    const QString answer = test::q(m_window->state().modelAnswer());
    for (const QString &name : {u"Text1"_s, u"Text2"_s, u"Text3"_s}) {
        box(name)->setFocus();
        box(name)->setText(prefix + (name == u"Text2" ? answer : expression) + suffix);
    }
    grade();
    QCOMPARE(mark(u"Label19"_s), u"×"_s);
    QCOMPARE(mark(u"Label20"_s), u"×"_s);
    // The model texts themselves, entered after all that, are right.
    box(u"Text1"_s)->setText(expression);
    box(u"Text2"_s)->setText(answer);
    grade();
    QCOMPARE(mark(u"Label19"_s), u"○"_s);
    QCOMPARE(mark(u"Label20"_s), u"○"_s);
}

void TestHostileInput::megabytePaste_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("expression") << u"Text1"_s;
    QTest::newRow("answer") << u"Text2"_s;
    QTest::newRow("scratch box") << u"Text3"_s;
}

void TestHostileInput::megabytePaste()
{
    QFETCH(QString, name);
    QLineEdit *edit = box(name);
    QString huge = test::q(m_window->state().modelExpression());
    while (huge.size() < 1024 * 1024)
        huge += huge;
    QApplication::clipboard()->setText(huge);
    test::click(edit);
    QElapsedTimer clock;
    clock.start();
    QTest::keySequence(edit->window()->windowHandle(), QKeySequence::Paste);
    grade();
    test::click(m_window->findChild<QPushButton *>(u"Command29"_s));
    // A box keeps at most its maximum length of what was pasted.
    QVERIFY(!edit->text().isEmpty() || name != u"Text3");
    QVERIFY(edit->text().size() <= edit->maxLength());
    QCOMPARE(test::q(m_window->state().inputText(name == u"Text1"       ? InputBox::Expression
                                                     : name == u"Text2" ? InputBox::Answer
                                                                        : InputBox::Scratch)),
             edit->text());
    qInfo("paste, grade and pose with a megabyte on the clipboard: %lld ms", clock.elapsed());
    QCOMPARE(test::phaseOf(m_window->state()), test::Phase::Posed);
}

void TestHostileInput::keysAtTheEndOfAFullBox()
{
    QLineEdit *expression = box(u"Text1"_s);
    expression->setText(QString(expression->maxLength(), u'9'));
    expression->setFocus();
    expression->end(false);
    m_window->state().boxFocused(InputBox::Expression);
    test::click(m_window->findChild<QPushButton *>(u"Command5"_s));
    QCOMPARE(expression->text().size(), expression->maxLength());
    // What is graded is what the box holds.
    QCOMPARE(test::q(m_window->state().inputText(InputBox::Expression)), expression->text());
    grade();
    QCOMPARE(mark(u"Label19"_s), u"×"_s);
}

void TestHostileInput::pasteLosesLineBreaksAndControls_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("pasted");
    QTest::newRow("newline at the end") << u"3700×50＝185000\n"_s << u"3700×50＝185000"_s;
    QTest::newRow("CR LF inside") << u"185\r\n000円"_s << u"185000円"_s;
    QTest::newRow("tab and escape") << u"\t12\x1B"_s << u"12"_s;
    QTest::newRow("line and paragraph separators") << u"1\u20282\u20293"_s << u"123"_s;
    QTest::newRow("next line, a C1 control") << u"4\u00855"_s << u"45"_s;
    // The keyboard's forms of the keypad's signs are written as the keypad
    // writes them; everything else stays exactly as it came.
    QTest::newRow("ASCII signs") << u"1+2=3"_s << u"1＋2＝3"_s;
    QTest::newRow("full-width digits") << u"１２"_s << u"12"_s;
    QTest::newRow("minus sign, long vowel mark") << u"1−2ー"_s << u"1−2ー"_s;
    QTest::newRow("emoji, zero-width space, combining mark")
        << u"\U0001F600\u200B\u0301"_s << u"\U0001F600\u200B\u0301"_s;
}

void TestHostileInput::pasteLosesLineBreaksAndControls()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, pasted);
    QLineEdit *expression = box(u"Text1"_s);
    test::click(expression);
    QApplication::clipboard()->setText(clipboard);
    QTest::keySequence(m_window->windowHandle(), QKeySequence::Paste);
    QCOMPARE(expression->text(), pasted);
    QCOMPARE(test::q(m_window->state().inputText(InputBox::Expression)), pasted);
}

void TestHostileInput::fullBoxTakesNoHalfPair_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("typed") << u"typed"_s;
    QTest::newRow("input method") << u"input method"_s;
    QTest::newRow("pasted") << u"pasted"_s;
}

void TestHostileInput::fullBoxTakesNoHalfPair()
{
    QFETCH(QString, way);
    const QString emoji = u"\U0001F600"_s; // two code units
    QLineEdit *scratch = box(u"Text3"_s);
    test::click(scratch);
    const QString nearlyFull(scratch->maxLength() - 1, u'9');
    QApplication::clipboard()->setText(nearlyFull);
    QTest::keySequence(m_window->windowHandle(), QKeySequence::Paste);
    QCOMPARE(scratch->text(), nearlyFull);

    const auto write = [&] {
        if (way == u"typed") {
            QTest::sendKeyEvent(QTest::Click, m_window->windowHandle(), Qt::Key_unknown, emoji,
                                Qt::NoModifier);
        } else if (way == u"input method") {
            QInputMethodEvent commit;
            commit.setCommitString(emoji);
            QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        } else {
            QApplication::clipboard()->setText(emoji);
            QTest::keySequence(m_window->windowHandle(), QKeySequence::Paste);
        }
    };
    // One code unit of room: the pair stays out whole.
    write();
    QCOMPARE(scratch->text(), nearlyFull);
    QCOMPARE(test::q(m_window->state().inputText(InputBox::Scratch)), nearlyFull);
    // Two: it goes in whole.
    test::key(m_window.get(), Qt::Key_Backspace);
    write();
    QCOMPARE(scratch->text(), nearlyFull.chopped(1) + emoji);
    QCOMPARE(test::q(m_window->state().inputText(InputBox::Scratch)), scratch->text());
}

QTEST_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
