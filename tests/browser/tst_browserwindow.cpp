// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser window's own rules over a scripted web view: the address list
// (one navigation for a pick from it, none more for its rewrite), the
// caption over the loads the window asks for, the toolbar buttons and the
// resize rules.

#include "browser/BrowserWindow.h"
#include "support/FakeWebView.h"
#include "support/PupilInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::entries;
using test::FakeWebView;

class TestBrowserWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void layout();
    void toolbar();
    void emptyStartingAddress();
    void loadNavigatesOnce();
    void sameReportedAddressGivesOneEntry();
    void otherFormOfAddressGivesTwoEntries();
    void revisitMovesToTop();
    void pickingAnEntryNavigatesOnce();
    void enterNavigatesToTypedText_data();
    void enterNavigatesToTypedText();
    void leavingTheBoxAsksForNothing();
    void captionFollowsTheLoad_data();
    void captionFollowsTheLoad();
    void toolbarButtons_data();
    void toolbarButtons();
    void stopShowsTheTitleAtOnce();
    void resizeKeepsMargins();
    void narrowWindowKeepsLastWidths();
    void accessKeyFocusesAddressBox();

private:
    BrowserWindow *open(const QString &startingAddress);
    // Opened on http://a.test/, then http://b.test/ loaded: two entries in
    // the list and no call to the view yet.
    BrowserWindow *openAfterTwoPages();
    // ｱﾄﾞﾚｽ(&A) into the address box, with its text selected.
    void intoAddressBox(BrowserWindow *w);
    void press(BrowserWindow *w, const QString &name);

    FakeWebView *m_view = nullptr;
    QPointer<BrowserWindow> m_window;
};

void TestBrowserWindow::cleanup()
{
    delete m_window.data();
}

BrowserWindow *TestBrowserWindow::open(const QString &startingAddress)
{
    m_view = new FakeWebView;
    m_window = new BrowserWindow(m_view);
    m_window->setStartingAddress(startingAddress);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.data()))
        qWarning("browser window not exposed");
    return m_window;
}

BrowserWindow *TestBrowserWindow::openAfterTwoPages()
{
    BrowserWindow *w = open(u"http://a.test/"_s);
    m_view->complete(u"http://a.test/"_s, u"A"_s);
    m_view->complete(u"http://b.test/"_s, u"B"_s);
    m_view->calls.clear();
    return w;
}

void TestBrowserWindow::layout()
{
    BrowserWindow *w = open(QString());
    QCOMPARE(w->objectName(), u"frmBrowser"_s);
    QCOMPARE(w->size(), QSize(436, 335));
    QCOMPARE(w->geometry().topLeft(), QPoint(204, 230)); // the client area
    QCOMPARE(w->windowType(), Qt::Window); // a normal window, only out of the task bar
    auto *toolbar = w->findChild<QToolBar *>(u"tbToolBar"_s);
    QCOMPARE(toolbar->geometry(), QRect(0, 0, 436, 36));
    auto *strip = w->findChild<QWidget *>(u"picAddress"_s);
    QCOMPARE(strip->geometry(), QRect(0, 36, 436, 45));
    auto *label = w->findChild<QLabel *>(u"lblAddress"_s);
    QCOMPARE(label->text(), u"ｱﾄﾞﾚｽ(&A):"_s);
    QCOMPARE(label->geometry(), QRect(3, 4, 205, 17));
    QCOMPARE(label->buddy(), w->addressBox());
    // The load moved the box to left 50, under the label with 15 twips.
    QCOMPARE(w->addressBox()->pos(), QPoint(3, 22));
    QCOMPARE(w->addressBox()->size(), QSize(436 - 7, 20));
    QWidget *view = w->findChild<QWidget *>(u"brwWebBrowser"_s);
    QCOMPARE(view, m_view->widget());
    QCOMPARE(view->geometry(), QRect(3, 81, 436 - 7, 335 - 81 - 7));
}

void TestBrowserWindow::toolbar()
{
    BrowserWindow *w = open(QString());
    const auto actions = w->findChild<QToolBar *>(u"tbToolBar"_s)->actions();
    QStringList names;
    QStringList tips;
    for (QAction *action : actions) {
        names << action->objectName();
        tips << action->toolTip();
        QVERIFY(!action->icon().isNull());
        QCOMPARE(action->icon().actualSize(QSize(24, 24)), QSize(24, 24));
    }
    QCOMPARE(
        names,
        (QStringList{u"Back"_s, u"Forward"_s, u"Stop"_s, u"Refresh"_s, u"Home"_s, u"Search"_s}));
    QCOMPARE(tips,
             (QStringList{u"戻る"_s, u"進む"_s, u"中止"_s, u"再表示"_s, u"ﾎｰﾑ"_s, u"検索"_s}));
}

