// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BrowserOpener.h"
#include "app/Navigator.h"
#include "app/Program.h"
#include "app/TableOfContents.h"
#include "foundations/RandomSource.h"
#include "kit/Appearance.h"
#include "layout/ContentsLayout.h"
#include "layout/SheetLayout.h"
#include "sheet/SheetWindow.h"
#include "support/CoreTexts.h"
#include "support/ProcessProbes.h"
#include "support/PupilInput.h"
#include "support/SetRows.h"
#include "support/SheetPhase.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

// 目次 lists every set on a line of its own: each line beyond the third
// makes it taller and moves what follows down.
int linesBeyondThree()
{
    return int(problemSets().size()) - 3;
}

class FakeBrowser final : public BrowserOpener
{
public:
    void openHomePage() override { ++opened; }
    void closeAll() override { ++closedAll; }
    int opened = 0;
    int closedAll = 0;
};

QStringList visibleWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            names << w->objectName();
    }
    names.sort();
    return names;
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startOpensSheet1();
    void sheetEndOpensContents();
    void contentsOpensEachSet_data();
    void contentsOpensEachSet();
    void reopenedSheetIsFresh();
    void windowManagerCloseOnSheet();
    void endClosesEverything();
    void windowManagerCloseOnContents();
    void homePageKeepsContentsOpen();
    void asksForAWorksheet_data();
    void asksForAWorksheet();
    void contentsWordsFromItsTable();
    void contentsLayout_data();
    void contentsLayout();
    void roundTripsLeaveNothingBehind();
    void browserRunsInAProcessOfItsOwn();
    void missingBrowserIsToldOncePerPress();
    void oneNoticeAtATime();

private:
    QPushButton *button(const QString &name) const
    {
        return m_navigator->currentWindow()->findChild<QPushButton *>(name);
    }
    void click(const QString &name)
    {
        QPushButton *b = button(name);
        QVERIFY2(b, qPrintable(name));
        test::click(b);
        test::settle();
    }
    void toContents() { click(u"Command32"_s); }

    std::unique_ptr<ClockRandomSource> m_random;
    std::unique_ptr<FakeBrowser> m_browser;
    std::unique_ptr<Navigator> m_navigator;
};

void TestNavigation::init()
{
    m_random = std::make_unique<ClockRandomSource>();
    m_browser = std::make_unique<FakeBrowser>();
    m_navigator = std::make_unique<Navigator>(*m_random, *m_browser);
    m_navigator->start();
    test::settle();
}

// Ctrl+P, the button プリント(P)… clicked, or Alt+P, its key: the dialog
// プリント over 目次.
void TestNavigation::asksForAWorksheet_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+P") << u"Ctrl+P"_s;
    QTest::newRow("the button") << u"button"_s;
    QTest::newRow("Alt+P") << u"Alt+P"_s;
}

void TestNavigation::asksForAWorksheet()
{
    QFETCH(QString, way);
    toContents();
    QWidget *contents = m_navigator->currentWindow();
    QTRY_VERIFY(contents->isActiveWindow());
    if (way == u"button"_s) {
        auto *print = contents->findChild<QPushButton *>(u"printButton"_s);
        QVERIFY(print);
        test::click(print);
    } else {
        test::key(contents, Qt::Key_P, way == u"Alt+P"_s ? Qt::AltModifier : Qt::ControlModifier);
    }
    QTRY_VERIFY(QApplication::activeModalWidget());
    QWidget *dialog = QApplication::activeModalWidget();
    QCOMPARE(dialog->windowTitle(), u"プリント"_s);
    QCOMPARE(dialog->parentWidget(), contents);
    // キャンセル leaves 目次 as it was.
    test::key(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(visibleWindows(), QStringList{u"Form20"_s});
    QCOMPARE(m_navigator->currentWindow(), contents);
}

// 目次's words beyond its controls' captions come from its layout table:
// what each set's button opens, for assistive technology, and the context
// menu's item for a worksheet, shown as "プリント(P)…" with P underlined.
void TestNavigation::contentsWordsFromItsTable()
{
    toContents();
    QWidget *contents = m_navigator->currentWindow();
    const ContentsLayout layout = bunsho::contentsLayout();
    for (const ContentsLayout::SetRows &set : layout.sets) {
        auto *button = contents->findChild<QPushButton *>(test::q(set.button.objectName));
        QVERIFY(button);
        QCOMPARE(button->accessibleDescription(), test::q(set.buttonDescription));
        QCOMPARE(button->accessibleDescription(),
                 u"小4文章問題%1をひらきます"_s.arg(set.setNumber));
    }
    auto *print = contents->findChild<QAction *>(test::q(layout.printWorksheet.objectName));
    QVERIFY(print);
    QCOMPARE(print->text(), test::q(withAccessKey(layout.printWorksheet.words, u"&")));
    QCOMPARE(print->text(), u"プリント(&P)…"_s);
    QVERIFY(contents->actions().contains(print));
    QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
    // The same words on the window's button, with the same key, its name
    // and what it does told to assistive technology; shown, and last in
    // the tab order.
    auto *button = contents->findChild<QPushButton *>(test::q(layout.printButton.row.objectName));
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), print->text());
    QCOMPARE(button->accessibleName(), test::q(layout.printButton.accessibleName));
    QCOMPARE(button->accessibleName(), u"プリント"_s);
    QCOMPARE(button->accessibleDescription(), test::q(layout.printButton.accessibleDescription));
    QVERIFY(!button->accessibleDescription().isEmpty());
    QWidget *last = contents->findChild<QPushButton *>(test::q(layout.homePage.objectName));
    QCOMPARE(last->nextInFocusChain(), button);
}

