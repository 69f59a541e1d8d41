// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/ProblemBank.h"
#include "foundations/RandomSource.h"
#include "kit/Appearance.h"
#include "layout/SheetLayout.h"
#include "sets/ProblemSets.h"
#include "sheet/PupilBox.h"
#include "sheet/SheetWindow.h"
#include "support/CoreTexts.h"
#include "support/ModelChecks.h"
#include "support/PupilInput.h"
#include "support/ScriptedRandomSource.h"
#include "support/SetRows.h"
#include "support/SheetPhase.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

// A press as an assistive technology makes it: the accessible button's
// press action, as the AT-SPI bridge runs it.
void pressByAction(QWidget *button)
{
    QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(button);
    QVERIFY(a11y && a11y->actionInterface());
    a11y->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Characters from the keyboard, key by key, to whatever has the focus in
// the window: printable ASCII as its own keys, anything else (a code point,
// a pair too) as a key that gives that text, as a keyboard layout of full
// width characters does.
void typeKeys(QWidget *window, const QString &text)
{
    for (const char32_t codePoint : text.toUcs4()) {
        if (codePoint >= 0x20 && codePoint < 0x7F) {
            QTest::keyClick(window->windowHandle(), char(codePoint));
        } else {
            QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key_unknown,
                                QString::fromUcs4(&codePoint, 1), Qt::NoModifier);
        }
    }
}

// What a keyboard gives for a text of the keypad's: each character in its
// compatibility form where that is one printable ASCII character ("＝" as
// "=", "ｃ" as "c"; "×" and "÷" as "*" and "/"), else the character itself
// ("円", "㎡").
QString keyboardForm(const QString &keypadText)
{
    QString typed;
    for (const char32_t codePoint : keypadText.toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        QString form = character.normalized(QString::NormalizationForm_KC);
        if (form == u"×")
            form = u"*"_s;
        else if (form == u"÷")
            form = u"/"_s;
        const bool ascii =
            form.size() == 1 && form.front().unicode() >= 0x20 && form.front().unicode() < 0x7F;
        typed += ascii ? form : character;
    }
    return typed;
}

// Text dragged from another program and dropped at the centre of a widget,
// through its window as the platform delivers a drag.
void dropText(QWidget *target, const QString &text)
{
    QWindow *window = target->window()->windowHandle();
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

} // namespace

class TestSheetWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void windowFrame_data();
    void windowFrame();
    void controls_data();
    void controls();
    void keys_data();
    void keys();
    void tabOrder_data();
    void tabOrder();
    void openingFocusIsText1();
    void hiddenControlsAreHidden();
    void keypadEdits_data();
    void keypadEdits();
    void keyAfterFocusMovedElsewhere_data();
    void keyAfterFocusMovedElsewhere();
    void clearEmptiesTheRecordedBox();
    void scratchBox();
    void keysWriteIntoText1AfterPose();
    void pupilsRound_data();
    void pupilsRound();
    void showModelWhileHeld_data();
    void showModelWhileHeld();
    void showModelNeedsGrade();
    void spaceHoldsTheModelEnterShowsNothing();
    void assistivePressShowsTheModelUntilThePupilMovesOn_data();
    void assistivePressShowsTheModelUntilThePupilMovesOn();
    void inputMethodText();
    void keyboardWritesAsTheKeypad_data();
    void keyboardWritesAsTheKeypad();
    void keyboardRound_data();
    void keyboardRound();
    void pasteAndDropWriteAsTheKeypad_data();
    void pasteAndDropWriteAsTheKeypad();
    void writtenTextIsCutToTheBox_data();
    void writtenTextIsCutToTheBox();
    void closeReportsWish();

private:
    SheetWindow *open(int set, quint64 seed = 1);
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        T *widget = m_window->findChild<T *>(name);
        if (!widget)
            qWarning("no control %s", qPrintable(name));
        return widget;
    }
    QPushButton *key(const QString &text) const;
    void press(const QString &keyText);
    void pressAll(const QStringList &keys);

    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<SheetWindow> m_window;
};

void TestSheetWindow::initTestCase()
{
    prepareAppearance();
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
}

void TestSheetWindow::init()
{
    m_random = std::make_unique<test::ReplayableSource>(1);
}

void TestSheetWindow::cleanup()
{
    if (m_window)
        m_window->closeForGood();
    m_window.reset();
}

SheetWindow *TestSheetWindow::open(int set, quint64 seed)
{
    m_random = std::make_unique<test::ReplayableSource>(seed);
    m_window = std::make_unique<SheetWindow>(test::setNumbered(set), *m_random);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("sheet window did not become active");
    return m_window.get();
}