void TestBrowserWindow::emptyStartingAddress()
{
    BrowserWindow *w = open(QString());
    QCOMPARE(w->addressBox()->currentText(), u"Combo1"_s);
    QCOMPARE(w->addressBox()->count(), 0);
    QCOMPARE(w->windowTitle(), QString());
    // The window waits on no load: one the view starts leaves the caption
    // empty.
    m_view->startLoad();
    QCOMPARE(w->windowTitle(), QString());
    QCOMPARE(m_view->calls, QStringList());
}

void TestBrowserWindow::loadNavigatesOnce()
{
    BrowserWindow *w = open(u"http://example.test/"_s);
    QCOMPARE(m_view->calls, QStringList{u"Navigate http://example.test/"_s});
    QCOMPARE(entries(w->addressBox()), QStringList{u"http://example.test/"_s});
    QCOMPARE(w->addressBox()->currentText(), u"http://example.test/"_s);
    // The caption follows the load asked for.
    m_view->startLoad();
    QCOMPARE(w->windowTitle(), u"作業中..."_s);
    // Showing the window again does not load it again.
    w->hide();
    w->show();
    QCOMPARE(m_view->calls.size(), 1);
}

void TestBrowserWindow::sameReportedAddressGivesOneEntry()
{
    BrowserWindow *w = open(u"http://a.test/"_s);
    m_view->complete(u"http://a.test/"_s, u"A"_s);
    QCOMPARE(entries(w->addressBox()), QStringList{u"http://a.test/"_s});
    QCOMPARE(w->windowTitle(), u"A"_s);
}

void TestBrowserWindow::otherFormOfAddressGivesTwoEntries()
{
    BrowserWindow *w = open(u"a.test"_s);
    m_view->complete(u"http://a.test/"_s, u"A"_s);
    QCOMPARE(entries(w->addressBox()), (QStringList{u"http://a.test/"_s, u"a.test"_s}));
    QCOMPARE(w->addressBox()->currentText(), u"http://a.test/"_s);
}

void TestBrowserWindow::revisitMovesToTop()
{
    BrowserWindow *w = open(u"http://a.test/"_s);
    m_view->complete(u"http://a.test/"_s, u"A"_s);
    m_view->complete(u"http://b.test/"_s, u"B"_s);
    QCOMPARE(entries(w->addressBox()), (QStringList{u"http://b.test/"_s, u"http://a.test/"_s}));
    m_view->complete(u"http://a.test/"_s, u"A"_s);
    QCOMPARE(entries(w->addressBox()), (QStringList{u"http://a.test/"_s, u"http://b.test/"_s}));
    // Only the load navigated: the rewrites of the list did not.
    QCOMPARE(m_view->calls, QStringList{u"Navigate http://a.test/"_s});
}