void TestNavigation::cleanup()
{
    m_navigator.reset();
    test::settle();
    QCOMPARE(visibleWindows(), QStringList());
}

void TestNavigation::startOpensSheet1()
{
    QCOMPARE(visibleWindows(), QStringList{u"Form1"_s});
    QCOMPARE(m_navigator->currentWindow()->windowTitle(), u"文章問題1"_s);
}

void TestNavigation::sheetEndOpensContents()
{
    QPointer<QWidget> sheet = m_navigator->currentWindow();
    toContents();
    QVERIFY(sheet.isNull()); // destroyed with its state
    QCOMPARE(visibleWindows(), QStringList{u"Form20"_s});
    QWidget *contents = m_navigator->currentWindow();
    QCOMPARE(contents->windowTitle(), u"目次"_s);
    QTRY_COMPARE(QApplication::focusWidget(), button(u"Command1"_s));
    const QRect screen = contents->screen()->availableGeometry();
    QVERIFY(qAbs(contents->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(contents->geometry().center().y() - screen.center().y()) <= 1);
    QVERIFY(!(contents->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(contents->windowFlags() & Qt::WindowSystemMenuHint));
}

void TestNavigation::contentsOpensEachSet_data()
{
    test::addSetRows("");
}

void TestNavigation::contentsOpensEachSet()
{
    QFETCH(int, set);
    const SheetLayout &layout = test::setNumbered(set).layout();
    toContents();
    QPointer<QWidget> contents = m_navigator->currentWindow();
    click(test::q(layout.contents.buttonName));
    QVERIFY(contents.isNull());
    QCOMPARE(visibleWindows(), QStringList{test::q(layout.objectName)});
    auto *sheet = qobject_cast<SheetWindow *>(m_navigator->currentWindow());
    QVERIFY(sheet);
    QCOMPARE(test::phaseOf(sheet->state()), test::Phase::Posed);
    QVERIFY(sheet->state().problemType().has_value());
}

void TestNavigation::reopenedSheetIsFresh()
{
    toContents();
    click(u"Command2"_s);
    auto *first = m_navigator->currentWindow();
    first->findChild<QLineEdit *>(u"Text1"_s)->setText(u"12＋3"_s);
    test::click(first->findChild<QPushButton *>(u"Command30"_s));
    toContents();
    click(u"Command2"_s);
    auto *second = qobject_cast<SheetWindow *>(m_navigator->currentWindow());
    QCOMPARE(second->findChild<QLineEdit *>(u"Text1"_s)->text(), QString());
    QVERIFY(!second->findChild<QLabel *>(u"Label19"_s)->isVisible());
    QCOMPARE(test::phaseOf(second->state()), test::Phase::Posed);
}

void TestNavigation::windowManagerCloseOnSheet()
{
    QVERIFY(!m_navigator->currentWindow()->close());
    QTRY_COMPARE(visibleWindows(), QStringList{u"Form20"_s});
    test::settle();
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
}

void TestNavigation::endClosesEverything()
{
    toContents();
    QSignalSpy ended(m_navigator.get(), &Navigator::ended);
    click(u"Command4"_s); // a browser window beside it
    click(u"Command11"_s);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_browser->closedAll, 1);
    QCOMPARE(visibleWindows(), QStringList());
}

void TestNavigation::windowManagerCloseOnContents()
{
    toContents();
    QSignalSpy ended(m_navigator.get(), &Navigator::ended);
    QVERIFY(!m_navigator->currentWindow()->close());
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(visibleWindows(), QStringList());
}

void TestNavigation::homePageKeepsContentsOpen()
{
    toContents();
    click(u"Command4"_s);
    click(u"Command4"_s);
    QCOMPARE(m_browser->opened, 2);
    QCOMPARE(visibleWindows(), QStringList{u"Form20"_s});
}

void TestNavigation::contentsLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<qreal>("points");

    const QColor paleGreen(0xC0, 0xFF, 0xC0);
    const QColor grey(0xE0, 0xE0, 0xE0);
    // Beyond three sets, each set's line moves what follows down by 40 pixels.
    const int below = linesBeyondThree() * 40;
    QTest::newRow("Command1") << u"Command1"_s << u"1"_s << QRect(16, 8, 41, 33) << paleGreen
                              << 12.0;
    QTest::newRow("Command3") << u"Command3"_s << u"3"_s << QRect(16, 88, 41, 33) << paleGreen
                              << 12.0;
    QTest::newRow("Label1") << u"Label1"_s << u"小4文章問題①"_s << QRect(72, 8, 129, 33) << grey
                            << 11.25;
    QTest::newRow("Label2") << u"Label2"_s << u"小4文章問題②"_s << QRect(72, 48, 129, 33) << grey
                            << 12.0;
    QTest::newRow("Command11") << u"Command11"_s << u"終了"_s << QRect(48, 136 + below, 129, 33)
                               << paleGreen << 12.0;
    QTest::newRow("Command4") << u"Command4"_s << u"ホームページへようこそ"_s
                              << QRect(16, 176 + below, 185, 33) << QColor(0, 0xFF, 0) << 9.0;
    QTest::newRow("printButton") << u"printButton"_s << u"プリント(&P)…"_s
                                 << QRect(223, 136 + below, 129, 33) << paleGreen << 12.0;
}