QPushButton *TestSheetWindow::key(const QString &text) const
{
    const auto keys = find<QGroupBox>(u"Frame1"_s)->findChildren<QPushButton *>();
    for (QPushButton *button : keys) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void TestSheetWindow::press(const QString &keyText)
{
    QPushButton *button = key(keyText);
    QVERIFY2(button, qPrintable(keyText));
    test::click(button);
}

void TestSheetWindow::pressAll(const QStringList &keys)
{
    for (const QString &k : keys) {
        press(k);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestSheetWindow::windowFrame_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("client");
    QTest::newRow("Form1") << 1 << u"文章問題1"_s << QSize(631, 529);
    QTest::newRow("Form2") << 2 << u"文章問題2"_s << QSize(631, 497);
    QTest::newRow("Form3") << 3 << u"文章問題3"_s << QSize(631, 529);
}

void TestSheetWindow::windowFrame()
{
    QFETCH(int, set);
    QFETCH(QString, title);
    QFETCH(QSize, client);
    SheetWindow *w = open(set);
    QCOMPARE(w->objectName(), u"Form%1"_s.arg(set));
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->size(), client);
    QCOMPARE(w->minimumSize(), client);
    QCOMPARE(w->maximumSize(), client);
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!w->isModal());
    const QRect screen = w->screen()->availableGeometry();
    QVERIFY(qAbs(w->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(w->geometry().center().y() - screen.center().y()) <= 1);
    QCOMPARE(w->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));
}

void TestSheetWindow::controls_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // logical pixels at 96 dpi
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("background");

    const QColor cyan(0xC0, 0xFF, 0xFF);
    const QColor paleGreen(0xC0, 0xFF, 0xC0);
    const QColor pink(0xFF, 0xC0, 0xC0);
    const QColor white(Qt::white);
    // clang-format off
    // twips / 15 at 96 dpi
    QTest::newRow("1 Text1") << 1 << u"Text1"_s << QRect(8, 248, 393, 41) << 15.75 << true << white;
    QTest::newRow("1 Text2") << 1 << u"Text2"_s << QRect(96, 296, 233, 41) << 15.75 << true << white;
    QTest::newRow("2 Text2") << 2 << u"Text2"_s << QRect(72, 296, 313, 41) << 18.0 << true << white;
    QTest::newRow("3 Text2") << 3 << u"Text2"_s << QRect(8, 312, 313, 41) << 18.0 << true << white;
    QTest::newRow("1 Text3") << 1 << u"Text3"_s << QRect(528, 40, 65, 41) << 9.0 << false << cyan;
    QTest::newRow("2 Text3") << 2 << u"Text3"_s << QRect(552, 16, 65, 25) << 9.0 << false << cyan;
    QTest::newRow("1 Text4") << 1 << u"Text4"_s << QRect(152, 136, 65, 33) << 14.25 << true << white;
    QTest::newRow("3 Text5") << 3 << u"Text5"_s << QRect(72, 176, 121, 33) << 14.25 << true << white;
    QTest::newRow("2 Text6") << 2 << u"Text6"_s << QRect(272, 136, 113, 33) << 14.25 << true << white;
    QTest::newRow("1 Text8") << 1 << u"Text8"_s << QRect(112, 360, 273, 28) << 12.0 << true << paleGreen;
    QTest::newRow("3 Text9") << 3 << u"Text9"_s << QRect(104, 400, 273, 25) << 12.0 << true << paleGreen;
    QTest::newRow("2 Text10") << 2 << u"Text10"_s << QRect(328, 432, 89, 25) << 9.0 << true << white;
    QTest::newRow("3 Text11") << 3 << u"Text11"_s << QRect(336, 464, 89, 25) << 9.0 << true << white;
    QTest::newRow("1 Label1") << 1 << u"Label1"_s << QRect(480, 8, 73, 17) << 9.0 << false << cyan;
    QTest::newRow("1 Label6") << 1 << u"Label6"_s << QRect(416, 0, 49, 17) << 9.0 << false << cyan;
    QTest::newRow("1 Label17") << 1 << u"Label17"_s << QRect(8, 216, 33, 25) << 18.0 << true << cyan;
    QTest::newRow("2 Label18") << 2 << u"Label18"_s << QRect(8, 304, 57, 25) << 18.0 << true << cyan;
    QTest::newRow("1 Label21") << 1 << u"Label21"_s << QRect(48, 368, 49, 33) << 14.25 << true << QColor(Qt::red);
    QTest::newRow("3 Label21") << 3 << u"Label21"_s << QRect(48, 368, 41, 25) << 14.25 << true << QColor(Qt::red);
    QTest::newRow("1 Label5") << 1 << u"Label5"_s << QRect(56, 32, 353, 73) << 14.25 << true << pink;
    QTest::newRow("2 Label16") << 2 << u"Label16"_s << QRect(80, 48, 353, 57) << 14.25 << true << pink;
    QTest::newRow("3 Label9") << 3 << u"Label9"_s << QRect(32, 48, 409, 41) << 14.25 << true << pink;
    QTest::newRow("1 Command29") << 1 << u"Command29"_s << QRect(40, 440, 81, 41) << 9.0 << false << white;
    QTest::newRow("2 Command30") << 2 << u"Command30"_s << QRect(120, 440, 73, 41) << 9.0 << false << white;
    QTest::newRow("3 Command31") << 3 << u"Command31"_s << QRect(208, 440, 81, 41) << 9.0 << false << white;
    QTest::newRow("1 Command32") << 1 << u"Command32"_s << QRect(520, 440, 81, 41) << 9.0 << false << QColor(Qt::red);
    QTest::newRow("1 Frame1") << 1 << u"Frame1"_s << QRect(456, 96, 153, 281) << 9.0 << false << paleGreen;
    QTest::newRow("2 Frame1") << 2 << u"Frame1"_s << QRect(456, 48, 161, 385) << 9.0 << false << paleGreen;
    // clang-format on
}

