// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets on a real X server, driven as a pupil drives them: clicks and
// keys go through the server (XTEST) to whatever window and widget the
// pointer and the focus select, and what the screen shows is read back from
// the server. ctest runs this under C.UTF-8 and ja_JP.UTF-8, at 100 % and
// 200 % screen scale, on a 1280 × 1024 screen of the test's own Xvfb.

#include "app/TableOfContents.h"
#include "kit/Appearance.h"
#include "kit/Twips.h"
#include "layout/SheetLayout.h"
#include "sheet/SheetWindow.h"
#include "support/CoreTexts.h"
#include "support/ScriptedRandomSource.h"
#include "support/SetRows.h"
#include "support/SheetPhase.h"
#include "support/xserver/XClient.h"
#include "support/xserver/XcbTestMain.h"

#include <QClipboard>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

using namespace bunsho::test::keysym;

// A point of a widget in the server's root coordinates.
QPoint onScreen(const QWidget *widget, QPointF local)
{
    return (QPointF(widget->mapToGlobal(local)) * widget->devicePixelRatioF()).toPoint();
}

QPoint centreOnScreen(const QWidget *widget)
{
    return onScreen(widget, QRectF(widget->rect()).center());
}

// The row of the control that plays role on the sheet of a set.
const ControlRow &rowOf(int set, SheetRole role)
{
    for (const SheetControl &control : test::setNumbered(set).layout().controls) {
        if (control.role == role)
            return control.row;
    }
    qFatal("the sheet of set %d has no control of role %d", set, int(role));
}

// The centre of the place the layout gives a control of the sheet, on the
// screen: its twips as the sheet's logical pixels.
QPoint placeOnScreen(const SheetWindow *sheet, int set, SheetRole role)
{
    const TwipsRect &place = rowOf(set, role).place;
    const qreal dpiX = sheet->logicalDpiX();
    const qreal dpiY = sheet->logicalDpiY();
    const QRectF rect(twipsToPixels(place.left, dpiX), twipsToPixels(place.top, dpiY),
                      twipsToPixels(place.width, dpiX), twipsToPixels(place.height, dpiY));
    return onScreen(sheet, rect.center());
}

// The keys that reach a widget, as Qt delivers them to it: each press and
// release with its key and whether it is a repeat of a held key.
class KeyWatch : public QObject
{
public:
    struct Key
    {
        QEvent::Type type;
        int key;
        bool repeat;
    };

    explicit KeyWatch(QWidget *widget) { widget->installEventFilter(this); }

    qsizetype count(QEvent::Type type, int key, bool repeat) const
    {
        return std::count_if(keys.cbegin(), keys.cend(), [&](const Key &seen) {
            return seen.type == type && seen.key == key && seen.repeat == repeat;
        });
    }

    QList<Key> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            keys.append({event->type(), key->key(), key->isAutoRepeat()});
        }
        return false;
    }
};

} // namespace

class TestSheetX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void poseRewritesAValueBoxThePupilTypedInto();
    void textBoxesDrawOverLabels();
    void quickSecondPressShowsTheModel();
    void spaceHeldOnTheFocusedButtonShowsTheModel();
    void contextMenuSpeaksJapanese();
    void pastesFromTheMenuKeysAndMiddleButtonLoseLineBreaks();
    void keyboardRoundEarnsBothMarks_data();
    void keyboardRoundEarnsBothMarks();
    void hintAfterAWrongMarkGoesAtTheNextKey_data();
    void hintAfterAWrongMarkGoesAtTheNextKey();
    void windowStartsOnTheScreen_data();
    void windowStartsOnTheScreen();
    void windowManagerCloseReportsTheWish_data();
    void windowManagerCloseReportsTheWish();