void TestBrowserWindow::intoAddressBox(BrowserWindow *w)
{
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    test::key(w, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(w->addressBox()->hasFocus());
    test::key(w, Qt::Key_A, Qt::ControlModifier);
}

void TestBrowserWindow::pickingAnEntryNavigatesOnce()
{
    BrowserWindow *w = openAfterTwoPages();
    QComboBox *box = w->addressBox();
    // The pupil opens the list and picks "http://a.test/", the second entry.
    intoAddressBox(w);
    test::key(w, Qt::Key_F4);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QWidget *list = QApplication::activePopupWidget();
    test::key(list, Qt::Key_Down);
    test::key(list, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(m_view->calls, QStringList{u"Navigate http://a.test/"_s});
    m_view->startLoad();
    QCOMPARE(w->windowTitle(), u"作業中..."_s);
    m_view->complete(u"http://a.test/"_s, u"A"_s);
    QCOMPARE(m_view->calls.size(), 1);
    QCOMPARE(entries(box), (QStringList{u"http://a.test/"_s, u"http://b.test/"_s}));
}

void TestBrowserWindow::enterNavigatesToTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::Key>("enter");
    QTest::newRow("not an address, Return") << u"not an address"_s << Qt::Key_Return;
    QTest::newRow("keypad Enter") << u"about:blank"_s << Qt::Key_Enter;
    // Equal to an entry of the list that is not the current one: still
    // one navigation, not two.
    QTest::newRow("an entry of the list") << u"http://a.test/"_s << Qt::Key_Return;
}

void TestBrowserWindow::enterNavigatesToTypedText()
{
    QFETCH(QString, typed);
    QFETCH(Qt::Key, enter);
    BrowserWindow *w = openAfterTwoPages();
    QComboBox *box = w->addressBox();
    intoAddressBox(w);
    test::type(w, typed);
    QCOMPARE(box->currentText(), typed);
    test::key(w, enter);
    QCOMPARE(m_view->calls, QStringList{u"Navigate "_s + typed});
    m_view->startLoad();
    QCOMPARE(w->windowTitle(), u"作業中..."_s);
    // Nothing is added to the list until the navigation completes, and the
    // key went on to the box, which kept the text.
    QCOMPARE(entries(box), (QStringList{u"http://b.test/"_s, u"http://a.test/"_s}));
    QCOMPARE(box->currentText(), typed);
}

void TestBrowserWindow::leavingTheBoxAsksForNothing()
{
    BrowserWindow *w = openAfterTwoPages();
    // The text of another entry, typed, and then the focus moves on.
    intoAddressBox(w);
    test::type(w, u"http://a.test/"_s);
    test::key(w, Qt::Key_Tab);
    QTRY_VERIFY(!w->addressBox()->hasFocus());
    QCOMPARE(m_view->calls, QStringList());
    // And by a click on the page.
    intoAddressBox(w);
    test::type(w, u"http://a.test/"_s);
    test::click(m_view->widget());
    QTRY_VERIFY(m_view->widget()->hasFocus());
    QCOMPARE(m_view->calls, QStringList());
}

void TestBrowserWindow::press(BrowserWindow *w, const QString &name)
{
    auto *toolbar = w->findChild<QToolBar *>(u"tbToolBar"_s);
    QAction *action = w->findChild<QAction *>(name);
    QVERIFY(action);
    test::click(toolbar->widgetForAction(action));
}

void TestBrowserWindow::captionFollowsTheLoad_data()
{
    // What happens, a step a row, and the caption after each step. The
    // view's reports: "start" and "end" of a load, "title T", "page A T" (a
    // load commits on A, titled T, and ends), "move A" (the page moves to A
    // within itself); the user's: "press B" (a toolbar button), "enter A"
    // (A typed into the address box, then Return).
    QTest::addColumn<QString>("startingAddress");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("captions");
    const QString busy = u"作業中..."_s;
    QTest::newRow("the window's load")
        << u"http://slow.test/"_s << QStringList{u"start"_s, u"title Slow page"_s, u"end"_s}
        << QStringList{busy, busy, u"Slow page"_s};
    QTest::newRow("a load that ends without a title")
        << u"http://slow.test/"_s << QStringList{u"start"_s, u"end"_s}
        << QStringList{busy, QString()};
    QTest::newRow("Stop during the load")
        << u"http://slow.test/"_s
        << QStringList{u"start"_s, u"title Half a page"_s, u"press Stop"_s}
        << QStringList{busy, busy, u"Half a page"_s};
    QTest::newRow("Stop with nothing loading")
        << u"http://a.test/"_s
        << QStringList{u"page http://a.test/ A"_s, u"press Stop"_s, u"start"_s}
        << QStringList{u"A"_s, u"A"_s, u"A"_s};
    QTest::newRow("a button that loads")
        << u"http://a.test/"_s
        << QStringList{u"page http://a.test/ A"_s, u"press Home"_s, u"start"_s,
                       u"page http://home.test/ Home"_s}
        << QStringList{u"A"_s, u"A"_s, busy, u"Home"_s};
    QTest::newRow("a button that loads nothing")
        << u"http://a.test/"_s << QStringList{u"page http://a.test/ A"_s, u"press Back"_s}
        << QStringList{u"A"_s, u"A"_s};
    QTest::newRow("the address box")
        << u"http://a.test/"_s
        << QStringList{u"page http://a.test/ A"_s, u"enter http://b.test/"_s, u"start"_s,
                       u"title B"_s, u"end"_s}
        << QStringList{u"A"_s, u"A"_s, busy, busy, u"B"_s};
    QTest::newRow("a load the page starts itself")
        << u"http://a.test/"_s
        << QStringList{u"page http://a.test/ A"_s, u"start"_s, u"title C"_s, u"end"_s}
        << QStringList{u"A"_s, u"A"_s, u"C"_s, u"C"_s};
    QTest::newRow("a button during a load the page started")
        << u"http://a.test/"_s
        << QStringList{u"page http://a.test/ A"_s, u"start"_s, u"press Refresh"_s, u"end"_s}
        << QStringList{u"A"_s, u"A"_s, busy, u"A"_s};
    QTest::newRow("a title the page sets after its load")
        << u"http://a.test/"_s << QStringList{u"page http://a.test/ A"_s, u"title A2"_s}
        << QStringList{u"A"_s, u"A2"_s};
    // The request ended with the move: a load the page starts later is its
    // own.
    QTest::newRow("an address within the page")
        << u"http://a.test/"_s
        << QStringList{u"page http://a.test/ A"_s, u"enter http://a.test/#end"_s,
                       u"move http://a.test/#end"_s, u"start"_s}
        << QStringList{u"A"_s, u"A"_s, u"A"_s, u"A"_s};
}

void TestBrowserWindow::captionFollowsTheLoad()
{
    QFETCH(QString, startingAddress);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, captions);
    QCOMPARE(steps.size(), captions.size());
    BrowserWindow *w = open(startingAddress);
    for (qsizetype k = 0; k < steps.size(); ++k) {
        const QString verb = steps[k].section(u' ', 0, 0);
        const QString argument = steps[k].section(u' ', 1);
        if (verb == u"start") {
            m_view->startLoad();
        } else if (verb == u"end") {
            m_view->endLoad();
        } else if (verb == u"title") {
            m_view->setPageTitle(argument);
        } else if (verb == u"page") {
            m_view->complete(argument.section(u' ', 0, 0), argument.section(u' ', 1));
        } else if (verb == u"move") {
            m_view->moveWithinPage(argument);
        } else if (verb == u"press") {
            press(w, argument);
        } else if (verb == u"enter") {
            intoAddressBox(w);
            test::type(w, argument);
            test::key(w, Qt::Key_Return);
            QCOMPARE(m_view->calls.last(), u"Navigate "_s + argument);
        } else {
            QFAIL(qPrintable(u"no such step: "_s + steps[k]));
        }
        QVERIFY2(w->windowTitle() == captions[k],
                 qPrintable(u"after "_s + steps[k] + u": "_s + w->windowTitle()));
    }
}