void TestSheetWindow::controls()
{
    QFETCH(int, set);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(QColor, background);
    open(set);
    QWidget *w = find(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), rect);
    QCOMPARE(w->font().pointSizeF(), points);
    QCOMPARE(w->font().bold(), bold);
    const QString family = QFontInfo(w->font()).family();
    QVERIFY2(family == u"IPAPGothic" || family == u"Noto Sans CJK JP", qPrintable(family));
    QVERIFY(QFontMetrics(w->font()).inFont(u'ア'));
    const QPalette::ColorRole role = qobject_cast<QLineEdit *>(w) ? QPalette::Base
        : qobject_cast<QPushButton *>(w)                          ? QPalette::Button
                                                                  : QPalette::Window;
    QCOMPARE(w->palette().color(role), background);
}

void TestSheetWindow::keys_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect"); // window coordinates at 96 dpi
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");

    const QColor green(0, 0xFF, 0);
    const QColor pink(0xFF, 0x80, 0x80);
    const QColor yellow(0xFF, 0xFF, 0);
    QTest::newRow("1: 1") << 1 << u"1"_s << QRect(464, 120, 33, 33) << green << 11.25 << true;
    QTest::newRow("1: ÷") << 1 << u"÷"_s << QRect(568, 216, 33, 33) << green << 11.25 << true;
    QTest::newRow("1: .") << 1 << u"."_s << QRect(464, 216, 33, 33) << green << 20.25 << true;
    QTest::newRow("1: クリア") << 1 << u"クリア"_s << QRect(480, 256, 73, 33) << green << 9.0
                               << false;
    QTest::newRow("1: ｃ㎡") << 1 << u"ｃ㎡"_s << QRect(560, 296, 33, 33) << pink << 11.25 << true;
    QTest::newRow("1: 個") << 1 << u"個"_s << QRect(560, 328, 33, 33) << pink << 11.25 << true;
    QTest::newRow("2: ＝") << 2 << u"＝"_s << QRect(528, 168, 33, 33) << green << 11.25 << true;
    QTest::newRow("2: (") << 2 << u"("_s << QRect(472, 216, 33, 33) << pink << 11.25 << true;
    QTest::newRow("2: 本") << 2 << u"本"_s << QRect(472, 280, 33, 33) << pink << 9.0 << true;
    QTest::newRow("2: あまり") << 2 << u"あまり"_s << QRect(528, 320, 57, 25) << yellow << 9.0
                               << true;
    QTest::newRow("2: できて") << 2 << u"できて"_s << QRect(472, 344, 57, 25) << yellow << 9.0
                               << true;
    QTest::newRow("2: クリア") << 2 << u"クリア"_s << QRect(528, 392, 73, 33) << green << 9.0
                               << false;
    QTest::newRow("3: □") << 3 << u"□"_s << QRect(536, 280, 33, 33) << pink << 9.0 << true;
    QTest::newRow("3: 枚") << 3 << u"枚"_s << QRect(568, 280, 33, 33) << pink << 9.0 << true;
}

void TestSheetWindow::keys()
{
    QFETCH(int, set);
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    QFETCH(QColor, colour);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    open(set);
    QPushButton *button = key(text);
    QVERIFY(button);
    QCOMPARE(QRect(button->mapTo(m_window.get(), QPoint(0, 0)), button->size()), rect);
    QCOMPARE(button->palette().color(QPalette::Button), colour);
    QCOMPARE(button->font().pointSizeF(), points);
    QCOMPARE(button->font().bold(), bold);
    QCOMPARE(button->parentWidget()->objectName(), u"Frame1"_s);
    QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(button);
    QVERIFY(a11y);
    QCOMPARE(a11y->text(QAccessible::Name), text);
    // Every key of the set is there, and no key of another set.
    const auto buttons = find<QGroupBox>(u"Frame1"_s)->findChildren<QPushButton *>();
    const auto keys = test::setNumbered(set).keys();
    QCOMPARE(buttons.size(), qsizetype(keys.size()));
    for (const KeyRow &k : keys) {
        QPushButton *b = find<QPushButton>(test::q(k.objectName));
        QVERIFY(b);
        QCOMPARE(b->text(), test::q(k.key.text));
    }
}

void TestSheetWindow::tabOrder_data()
{
    test::addSetRows();
}

void TestSheetWindow::tabOrder()
{
    QFETCH(int, set);
    open(set);
    // The order of the layout's tab places, every key's among the rest.
    const SheetLayout &layout = test::setNumbered(set).layout();
    std::vector<std::pair<int, QString>> places;
    for (const SheetControl &control : layout.controls) {
        if (control.row.tab != NoTab)
            places.emplace_back(control.row.tab, test::q(control.row.objectName));
    }
    for (const KeyRow &k : layout.keys)
        places.emplace_back(k.tab, test::q(k.objectName));
    std::ranges::sort(places);
    QStringList expected;
    for (const auto &[place, name] : places)
        expected << name;
    QCOMPARE(expected.first(), u"Text1"_s);
    QWidget *w = find(u"Text1"_s);
    QStringList chain;
    for (int k = 0; k < expected.size(); ++k) {
        chain << w->objectName();
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
    }
    QCOMPARE(chain, expected);
}