private:
    SheetWindow *open(int set, std::unique_ptr<RandomSource> random);
    // Sheet set, or for 0 the table of contents, shown.
    QWidget *openWindow(int set);
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return m_window->findChild<T *>(name);
    }
    // The control that plays role on the sheet of set, by the name its row
    // gives it.
    template<typename T = QWidget>
    T *find(int set, SheetRole role) const
    {
        return find<T>(test::q(rowOf(set, role).objectName));
    }
    void clickOn(const QWidget *widget, int button = 1)
    {
        m_x.click(centreOnScreen(widget), 1, button);
    }
    // A right click on box opens its menu; act runs once on the menu, from
    // inside the menu's own event loop, and the menu is gone afterwards.
    bool onMenuOf(const QWidget *box, const std::function<void(QMenu *)> &act);
    // Tab after Tab through the server until target has the focus; false
    // when the focus comes round to where it started (or stops) first.
    bool tabTo(const QWidget *target);

    test::XClient m_x;
    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<QWidget> m_window;
};

void TestSheetX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    QVERIFY(m_x.ok());
    prepareAppearance();
}

void TestSheetX11::cleanup()
{
    m_window.reset();
    m_random.reset();
}

SheetWindow *TestSheetX11::open(int set, std::unique_ptr<RandomSource> random)
{
    m_random = std::move(random);
    auto *sheet = new SheetWindow(test::setNumbered(set), *m_random);
    m_window.reset(sheet);
    sheet->show();
    if (!QTest::qWaitForWindowExposed(sheet))
        qWarning("the sheet did not show");
    return sheet;
}

QWidget *TestSheetX11::openWindow(int set)
{
    if (set)
        return open(set, std::make_unique<test::ReplayableSource>(5));
    m_window = std::make_unique<TableOfContents>();
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the table of contents did not show");
    return m_window.get();
}

void TestSheetX11::poseRewritesAValueBoxThePupilTypedInto()
{
    // Set 1, problem 3 (the diameter of a circle of radius (ウ)) with (ウ) 7,
    // at the load and again at the Pose.
    const test::Draws problem = test::firstDraw(3, 12, 3, 7, 5);
    open(1, std::make_unique<test::ScriptedRandomSource>(problem + problem));
    auto *radius = find<QLineEdit>(u"Text6"_s);
    QVERIFY(radius->isVisible());
    QCOMPARE(radius->text(), u"7"_s);

    clickOn(radius);
    QTRY_VERIFY(radius->hasFocus());
    m_x.key('a', {ControlL});
    m_x.type(u"99"_s);
    QTRY_COMPARE(radius->text(), u"99"_s);

    clickOn(find(u"Command29"_s)); // 出題
    QTRY_COMPARE(test::q(static_cast<SheetWindow *>(m_window.get())->state().modelExpression()),
                 u"7×2＝14"_s);
    QTRY_COMPARE(radius->text(), u"7"_s);
}

void TestSheetX11::textBoxesDrawOverLabels()
{
    if (qApp->devicePixelRatio() != 1.0)
        QSKIP("checked pixel for pixel at 100 % only");
    // On Form3, 答え (Label18) starts on the last pixel row of 式's box.
    open(3, std::make_unique<test::ReplayableSource>(7));
    QWidget *expression = find(u"Text1"_s);
    QWidget *answerCaption = find(u"Label18"_s);
    QVERIFY(answerCaption->geometry().intersects(expression->geometry()));
    const int bottom = expression->geometry().bottom();
    const QPoint underLabel =
        m_window->mapToGlobal(QPoint(answerCaption->geometry().center().x(), bottom));
    const QPoint pastLabel =
        m_window->mapToGlobal(QPoint(answerCaption->geometry().right() + 40, bottom));
    const QPoint background = m_window->mapToGlobal(QPoint(2, 2));
    // Drawn once the window background reaches the screen.
    QTRY_COMPARE(m_x.grab(QRect(background, QSize(1, 1))).pixelColor(0, 0),
                 QColor(0xC0, 0xFF, 0xFF));
    const QColor border = m_x.grab(QRect(pastLabel, QSize(1, 1))).pixelColor(0, 0);
    QVERIFY(border != QColor(0xC0, 0xFF, 0xFF));
    QTRY_COMPARE(m_x.grab(QRect(underLabel, QSize(1, 1))).pixelColor(0, 0), border);
}