void TestNavigation::contentsLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, rect);
    QFETCH(QColor, background);
    QFETCH(qreal, points);
    toContents();
    QWidget *contents = m_navigator->currentWindow();
    // 215 pixels of the sets' lines and buttons, then 160 of the tallies.
    QCOMPARE(contents->size(), QSize(375, 213 + linesBeyondThree() * 40));
    QCOMPARE(contents->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    auto *w = contents->findChild<QWidget *>(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), rect);
    QCOMPARE(w->font().pointSizeF(), points);
    QVERIFY(w->font().bold());
    if (auto *label = qobject_cast<QLabel *>(w)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->palette().color(QPalette::Window), background);
        QCOMPARE(label->frameShape(), QFrame::Box);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
    } else {
        auto *b = static_cast<QPushButton *>(w);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->palette().color(QPalette::Button), background);
    }
}

void TestNavigation::roundTripsLeaveNothingBehind()
{
    const auto trips = [this](int count) {
        for (int trip = 0; trip < count && !QTest::currentTestFailed(); ++trip) {
            click(u"Command%1"_s.arg(trip % 3 + 1));
            toContents();
        }
    };
    toContents();
    trips(100); // caches of fonts and glyphs fill up here
    const qsizetype widgets = QApplication::allWidgets().size();
    const qsizetype windows = QApplication::topLevelWidgets().size();
    const qint64 resident = test::residentKiB();
    trips(1000);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    const qint64 growth = test::residentKiB() - resident;
    qInfo("resident memory grew by %lld KiB over 1000 round trips", growth);
#if !defined(__SANITIZE_ADDRESS__) // AddressSanitizer holds freed memory back
    // A sheet left behind on every trip would cost far more than this.
    QVERIFY2(growth < 8 * 1024, qPrintable(u"grew by %1 KiB"_s.arg(growth)));
#endif
    QCOMPARE(visibleWindows(), QStringList{u"Form20"_s});
}