void TestSheetWindow::openingFocusIsText1()
{
    open(2);
    QTRY_COMPARE(QApplication::focusWidget(), find(u"Text1"_s));
    QCOMPARE(m_window->state().focusTracker(), InputBox::Expression);
    QCOMPARE(find<QLabel>(u"Label1"_s)->text(), u"Text1"_s);
    // Label1 and Label6 hold text but draw it in the window's colour.
    for (const QString &name : {u"Label1"_s, u"Label6"_s}) {
        auto *label = find<QLabel>(name);
        QVERIFY(label->isVisible());
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(label->palette().color(QPalette::WindowText),
                 label->palette().color(QPalette::Window));
        QCOMPARE(label->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));
    }
    QCOMPARE(find<QLabel>(u"Label6"_s)->text(),
             test::q(problemTypeCaption(m_window->state().problemType())));
    auto *scratch = find<QLineEdit>(u"Text3"_s);
    QVERIFY(!scratch->hasFrame());
    QCOMPARE(scratch->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
}

void TestSheetWindow::hiddenControlsAreHidden()
{
    open(3);
    const SheetState &state = m_window->state();
    int prompts = 0;
    for (const QString &name :
         {u"Label2"_s, u"Label5"_s, u"Label7"_s, u"Label9"_s, u"Label11"_s, u"Label12"_s,
          u"Label13"_s, u"Label14"_s, u"Label15"_s, u"Label16"_s})
        prompts += find(name)->isVisible();
    QCOMPARE(prompts, 1);
    for (const QString &name : {u"Text8"_s, u"Text9"_s, u"Label21"_s, u"Label19"_s, u"Label20"_s,
                                u"Text10"_s, u"Text11"_s})
        QVERIFY2(!find(name)->isVisible(), qPrintable(name));
    QVERIFY(!find(u"Command31"_s)->isEnabled());
    QCOMPARE(find(u"Text4"_s)->isVisible(), state.slotVisible(Box::A));
    QCOMPARE(find(u"Label3"_s)->isVisible(), state.slotVisible(Box::A));
    QCOMPARE(find(u"Text7"_s)->isVisible(), state.slotVisible(Box::E));
    QCOMPARE(find(u"Label10"_s)->isVisible(), state.slotVisible(Box::E));
    QCOMPARE(find<QLabel>(u"Label10"_s)->text(), u"(エ）"_s);
    // Accessible names say what each box holds.
    QCOMPARE(QAccessible::queryAccessibleInterface(find(u"Text1"_s))->text(QAccessible::Name),
             u"式"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(find(u"Text2"_s))->text(QAccessible::Name),
             u"答え"_s);
}

void TestSheetWindow::keypadEdits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length"); // 0: a caret at start
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");

    QTest::newRow("caret in the middle")
        << u"Text1"_s << u"12"_s << 1 << 0 << u"7"_s << u"172"_s << 2;
    QTest::newRow("selection replaced")
        << u"Text2"_s << u"1345"_s << 1 << 2 << u"÷"_s << u"1÷5"_s << 2;
    QTest::newRow("unit at the end")
        << u"Text2"_s << u"35"_s << 2 << 0 << u"ｃｍ"_s << u"35ｃｍ"_s << 4;
    QTest::newRow("bracket at the start")
        << u"Text1"_s << u"3＋4"_s << 0 << 0 << u"("_s << u"(3＋4"_s << 1;
    QTest::newRow("word key") << u"Text2"_s << u"4本"_s << 2 << 0 << u"できて"_s << u"4本できて"_s
                              << 5;
}

void TestSheetWindow::keypadEdits()
{
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, key);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    open(2);
    auto *edit = find<QLineEdit>(box);
    test::click(edit);
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(before);
    if (length > 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(start);
    press(key);
    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), cursor);
    QVERIFY(!edit->hasSelectedText());
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(test::q(m_window->state().inputText(box == u"Text1" ? InputBox::Expression
                                                                 : InputBox::Answer)),
             after);
}

void TestSheetWindow::keyAfterFocusMovedElsewhere_data()
{
    QTest::addColumn<QString>("elsewhere");
    QTest::newRow("value box") << u"Text4"_s;
    QTest::newRow("model box") << u"Text8"_s;
    QTest::newRow("button") << u"Command30"_s;
}

void TestSheetWindow::keyAfterFocusMovedElsewhere()
{
    QFETCH(QString, elsewhere);
    open(1);
    auto *answer = find<QLineEdit>(u"Text2"_s);
    test::click(answer);
    test::type(answer, u"12"_s);
    answer->setCursorPosition(1);
    QWidget *other = find(elsewhere);
    other->setVisible(true);
    other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(m_window->state().focusTracker(), InputBox::Answer);
    press(u"5"_s);
    QCOMPARE(answer->text(), u"152"_s);
    QCOMPARE(find<QLineEdit>(u"Text1"_s)->text(), QString());
    QTRY_VERIFY(answer->hasFocus());
}

void TestSheetWindow::clearEmptiesTheRecordedBox()
{
    open(1);
    auto *expression = find<QLineEdit>(u"Text1"_s);
    auto *answer = find<QLineEdit>(u"Text2"_s);
    test::type(expression, u"3"_s);
    test::click(answer);
    test::type(answer, u"45"_s);
    press(u"クリア"_s);
    QCOMPARE(answer->text(), QString());
    QCOMPARE(expression->text(), u"3"_s);
    QTRY_VERIFY(answer->hasFocus());
}