void TestSheetX11::quickSecondPressShowsTheModel()
{
    // The server makes a double click of two quick presses: the second
    // shows the model as the first did, and its release hides it.
    open(2, std::make_unique<test::ReplayableSource>(9));
    clickOn(find(u"Command30"_s)); // 採点
    QWidget *show = find(u"Command31"_s);
    QTRY_VERIFY(show->isEnabled());
    QWidget *model = find(u"Text8"_s);
    m_x.moveTo(centreOnScreen(show));
    m_x.press(1);
    m_x.release(1);
    m_x.press(1);
    QTRY_VERIFY(model->isVisible());
    m_x.release(1);
    QTRY_VERIFY(!model->isVisible());
}

bool TestSheetX11::tabTo(const QWidget *target)
{
    const QWidget *start = QApplication::focusWidget();
    if (!start)
        return false;
    for (const QWidget *at = start; at != target;) {
        m_x.key(Tab);
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() != at; }))
            return false;
        at = QApplication::focusWidget();
        if (at == start)
            return false;
    }
    return true;
}

void TestSheetX11::spaceHeldOnTheFocusedButtonShowsTheModel()
{
    // A pupil on the keyboard alone: the window takes the server's focus
    // (as a window manager gives it), Tab reaches "採点", Space grades, one
    // more Tab reaches "答え合わせ", and Space held there shows the model.
    SheetWindow *sheet = open(2, std::make_unique<test::ReplayableSource>(9));
    const QList<test::XClient::Window> mapped = m_x.mapped(sheet->windowTitle());
    QCOMPARE(mapped.size(), 1);
    m_x.focus(mapped.first().id);
    QTRY_VERIFY(sheet->isActiveWindow());
    QWidget *expression = find(2, SheetRole::Expression);
    QTRY_VERIFY(expression->hasFocus());
    auto *show = find<QPushButton>(u"Command31"_s);
    QWidget *grade = find(u"Command30"_s);
    QWidget *model = find(u"Text8"_s);

    // Before the first Grade the button is disabled: Tab passes it by, all
    // the way round the window.
    QVERIFY(!show->isEnabled());
    QVERIFY(!tabTo(show));
    QTRY_VERIFY(expression->hasFocus());
    QVERIFY(!model->isVisible());

    QVERIFY(tabTo(grade));
    m_x.key(Space);
    QTRY_COMPARE(test::phaseOf(sheet->state()), test::Phase::Graded);
    QVERIFY(show->isEnabled());
    m_x.key(Tab);
    QTRY_VERIFY(show->hasFocus());
    const QString marks = find<QLabel>(u"Label19"_s)->text() + find<QLabel>(u"Label20"_s)->text();
    const int drawn = sheet->state().problemsDrawn();
    KeyWatch watch(show);
    QSignalSpy clicks(show, &QAbstractButton::clicked);

    // Held and let go.
    m_x.keyDown(Space);
    QTRY_VERIFY(model->isVisible());
    QCOMPARE(test::phaseOf(sheet->state()), test::Phase::ModelShown);
    m_x.keyUp(Space);
    QTRY_VERIFY(!model->isVisible());
    // The button's own click on Space's release came, and did nothing else.
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(test::phaseOf(sheet->state()), test::Phase::Graded);
    QVERIFY(show->hasFocus());

    // Held for long with the server's auto-repeat on: the repeats keep the
    // model shown, and the release hides it.
    const bool repeatWas = m_x.autoRepeat();
    m_x.setAutoRepeat(true);
    QVERIFY(m_x.autoRepeat());
    m_x.keyDown(Space);
    QTRY_VERIFY(model->isVisible());
    bool hidden = false;
    const bool repeated = QTest::qWaitFor(
        [&] {
            hidden = hidden || !model->isVisible();
            return watch.count(QEvent::KeyPress, Qt::Key_Space, true) >= 3;
        },
        5000);
    m_x.keyUp(Space);
    m_x.setAutoRepeat(repeatWas);
    QVERIFY2(repeated, "the server repeated no held Space");
    QVERIFY2(!hidden, "a repeat of Space hid the model");
    QTRY_VERIFY(!model->isVisible());
    QTRY_COMPARE(watch.count(QEvent::KeyRelease, Qt::Key_Space, false), 2);
    QTest::qWait(200);
    QVERIFY(!model->isVisible());
    QCOMPARE(clicks.count(), 2);

    // Enter on the button shows nothing.
    m_x.key(Return);
    QTRY_COMPARE(watch.count(QEvent::KeyRelease, Qt::Key_Return, false), 1);
    QVERIFY(!model->isVisible());
    QCOMPARE(clicks.count(), 2);

    // Nothing else changed on the way.
    QCOMPARE(test::phaseOf(sheet->state()), test::Phase::Graded);
    QCOMPARE(find<QLabel>(u"Label19"_s)->text() + find<QLabel>(u"Label20"_s)->text(), marks);
    QCOMPARE(sheet->state().problemsDrawn(), drawn);
    QVERIFY(show->hasFocus());
}