void TestNavigation::browserRunsInAProcessOfItsOwn()
{
    // The drill never loads the web engine: the home page button starts the
    // browser process, which does.
    QVERIFY(!test::webEngineMapped());
    ProcessBrowserOpener browser(u"about:blank"_s, QStringLiteral(BUNSHO_BROWSER_PROGRAM));
    QSignalSpy titles(&browser, &ProcessBrowserOpener::windowTitleChanged);
    Navigator navigator(*m_random, browser);
    navigator.start();
    test::click(navigator.currentWindow()->findChild<QPushButton *>(u"Command32"_s));
    test::settle();
    QCOMPARE(browser.processId(), 0);
    test::click(navigator.currentWindow()->findChild<QPushButton *>(u"Command4"_s));
    const qint64 process = browser.processId();
    QVERIFY(process > 0);
    // Its window loads the page; the drill hears of its caption.
    QTRY_VERIFY_WITH_TIMEOUT(titles.count() > 0, 60000);
    QVERIFY(!test::webEngineMapped());
    QFile maps(u"/proc/%1/maps"_s.arg(process));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(maps.readAll().contains("libQt6WebEngineCore"));
    browser.closeAll();
    QCOMPARE(browser.processId(), 0);
    QVERIFY(!QFile::exists(u"/proc/%1/cmdline"_s.arg(process))
            || QFile(u"/proc/%1/cmdline"_s.arg(process)).size() == 0);
    navigator.shutdown();
}

void TestNavigation::missingBrowserIsToldOncePerPress()
{
    const QString missing = u"/nonexistent/bunsho-mondai-browser"_s;
    ProcessBrowserOpener browser(u"about:blank"_s, missing);
    Navigator navigator(*m_random, browser);
    connect(&browser, &ProcessBrowserOpener::unavailable, &navigator,
            [&navigator](const QString &reason) {
                tellBrowserUnavailable(navigator.currentWindow(), reason);
            });
    navigator.start();
    test::click(navigator.currentWindow()->findChild<QPushButton *>(u"Command32"_s));
    test::settle();
    QWidget *contents = navigator.currentWindow();
    QPointer<QMessageBox> first;
    for (int press = 1; press <= 3; ++press) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"browser program is not installed"_s));
        test::click(contents->findChild<QPushButton *>(u"Command4"_s));
        test::settle();
        // One notice, told again: the one shown is the one of the first
        // press.
        const auto notices = contents->findChildren<QMessageBox *>(u"browserUnavailable"_s);
        QCOMPARE(notices.size(), 1);
        QMessageBox *notice = notices.last();
        if (press == 1)
            first = notice;
        QCOMPARE(notice, first.data());
        QVERIFY(notice->isVisible());
        QVERIFY(!notice->isModal());
        QVERIFY2(notice->text().startsWith(u"ホームページを表示できません。"_s),
                 qPrintable(notice->text()));
        QVERIFY2(notice->text().contains(missing), qPrintable(notice->text()));
    }
    // The table of contents goes on working with the notices open.
    test::click(contents->findChild<QPushButton *>(u"Command2"_s));
    test::settle();
    QCOMPARE(navigator.currentWindow()->objectName(), u"Form2"_s);
    navigator.shutdown();
}

void TestNavigation::oneNoticeAtATime()
{
    ProcessBrowserOpener browser(u"about:blank"_s, u"/nonexistent/bunsho-mondai-browser"_s);
    Navigator navigator(*m_random, browser);
    navigator.start();
    test::click(navigator.currentWindow()->findChild<QPushButton *>(u"Command32"_s));
    test::settle();
    QWidget *contents = navigator.currentWindow();
    const auto shown = [] {
        QList<QMessageBox *> boxes;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window);
                box && box->objectName() == u"browserUnavailable"_s && box->isVisible())
                boxes.append(box);
        }
        return boxes;
    };
    tellBrowserUnavailable(contents, u"失敗 1"_s);
    QCOMPARE(shown().size(), 1);
    QPointer<QMessageBox> notice = shown().first();
    // Failure after failure, beside the window or beside none: the one
    // notice says the latest.
    int failures = 1;
    for (QWidget *beside : {contents, static_cast<QWidget *>(nullptr), contents}) {
        const QString reason = u"失敗 %1"_s.arg(++failures);
        tellBrowserUnavailable(beside, reason);
        QCOMPARE(shown(), QList<QMessageBox *>{notice.data()});
        QCOMPARE(notice->text(), reason);
    }
    // Once the pupil has closed it, the next failure has a notice of its own.
    notice->accept();
    test::settle();
    QVERIFY(notice.isNull());
    QVERIFY(shown().isEmpty());
    tellBrowserUnavailable(contents, u"失敗 5"_s);
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first()->text(), u"失敗 5"_s);
    navigator.shutdown();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    prepareAppearance();
    TestNavigation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_navigation.moc"