void TestSheetWindow::scratchBox()
{
    open(1);
    auto *scratch = find<QLineEdit>(u"Text3"_s);
    test::click(scratch);
    QTRY_VERIFY(scratch->hasFocus());
    QCOMPARE(find<QLabel>(u"Label1"_s)->text(), u"Text3"_s);
    pressAll({u"2"_s, u"×"_s, u"3"_s});
    QCOMPARE(scratch->text(), u"2×3"_s);
    QCOMPARE(find<QLineEdit>(u"Text1"_s)->text(), QString());
    test::click(find(u"Text1"_s));
    press(u"8"_s);
    QCOMPARE(find<QLineEdit>(u"Text1"_s)->text(), u"8"_s);
    QCOMPARE(scratch->text(), u"2×3"_s);
    // Pose and Grade leave the scratch box alone.
    test::click(find(u"Command30"_s));
    test::click(find(u"Command29"_s));
    QCOMPARE(scratch->text(), u"2×3"_s);
}

void TestSheetWindow::keysWriteIntoText1AfterPose()
{
    open(3);
    test::click(find(u"Text2"_s));
    press(u"9"_s);
    QCOMPARE(find<QLineEdit>(u"Text2"_s)->text(), u"9"_s);
    test::click(find(u"Command29"_s));
    QCOMPARE(find<QLineEdit>(u"Text2"_s)->text(), QString());
    QTRY_VERIFY(find(u"Text1"_s)->hasFocus());
    QCOMPARE(find<QLabel>(u"Label1"_s)->text(), u"Text1"_s);
    press(u"4"_s);
    QCOMPARE(find<QLineEdit>(u"Text1"_s)->text(), u"4"_s);
    QCOMPARE(find<QLineEdit>(u"Text2"_s)->text(), QString());
}

void TestSheetWindow::pupilsRound_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("seed");
    for (const ProblemSet &set : problemSets()) {
        for (int seed = 1; seed <= 12; ++seed)
            QTest::addRow("set %d seed %d", set.number, seed) << set.number << seed;
    }
}

void TestSheetWindow::pupilsRound()
{
    QFETCH(int, set);
    QFETCH(int, seed);
    open(set, quint64(seed) * 7919);
    const SheetState &state = m_window->state();
    const QStringList keyTexts = test::keyTexts(test::setNumbered(set));
    QStringList expressionKeys;
    QStringList answerKeys;
    QVERIFY(test::isKeypadText(test::q(state.modelExpression()), keyTexts, &expressionKeys));
    QVERIFY(test::isKeypadText(test::q(state.modelAnswer()), keyTexts, &answerKeys));

    QTRY_VERIFY(find(u"Text1"_s)->hasFocus());
    pressAll(expressionKeys);
    test::click(find(u"Text2"_s));
    pressAll(answerKeys);
    QCOMPARE(find<QLineEdit>(u"Text1"_s)->text(), test::q(state.modelExpression()));
    QCOMPARE(find<QLineEdit>(u"Text2"_s)->text(), test::q(state.modelAnswer()));

    test::click(find(u"Command30"_s));
    QCOMPARE(find<QLabel>(u"Label19"_s)->text(), u"○"_s);
    QCOMPARE(find<QLabel>(u"Label20"_s)->text(), u"○"_s);
    QVERIFY(find(u"Label19"_s)->isVisible() && find(u"Label20"_s)->isVisible());
    QAccessibleInterface *mark = QAccessible::queryAccessibleInterface(find(u"Label19"_s));
    QCOMPARE(mark->text(QAccessible::Name), u"○"_s);

    // One blank more, typed on the keyboard, and the answer is wrong.
    auto *answer = find<QLineEdit>(u"Text2"_s);
    test::click(answer);
    QTRY_VERIFY(answer->hasFocus());
    test::key(answer, Qt::Key_End);
    test::key(answer, Qt::Key_Space);
    test::click(find(u"Command30"_s));
    QCOMPARE(find<QLabel>(u"Label19"_s)->text(), u"○"_s);
    QCOMPARE(find<QLabel>(u"Label20"_s)->text(), u"×"_s);
}

void TestSheetWindow::showModelWhileHeld_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestSheetWindow::showModelWhileHeld()
{
    QFETCH(Qt::MouseButton, button);
    open(2);
    test::click(find(u"Command30"_s));
    QWidget *show = find(u"Command31"_s);
    QVERIFY(show->isEnabled());
    test::press(show, button);
    for (const QString &name : {u"Text8"_s, u"Text9"_s, u"Label21"_s})
        QVERIFY2(find(name)->isVisible(), qPrintable(name));
    QCOMPARE(find<QLineEdit>(u"Text8"_s)->text(), test::q(m_window->state().modelExpression()));
    QCOMPARE(find<QLineEdit>(u"Text9"_s)->text(), test::q(m_window->state().modelAnswer()));
    test::release(show, button);
    for (const QString &name : {u"Text8"_s, u"Text9"_s, u"Label21"_s})
        QVERIFY2(!find(name)->isVisible(), qPrintable(name));
    // A quick second press may come as a double click: it shows the model
    // too, and its release hides it.
    test::press(show, button);
    test::release(show, button);
    test::press(show, button);
    QVERIFY(find(u"Text8"_s)->isVisible());
    test::release(show, button);
    QVERIFY(!find(u"Text8"_s)->isVisible());
}