bool TestSheetX11::onMenuOf(const QWidget *box, const std::function<void(QMenu *)> &act)
{
    bool acted = false;
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || acted)
            return;
        acted = true;
        act(menu);
    });
    reader.start(20);
    // The pointer comes from elsewhere, as a hand moves it.
    m_x.moveTo(centreOnScreen(box) + QPoint(0, box->height() * 2));
    QTest::qWait(300);
    clickOn(box, 3);
    return QTest::qWaitFor([&] { return acted; })
        && QTest::qWaitFor([] { return !QApplication::activePopupWidget(); });
}

void TestSheetX11::contextMenuSpeaksJapanese()
{
    open(1, std::make_unique<test::ReplayableSource>(3));
    QWidget *expression = find(u"Text1"_s);
    QStringList texts;
    QString menuFace;
    QVERIFY(onMenuOf(expression, [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        menuFace = QFontInfo(menu->font()).family();
        m_x.key(Escape);
    }));
    QVERIFY(!texts.isEmpty());
    QVERIFY2(texts.size() >= 6, qPrintable(texts.join(u", ")));
    const QStringList english{u"Undo"_s,  u"Redo"_s,   u"Cut"_s,       u"Copy"_s,
                              u"Paste"_s, u"Delete"_s, u"Select All"_s};
    for (const QString &text : texts) {
        for (const QString &word : english)
            QVERIFY2(!text.contains(word), qPrintable(texts.join(u", ")));
    }
    QVERIFY2(texts.join(u' ').contains(u"元に戻す"), qPrintable(texts.join(u", ")));
    QVERIFY2(texts.join(u' ').contains(u"貼り付け"), qPrintable(texts.join(u", ")));
    // In the face of the sheet's own texts.
    QCOMPARE(menuFace, QFontInfo(expression->font()).family());
}

void TestSheetX11::pastesFromTheMenuKeysAndMiddleButtonLoseLineBreaks()
{
    auto *sheet = open(1, std::make_unique<test::ReplayableSource>(3));
    auto *expression = find<QLineEdit>(u"Text1"_s);
    auto *answer = find<QLineEdit>(u"Text2"_s);

    // 貼り付け from the box's menu, clicked where the menu shows it.
    QApplication::clipboard()->setText(u"12\n34"_s);
    bool chosen = false;
    QVERIFY(onMenuOf(expression, [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->text().contains(u"貼り付け")) {
                chosen = true;
                m_x.click(onScreen(menu, QRectF(menu->actionGeometry(action)).center()));
            }
        }
    }));
    QVERIFY(chosen);
    QTRY_COMPARE(expression->text(), u"1234"_s);
    QCOMPARE(test::q(sheet->state().inputText(InputBox::Expression)), u"1234"_s);

    // Ctrl+V over the whole text, from the keyboard through the server.
    QApplication::clipboard()->setText(u"9\t9\n"_s);
    clickOn(expression);
    m_x.key('a', {ControlL});
    m_x.key('v', {ControlL});
    QTRY_COMPARE(expression->text(), u"99"_s);
    QCOMPARE(test::q(sheet->state().inputText(InputBox::Expression)), u"99"_s);

    // The middle button pastes the X selection.
    QApplication::clipboard()->setText(u"5\r\n6円"_s, QClipboard::Selection);
    clickOn(answer, 2);
    QTRY_COMPARE(answer->text(), u"56円"_s);
    QCOMPARE(test::q(sheet->state().inputText(InputBox::Answer)), u"56円"_s);
}