void TestBrowserWindow::toolbarButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("call");
    QTest::newRow("Back") << u"Back"_s << u"GoBack"_s;
    QTest::newRow("Forward") << u"Forward"_s << u"GoForward"_s;
    QTest::newRow("Refresh") << u"Refresh"_s << u"Refresh"_s;
    QTest::newRow("Home") << u"Home"_s << u"GoHome"_s;
    QTest::newRow("Search") << u"Search"_s << u"GoSearch"_s;
}

void TestBrowserWindow::toolbarButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, call);
    BrowserWindow *w = open(QString());
    press(w, name);
    QCOMPARE(m_view->calls, QStringList{call});
    // Every button's load is followed to its end, and the caption then
    // shows the page's title.
    m_view->startLoad();
    QCOMPARE(w->windowTitle(), u"作業中..."_s);
    m_view->setPageTitle(u"Page"_s);
    QCOMPARE(w->windowTitle(), u"作業中..."_s);
    m_view->endLoad();
    QCOMPARE(w->windowTitle(), u"Page"_s);
}

void TestBrowserWindow::stopShowsTheTitleAtOnce()
{
    BrowserWindow *w = open(u"http://slow.test/"_s);
    m_view->startLoad();
    m_view->setPageTitle(u"Half a page"_s);
    QCOMPARE(w->windowTitle(), u"作業中..."_s);
    press(w, u"Stop"_s);
    QCOMPARE(m_view->calls.last(), u"Stop"_s);
    QCOMPARE(w->windowTitle(), u"Half a page"_s);
    // And the window waits on that load no more: a load the view starts
    // later leaves the title.
    m_view->startLoad();
    QCOMPARE(w->windowTitle(), u"Half a page"_s);
}

void TestBrowserWindow::resizeKeepsMargins()
{
    BrowserWindow *w = open(QString());
    w->resize(600, 500);
    QWidget *view = m_view->widget();
    QCOMPARE(view->geometry(), QRect(3, 81, 600 - 7, 500 - 81 - 7));
    QCOMPARE(w->addressBox()->width(), 600 - 7);
    QCOMPARE(w->findChild<QToolBar *>(u"tbToolBar"_s)->width(), 600);
}

void TestBrowserWindow::narrowWindowKeepsLastWidths()
{
    BrowserWindow *w = open(QString());
    w->setMinimumSize(0, 0);
    w->resize(50, 300);
    QCOMPARE(w->addressBox()->width(), 43);
    w->resize(5, 60);
    QCOMPARE(w->addressBox()->width(), 43);
    QCOMPARE(m_view->widget()->width(), 43);
    QCOMPARE(m_view->widget()->height(), 300 - 88);
}

void TestBrowserWindow::accessKeyFocusesAddressBox()
{
    BrowserWindow *w = open(QString());
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    test::key(w, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(w->addressBox()->hasFocus());
}

QTEST_MAIN(TestBrowserWindow)
#include "tst_browserwindow.moc"