void TestSheetWindow::showModelNeedsGrade()
{
    open(1);
    QWidget *show = find(u"Command31"_s);
    QVERIFY(!show->isEnabled());
    test::press(show, Qt::LeftButton);
    QVERIFY(!find(u"Text8"_s)->isVisible());
    test::release(show, Qt::LeftButton);
    // Nor does an assistive technology's press, past the press's own end.
    pressByAction(show);
    QTest::qWait(200);
    QVERIFY(!find(u"Text8"_s)->isVisible());
    test::click(find(u"Command30"_s));
    QVERIFY(show->isEnabled());
    test::click(find(u"Command29"_s));
    QVERIFY(!show->isEnabled());
    QVERIFY(!find(u"Label19"_s)->isVisible());
}

void TestSheetWindow::spaceHoldsTheModelEnterShowsNothing()
{
    open(1);
    test::click(find(u"Command30"_s));
    // The hidden model boxes stop no Tab: from "採点" it reaches "答え合わせ".
    QTRY_VERIFY(find(u"Command30"_s)->hasFocus());
    test::key(m_window.get(), Qt::Key_Tab);
    QWidget *show = find(u"Command31"_s);
    QTRY_VERIFY(show->hasFocus());
    // Space held shows the model, as a held mouse button does; its release
    // hides it, and the button's click that follows does nothing else.
    test::keyPress(show, Qt::Key_Space);
    QVERIFY(find(u"Text8"_s)->isVisible());
    test::keyRelease(show, Qt::Key_Space);
    QVERIFY(!find(u"Text8"_s)->isVisible());
    QVERIFY(show->hasFocus());
    test::key(show, Qt::Key_Return);
    QVERIFY(!find(u"Text8"_s)->isVisible());
    QCOMPARE(test::phaseOf(m_window->state()), test::Phase::Graded);
}

void TestSheetWindow::assistivePressShowsTheModelUntilThePupilMovesOn_data()
{
    // What the pupil does after the press, with the focus on the button.
    QTest::addColumn<QString>("then");
    QTest::newRow("Tab") << u"Tab"_s;
    QTest::newRow("Enter on the button") << u"Enter"_s;
    QTest::newRow("a click into 式") << u"box"_s;
    QTest::newRow("a key clicked") << u"key"_s;
    QTest::newRow("a key pressed by its action") << u"key action"_s;
    QTest::newRow("採点 pressed by its action") << u"grade action"_s;
}

void TestSheetWindow::assistivePressShowsTheModelUntilThePupilMovesOn()
{
    QFETCH(QString, then);
    open(1);
    test::click(find(u"Command30"_s));
    QTRY_VERIFY(find(u"Command30"_s)->hasFocus());
    test::key(m_window.get(), Qt::Key_Tab);
    QWidget *show = find(u"Command31"_s);
    QTRY_VERIFY(show->hasFocus());
    QWidget *model = find(u"Text8"_s);

    // The press shows the model, and it stays after the press is over
    // (animateClick() lets the button up after 100 ms), and after a second.
    pressByAction(show);
    QVERIFY(model->isVisible());
    QTest::qWait(250);
    QVERIFY(model->isVisible());
    pressByAction(show);
    QTest::qWait(250);
    QVERIFY(model->isVisible());
    QCOMPARE(test::phaseOf(m_window->state()), test::Phase::ModelShown);

    if (then == u"Tab")
        test::key(m_window.get(), Qt::Key_Tab);
    else if (then == u"Enter")
        test::key(m_window.get(), Qt::Key_Return);
    else if (then == u"box")
        test::click(find(u"Text1"_s));
    else if (then == u"key")
        test::click(key(u"クリア"_s));
    else if (then == u"key action")
        pressByAction(key(u"クリア"_s));
    else if (then == u"grade action")
        pressByAction(find(u"Command30"_s));
    QTRY_VERIFY(!model->isVisible());
    QCOMPARE(test::phaseOf(m_window->state()), test::Phase::Graded);
    QTest::qWait(250);
    QVERIFY(!model->isVisible());
}