void TestSheetX11::keyboardRoundEarnsBothMarks_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<test::Draws>("draws");
    QTest::addColumn<QString>("expression"); // the model texts the draws pose
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("typedExpression"); // the keys pressed for them
    QTest::addColumn<QString>("typedAnswer");
    // clang-format off
    QTest::newRow("Form1: a rectangle's perimeter")
        << 1 << test::firstDraw(7, 1, 1, 12, 5)
        << u"(12＋5)×2＝34"_s << u"34ｃｍ"_s << u"(12+5)*2=34"_s << u"34cm"_s;
    QTest::newRow("Form1: the rest of a way")
        << 1 << test::firstDraw(6, 1, 3, 45, 1)
        << u"30－4.5＝25.5"_s << u"25.5ｋｍ"_s << u"30-4.5=25.5"_s << u"25.5km"_s;
    QTest::newRow("Form2: the second box's weight")
        << 2 << test::firstDraw(5, 5, 5, 5, 5) + test::Draws{{100, 41}, {100, 32}}
        << u"4.1－3.2＝0.9"_s << u"0.9ｋｇ"_s << u"4.1-3.2=0.9"_s << u"0.9kg"_s;
    QTest::newRow("Form3: the weight of one")
        << 3 << test::firstDraw(6, 5, 5, 5, 5) + test::Draws{{100, 7}, {100, 3}}
        << u"21÷3＝7"_s << u"7ｋｇ"_s << u"21/3=7"_s << u"7kg"_s;
    // clang-format on
}

void TestSheetX11::keyboardRoundEarnsBothMarks()
{
    // A round typed entirely on the keyboard, key by key through the
    // server, and graded with a click on "採点" where the layout places it.
    QFETCH(int, set);
    QFETCH(test::Draws, draws);
    QFETCH(QString, expression);
    QFETCH(QString, answer);
    QFETCH(QString, typedExpression);
    QFETCH(QString, typedAnswer);
    SheetWindow *sheet = open(set, std::make_unique<test::ScriptedRandomSource>(draws));
    SheetState &state = sheet->state();
    QCOMPARE(test::q(state.modelExpression()), expression);
    QCOMPARE(test::q(state.modelAnswer()), answer);
    auto *expressionBox = find<QLineEdit>(set, SheetRole::Expression);
    auto *answerBox = find<QLineEdit>(set, SheetRole::Answer);
    auto *expressionMark = find<QLabel>(set, SheetRole::ExpressionMark);
    auto *answerMark = find<QLabel>(set, SheetRole::AnswerMark);
    const QPoint grade = placeOnScreen(sheet, set, SheetRole::GradeButton);
    QVERIFY(!expressionMark->isVisible() && !answerMark->isVisible());

    clickOn(expressionBox);
    QTRY_VERIFY(expressionBox->hasFocus());
    m_x.type(typedExpression);
    QTRY_COMPARE(expressionBox->text(), expression);
    clickOn(answerBox);
    QTRY_VERIFY(answerBox->hasFocus());
    m_x.type(typedAnswer);
    QTRY_COMPARE(answerBox->text(), answer);
    QCOMPARE(test::q(state.inputText(InputBox::Expression)), expression);
    QCOMPARE(test::q(state.inputText(InputBox::Answer)), answer);
    m_x.click(grade);
    QTRY_VERIFY(expressionMark->isVisible() && answerMark->isVisible());
    QCOMPARE(expressionMark->text() + answerMark->text(), u"○○"_s);

    // The same keys' texts as the keyboard gives them, put into the boxes
    // without the keypad's forms: "×" for both.
    state.setInputText(InputBox::Expression, test::u(typedExpression));
    state.setInputText(InputBox::Answer, test::u(typedAnswer));
    m_x.click(grade);
    QTRY_COMPARE(expressionMark->text() + answerMark->text(), u"××"_s);
    QCOMPARE(expressionBox->text(), typedExpression);
    QCOMPARE(answerBox->text(), typedAnswer);
}

void TestSheetX11::hintAfterAWrongMarkGoesAtTheNextKey_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<test::Draws>("draws");
    QTest::addColumn<QString>("typedExpression"); // the keys pressed
    QTest::addColumn<QString>("typedAnswer");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("keypad"); // the next key: the keypad's "1", or typed
    // clang-format off
    QTest::newRow("Form1: a perimeter spread, no unit")
        << 1 << test::firstDraw(7, 1, 1, 12, 5) << u"12*2+5*2=34"_s << u"34"_s << u"××"_s
        << u"計算は合っています。答え合わせで 式の書き方を くらべよう。"_s << false;
    QTest::newRow("Form1: the right number without its unit")
        << 1 << test::firstDraw(7, 1, 1, 12, 5) << u"(12+5)*2=34"_s << u"34"_s << u"○×"_s
        << u"数は合っています。たんいを たしかめよう。"_s << true;
    QTest::newRow("Form2: ＝ unbalanced")
        << 2 << test::firstDraw(5, 5, 5, 5, 5) + test::Draws{{100, 41}, {100, 32}}
        << u"4.1-3.2=1.9"_s << u"0.9kg"_s << u"×○"_s
        << u"＝の 左と右が 合っていません。"_s << true;
    QTest::newRow("Form3: the answer's number")
        << 3 << test::firstDraw(6, 5, 5, 5, 5) + test::Draws{{100, 7}, {100, 3}}
        << u"21/3=7"_s << u"8kg"_s << u"○×"_s << u"答えの数を たしかめよう。"_s << false;
    // clang-format on
}

void TestSheetX11::hintAfterAWrongMarkGoesAtTheNextKey()
{
    // Typed through the server, graded with a click on "採点": the hint's
    // line shows what is wrong, and the next key takes it away.
    QFETCH(int, set);
    QFETCH(test::Draws, draws);
    QFETCH(QString, typedExpression);
    QFETCH(QString, typedAnswer);
    QFETCH(QString, marks);
    QFETCH(QString, hint);
    QFETCH(bool, keypad);
    SheetWindow *sheet = open(set, std::make_unique<test::ScriptedRandomSource>(draws));
    SheetState &state = sheet->state();
    auto *expressionBox = find<QLineEdit>(set, SheetRole::Expression);
    auto *answerBox = find<QLineEdit>(set, SheetRole::Answer);
    auto *expressionMark = find<QLabel>(set, SheetRole::ExpressionMark);
    auto *answerMark = find<QLabel>(set, SheetRole::AnswerMark);
    auto *hintLine = find<QLabel>(set, SheetRole::Hint);
    QVERIFY(hintLine);
    QVERIFY(!hintLine->isVisible());

    clickOn(expressionBox);
    QTRY_VERIFY(expressionBox->hasFocus());
    m_x.type(typedExpression);
    QTRY_COMPARE(expressionBox->text().size(), typedExpression.size());
    clickOn(answerBox);
    QTRY_VERIFY(answerBox->hasFocus());
    m_x.type(typedAnswer);
    QTRY_COMPARE(answerBox->text().size(), typedAnswer.size());
    m_x.click(placeOnScreen(sheet, set, SheetRole::GradeButton));
    QTRY_VERIFY(expressionMark->isVisible() && answerMark->isVisible());
    QCOMPARE(expressionMark->text() + answerMark->text(), marks);
    QTRY_VERIFY(hintLine->isVisible());
    QCOMPARE(hintLine->text(), hint);
    QCOMPARE(test::q(state.hintText()), hint);
    // Drawn where its row places it, clear of the boxes.
    QVERIFY(!hintLine->geometry().intersects(answerBox->geometry()));
    QVERIFY(!hintLine->geometry().intersects(expressionBox->geometry()));

    // Back into 答え: the focus alone leaves the hint, the key takes it.
    clickOn(answerBox);
    QTRY_VERIFY(answerBox->hasFocus());
    QVERIFY(hintLine->isVisible());
    const qsizetype written = answerBox->text().size();
    if (keypad)
        clickOn(find<QPushButton>(u"Command1"_s));
    else
        m_x.type(u"1"_s);
    QTRY_VERIFY(!hintLine->isVisible());
    QVERIFY(state.hint() == Hint::None);
    // The marks stay until the next Grade.
    QCOMPARE(expressionMark->text() + answerMark->text(), marks);
    QCOMPARE(answerBox->text().size(), written + 1);
    QVERIFY(answerBox->text().contains(u'1'));
}