void TestSheetWindow::inputMethodText()
{
    // Set 1, problem 1: "3900×20＝78000" and "78000円", from a scripted source.
    test::ScriptedRandomSource source(test::firstDraw(1, 39, 2, 1, 1));
    m_window = std::make_unique<SheetWindow>(test::setNumbered(1), source);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(test::q(m_window->state().modelExpression()), u"3900×20＝78000"_s);
    QCOMPARE(test::q(m_window->state().modelAnswer()), u"78000円"_s);

    // An input method composes in full width and delivers its text to the
    // focus object of the window, as here; what it commits is written as
    // the keypad writes it.
    auto *expression = find<QLineEdit>(u"Text1"_s);
    test::click(expression);
    QTRY_COMPARE(QGuiApplication::focusObject(), expression);
    QInputMethodEvent preedit(u"３９００×２０＝"_s, {});
    QApplication::sendEvent(QGuiApplication::focusObject(), &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(u"３９００×２０＝７８０００"_s);
    QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
    QCOMPARE(expression->text(), u"3900×20＝78000"_s);
    QCOMPARE(test::q(m_window->state().inputText(InputBox::Expression)), u"3900×20＝78000"_s);

    auto *answer = find<QLineEdit>(u"Text2"_s);
    test::click(answer);
    QTRY_COMPARE(QGuiApplication::focusObject(), answer);
    QInputMethodEvent preeditAnswer(u"７８０００えん"_s, {});
    QApplication::sendEvent(QGuiApplication::focusObject(), &preeditAnswer);
    QInputMethodEvent commitAnswer;
    commitAnswer.setCommitString(u"７８０００円"_s);
    QApplication::sendEvent(QGuiApplication::focusObject(), &commitAnswer);
    QCOMPARE(answer->text(), u"78000円"_s);
    QCOMPARE(test::q(m_window->state().inputText(InputBox::Answer)), u"78000円"_s);

    // Its text is cleaned as a paste is: no tab, bell, NUL or line break.
    answer->selectAll();
    QInputMethodEvent controls;
    controls.setCommitString(u"７８\t０\u0007０\u0000０\n円"_s);
    QApplication::sendEvent(QGuiApplication::focusObject(), &controls);
    QCOMPARE(answer->text(), u"78000円"_s);
    QCOMPARE(test::q(m_window->state().inputText(InputBox::Answer)), u"78000円"_s);
    test::click(find(u"Command30"_s));
    QCOMPARE(find<QLabel>(u"Label19"_s)->text(), u"○"_s);
    QCOMPARE(find<QLabel>(u"Label20"_s)->text(), u"○"_s);

    // A unit in katakana is no key's text: it stays, and is wrong.
    test::click(answer);
    QTRY_COMPARE(QGuiApplication::focusObject(), answer);
    answer->clear();
    QInputMethodEvent wrong;
    wrong.setCommitString(u"７８０００ｴﾝ"_s);
    QApplication::sendEvent(QGuiApplication::focusObject(), &wrong);
    QCOMPARE(answer->text(), u"78000ｴﾝ"_s);
    test::click(find(u"Command30"_s));
    QCOMPARE(find<QLabel>(u"Label19"_s)->text(), u"○"_s);
    QCOMPARE(find<QLabel>(u"Label20"_s)->text(), u"×"_s);
}

void TestSheetWindow::keyboardWritesAsTheKeypad_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // clang-format off
    QTest::newRow("Form1 Text1: ASCII signs") << 1 << u"Text1"_s << u"3900*20=78000"_s << u"3900×20＝78000"_s;
    QTest::newRow("Form1 Text2: cm") << 1 << u"Text2"_s << u"14cm"_s << u"14ｃｍ"_s;
    QTest::newRow("Form1 Text3: brackets, / and -") << 1 << u"Text3"_s << u"(3+4)/7-1"_s << u"(3＋4)÷7－1"_s;
    QTest::newRow("Form2 Text2: kg") << 2 << u"Text2"_s << u"0.9kg"_s << u"0.9ｋｇ"_s;
    QTest::newRow("Form3 Text1: a division") << 3 << u"Text1"_s << u"21/3=7"_s << u"21÷3＝7"_s;
    QTest::newRow("Form2 Text1: full width") << 2 << u"Text1"_s << u"１２＋３＝１５"_s << u"12＋3＝15"_s;
    QTest::newRow("Form1 Text2: square cm") << 1 << u"Text2"_s << u"5㎝"_s << u"5ｃｍ"_s;
    QTest::newRow("Form3 Text2: square km and kg") << 3 << u"Text2"_s << u"5㎞6㎏"_s << u"5ｋｍ6ｋｇ"_s;
    QTest::newRow("Form1 Text2: square cm²") << 1 << u"Text2"_s << u"5㎠"_s << u"5ｃ㎡"_s;
    QTest::newRow("Form1 Text1: mathematical digits (pairs)") << 1 << u"Text1"_s << u"\U0001D7CF\U0001D7D0"_s << u"12"_s;
    QTest::newRow("Form1 Text1: minus sign, long vowel mark, capital") << 1 << u"Text1"_s << u"−3ーC"_s << u"−3ーC"_s;
    QTest::newRow("Form2 Text2: word keys as typed") << 2 << u"Text2"_s << u"3本できて1ｃｍあまる"_s << u"3本できて1ｃｍあまる"_s;
    // clang-format on
}

void TestSheetWindow::keyboardWritesAsTheKeypad()
{
    QFETCH(int, set);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    open(set);
    auto *edit = find<QLineEdit>(box);
    test::click(edit);
    QTRY_VERIFY(edit->hasFocus());
    typeKeys(m_window.get(), typed);
    QCOMPARE(edit->text(), written);
    QCOMPARE(edit->cursorPosition(), written.size());
    const InputBox which = box == u"Text1" ? InputBox::Expression
        : box == u"Text2"                  ? InputBox::Answer
                                           : InputBox::Scratch;
    QCOMPARE(test::q(m_window->state().inputText(which)), written);
    // The keypad's keys write as before, after what was typed.
    press(u"1"_s);
    QCOMPARE(edit->text(), written + u"1"_s);
}

void TestSheetWindow::keyboardRound_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("seed");
    for (const ProblemSet &set : problemSets()) {
        for (int seed = 1; seed <= 12; ++seed)
            QTest::addRow("set %d seed %d", set.number, seed) << set.number << seed;
    }
}