void TestSheetX11::windowStartsOnTheScreen_data()
{
    test::addSetRows();
    QTest::newRow("Form20") << 0; // the table of contents
}

void TestSheetX11::windowStartsOnTheScreen()
{
    QFETCH(int, set);
    QWidget *window = openWindow(set);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Where the server has the window, in its own pixels.
    const QList<test::XClient::Window> mapped = m_x.mapped(window->windowTitle());
    QCOMPARE(mapped.size(), 1);
    const QRect placed = mapped.first().geometry;
    const QRect screen(QPoint(0, 0), m_x.screenSize());
    QCOMPARE(placed.size(), (QSizeF(window->size()) * window->devicePixelRatioF()).toSize());
    QVERIFY2(placed.left() >= 0 && placed.top() >= 0,
             qPrintable(u"%1,%2 %3x%4"_s.arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height())));
    // Centred on each axis where it fits, at the top or left where it does not.
    const int dpr = qRound(window->devicePixelRatioF());
    for (const auto &[start, size, room] :
         {std::tuple{placed.left(), placed.width(), screen.width()},
          std::tuple{placed.top(), placed.height(), screen.height()}}) {
        if (size <= room)
            QVERIFY2(qAbs(start - (room - size) / 2) <= dpr, qPrintable(QString::number(start)));
        else
            QCOMPARE(start, 0);
    }
}

void TestSheetX11::windowManagerCloseReportsTheWish_data()
{
    test::addSetRows();
    QTest::newRow("Form20") << 0; // the table of contents
}

void TestSheetX11::windowManagerCloseReportsTheWish()
{
    // The window manager's close (WM_DELETE_WINDOW from outside) does what
    // 終了 does: the window reports it, once, and stays until whoever opened
    // it decides.
    QFETCH(int, set);
    QWidget *window = openWindow(set);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    std::unique_ptr<QSignalSpy> wish;
    if (auto *sheet = qobject_cast<SheetWindow *>(window))
        wish = std::make_unique<QSignalSpy>(sheet, &SheetWindow::closeRequested);
    else
        wish = std::make_unique<QSignalSpy>(qobject_cast<TableOfContents *>(window),
                                            &TableOfContents::endRequested);
    QVERIFY(wish->isValid());
    const QList<test::XClient::Window> mapped = m_x.mapped(window->windowTitle());
    QCOMPARE(mapped.size(), 1);
    m_x.close(mapped.first().id);
    QTRY_COMPARE(wish->count(), 1);
    QTest::qWait(100);
    QCOMPARE(wish->count(), 1);
    QVERIFY(window->isVisible());
}

BUNSHO_XCB_TEST_MAIN(TestSheetX11)
#include "tst_sheetx11.moc"