void TestSheetWindow::keyboardRound()
{
    // The model texts typed on the keyboard, in the keyboard's forms of
    // the keypad's signs, earn "○" for both; the same texts given to the
    // sheet as they were typed earn "×" for the expression.
    QFETCH(int, set);
    QFETCH(int, seed);
    open(set, quint64(seed) * 7919);
    SheetState &state = m_window->state();
    const QString expression = test::q(state.modelExpression());
    const QString answer = test::q(state.modelAnswer());
    const QString typedExpression = keyboardForm(expression);
    const QString typedAnswer = keyboardForm(answer);
    QVERIFY2(typedExpression.contains(u'='), qPrintable(typedExpression));

    QTRY_VERIFY(find(u"Text1"_s)->hasFocus());
    typeKeys(m_window.get(), typedExpression);
    test::click(find(u"Text2"_s));
    QTRY_VERIFY(find(u"Text2"_s)->hasFocus());
    typeKeys(m_window.get(), typedAnswer);
    QCOMPARE(find<QLineEdit>(u"Text1"_s)->text(), expression);
    QCOMPARE(find<QLineEdit>(u"Text2"_s)->text(), answer);
    test::click(find(u"Command30"_s));
    QCOMPARE(find<QLabel>(u"Label19"_s)->text(), u"○"_s);
    QCOMPARE(find<QLabel>(u"Label20"_s)->text(), u"○"_s);

    state.setInputText(InputBox::Expression, test::u(typedExpression));
    state.setInputText(InputBox::Answer, test::u(typedAnswer));
    test::click(find(u"Command30"_s));
    QCOMPARE(find<QLabel>(u"Label19"_s)->text(), u"×"_s);
    QCOMPARE(find<QLabel>(u"Label20"_s)->text(), typedAnswer == answer ? u"○"_s : u"×"_s);
}

void TestSheetWindow::pasteAndDropWriteAsTheKeypad_data()
{
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    for (const bool drop : {false, true}) {
        const char *way = drop ? "dropped" : "pasted";
        QTest::addRow("%s: ASCII signs and a line break", way)
            << drop << u"3900*20=78000\n"_s << u"3900×20＝78000"_s;
        QTest::addRow("%s: full width", way) << drop << u"（１２＋３）÷５"_s << u"(12＋3)÷5"_s;
        QTest::addRow("%s: units", way) << drop << u"1cm 2㎝ 3㎠"_s << u"1ｃｍ 2ｃｍ 3ｃ㎡"_s;
        QTest::addRow("%s: minus sign stays", way) << drop << u"5−3"_s << u"5−3"_s;
    }
}

void TestSheetWindow::pasteAndDropWriteAsTheKeypad()
{
    QFETCH(bool, drop);
    QFETCH(QString, text);
    QFETCH(QString, written);
    open(1);
    auto *expression = find<QLineEdit>(u"Text1"_s);
    test::click(expression);
    QTRY_VERIFY(expression->hasFocus());
    if (drop) {
        dropText(expression, text);
    } else {
        QApplication::clipboard()->setText(text);
        QTest::keySequence(m_window->windowHandle(), QKeySequence::Paste);
    }
    QCOMPARE(expression->text(), written);
    QCOMPARE(test::q(m_window->state().inputText(InputBox::Expression)), written);
}

void TestSheetWindow::writtenTextIsCutToTheBox_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"typed", "input method", "pasted", "dropped"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

void TestSheetWindow::writtenTextIsCutToTheBox()
{
    // "㎝" is one code unit, "ｃｍ" two: a box with room for one takes "ｃ".
    QFETCH(QString, way);
    open(1);
    auto *scratch = find<QLineEdit>(u"Text3"_s);
    test::click(scratch);
    QTRY_VERIFY(scratch->hasFocus());
    const QString nearlyFull(scratch->maxLength() - 1, u'9');
    QApplication::clipboard()->setText(nearlyFull);
    QTest::keySequence(m_window->windowHandle(), QKeySequence::Paste);
    QCOMPARE(scratch->text(), nearlyFull);

    const auto write = [&] {
        if (way == u"typed") {
            typeKeys(m_window.get(), u"㎝"_s);
        } else if (way == u"input method") {
            QInputMethodEvent commit;
            commit.setCommitString(u"㎝"_s);
            QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        } else if (way == u"pasted") {
            QApplication::clipboard()->setText(u"㎝"_s);
            QTest::keySequence(m_window->windowHandle(), QKeySequence::Paste);
        } else {
            dropText(scratch, u"㎝"_s);
        }
    };
    const auto written = [&] { return QString(scratch->text()).remove(u'9'); };
    write();
    QCOMPARE(scratch->text().size(), scratch->maxLength());
    QCOMPARE(written(), u"ｃ"_s);
    QCOMPARE(test::q(m_window->state().inputText(InputBox::Scratch)), scratch->text());

    // With room for two, all of it.
    scratch->setText(QString(scratch->maxLength() - 2, u'9'));
    scratch->end(false);
    write();
    QCOMPARE(scratch->text().size(), scratch->maxLength());
    QCOMPARE(written(), u"ｃｍ"_s);
    QCOMPARE(test::q(m_window->state().inputText(InputBox::Scratch)), scratch->text());
}

void TestSheetWindow::closeReportsWish()
{
    open(1);
    QSignalSpy wish(m_window.get(), &SheetWindow::closeRequested);
    test::click(find(u"Command32"_s));
    QCOMPARE(wish.count(), 1);
    QVERIFY(m_window->isVisible());
    // The window manager's close does what "終了" does.
    QVERIFY(!m_window->close());
    QTRY_COMPARE(wish.count(), 2);
    QVERIFY(m_window->isVisible());
}

QTEST_MAIN(TestSheetWindow)
#include "tst_sheetwindow.moc"
