// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser window against a real Qt WebEngine and pages served by the
// test itself on 127.0.0.1.

#include "Config.h"
#include "app/Program.h"
#include "browser/BrowserChannel.h"
#include "browser/BrowserHost.h"
#include "browser/BrowserWindow.h"
#include "browser/EngineProcess.h"
#include "browser/EngineWebView.h"
#include "support/FakeWebView.h"
#include "support/LocalWebServer.h"
#include "support/PupilInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>
#include <csignal>
#include <memory>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;
using test::entries;

namespace {

// Set before the application object exists: where a careless engine would
// write its profile.
QTemporaryDir *privateHome = nullptr;

constexpr int LoadTimeout = 20000;

} // namespace

namespace {

// What the host has written to the drill so far, as the drill reads it;
// closes the reading end.
QByteArray takeReports(int reading)
{
    char chunk[4096];
    const ssize_t got = read(reading, chunk, sizeof chunk);
    close(reading);
    return got > 0 ? QByteArray(chunk, got) : QByteArray();
}

} // namespace

class TestWebBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void addressListAfterRevisit();
    void reportedAddressInAnotherForm();
    void captionFollowsTheLoad_data();
    void captionFollowsTheLoad();
    void stopShowsTheTitleAtOnce();
    void homeIsTheViewsOwnPage();
    void failedLoadLeavesWindowWorking();
    void deadRendererLeavesWindowWorking();
    void contextMenuIsJapaneseAndSavesNothing();
    void lostEngineHandsThePageOn();
    void openWithoutAnAddressShowsTheHomePage();
    void hostWindowsAreIndependent();
    void hostKeepsTenWindowsAtMost();
    void shippedHomePageWorksOffline();
    void javascriptAddressDoesNotRun_data();
    void javascriptAddressDoesNotRun();
    void otherAddressesLeaveTheWindowWorking();
    void sandboxOnlyOffForRoot();
    void nothingIsWrittenToDisk();

private:
    BrowserWindow *open(const QString &address);
    void press(const QString &key);
    // The user's way into the address box: ｱﾄﾞﾚｽ(&A), select all, then the
    // text typed key by key (ASCII) or pasted, then Enter.
    void enterAddress(const QString &text, bool paste = false);
    // Until the caption reads title and the view loads nothing.
    void waitForTitle(const QString &title);
    // The loads of the view of open() that have ended so far.
    qsizetype loadsEnded() const;

    std::unique_ptr<test::LocalWebServer> m_server;
    QWebEngineProfile *m_profile = nullptr;
    QPointer<BrowserWindow> m_window;
    std::unique_ptr<QSignalSpy> m_loads;
};

void TestWebBrowser::initTestCase()
{
    m_server = std::make_unique<test::LocalWebServer>();
    QVERIFY(m_server->isListening());
    m_profile = new QWebEngineProfile;
    QVERIFY(m_profile->isOffTheRecord());
}

void TestWebBrowser::cleanup()
{
    delete m_window.data();
}

void TestWebBrowser::cleanupTestCase()
{
    delete m_profile;
}

BrowserWindow *TestWebBrowser::open(const QString &address)
{
    auto *view = new EngineWebView(
        m_profile, {QUrl(m_server->url(u"/home"_s)), QUrl(m_server->url(u"/search"_s))});
    m_loads = std::make_unique<QSignalSpy>(view, &WebView::loadingChanged);
    m_window = new BrowserWindow(view);
    m_window->setStartingAddress(address);
    m_window->show();
    return m_window;
}

qsizetype TestWebBrowser::loadsEnded() const
{
    return std::count_if(m_loads->cbegin(), m_loads->cend(),
                         [](const QList<QVariant> &report) { return !report.at(0).toBool(); });
}

void TestWebBrowser::press(const QString &key)
{
    auto *toolbar = m_window->findChild<QToolBar *>(u"tbToolBar"_s);
    test::click(toolbar->widgetForAction(m_window->findChild<QAction *>(key)));
}

void TestWebBrowser::enterAddress(const QString &text, bool paste)
{
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    test::key(m_window, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(m_window->addressBox()->hasFocus());
    test::key(m_window, Qt::Key_A, Qt::ControlModifier);
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        test::key(m_window, Qt::Key_V, Qt::ControlModifier);
    } else {
        test::type(m_window, text);
    }
    QCOMPARE(m_window->addressBox()->currentText(), text);
    test::key(m_window, Qt::Key_Return);
}

void TestWebBrowser::waitForTitle(const QString &title)
{
    QTRY_COMPARE_WITH_TIMEOUT(m_window->windowTitle(), title, LoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->view()->isLoading(), LoadTimeout);
}

void TestWebBrowser::addressListAfterRevisit()
{
    const QString a = m_server->url(u"/a"_s);
    const QString b = m_server->url(u"/b"_s);
    BrowserWindow *w = open(a);
    waitForTitle(u"A"_s);
    QCOMPARE(entries(w->addressBox()), QStringList{a});
    for (const QString &next : {b, a}) {
        enterAddress(next);
        waitForTitle(next == a ? u"A"_s : u"B"_s);
    }
    QTRY_COMPARE_WITH_TIMEOUT(entries(w->addressBox()), (QStringList{a, b}), LoadTimeout);
}

void TestWebBrowser::reportedAddressInAnotherForm()
{
    const QString typed = m_server->url(u"/a"_s).mid(qstrlen("http://"));
    BrowserWindow *w = open(typed);
    waitForTitle(u"A"_s);
    QTRY_COMPARE_WITH_TIMEOUT(entries(w->addressBox()),
                              (QStringList{m_server->url(u"/a"_s), typed}), LoadTimeout);
}

void TestWebBrowser::captionFollowsTheLoad_data()
{
    // From the page /a, titled A: what is asked ("enter" an address, "press"
    // a button, or a "script" the page runs), the caption at the end (none:
    // the title of the engine's error page), whether a load runs, and
    // whether it is one the window asked for, so that the caption reads
    // 作業中... while it runs.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("followed");
    QTest::newRow("the address box, a page") << u"enter"_s << u"/b"_s << u"B"_s << true << true;
    QTest::newRow("the address box, a failed load")
        << u"enter"_s << u"http://127.0.0.1:1/"_s << QString() << true << true;
    QTest::newRow("the address box, an anchor of the page")
        << u"enter"_s << u"/a#end"_s << u"A"_s << false << false;
    QTest::newRow("Home") << u"press"_s << u"Home"_s << u"Home"_s << true << true;
    QTest::newRow("Search") << u"press"_s << u"Search"_s << u"Search"_s << true << true;
    QTest::newRow("Refresh") << u"press"_s << u"Refresh"_s << u"A"_s << true << true;
    QTest::newRow("Back with no history") << u"press"_s << u"Back"_s << u"A"_s << false << false;
    QTest::newRow("Forward with no history")
        << u"press"_s << u"Forward"_s << u"A"_s << false << false;
    QTest::newRow("a load the page starts itself")
        << u"script"_s << u"location.href = '/b'"_s << u"B"_s << true << false;
}

void TestWebBrowser::captionFollowsTheLoad()
{
    QFETCH(QString, action);
    QFETCH(QString, argument);
    QFETCH(QString, title);
    QFETCH(bool, loads);
    QFETCH(bool, followed);
    BrowserWindow *w = open(m_server->url(u"/a"_s));
    waitForTitle(u"A"_s);
    auto *view = static_cast<EngineWebView *>(w->view());
    QSignalSpy captions(w, &QWidget::windowTitleChanged);
    const qsizetype ended = loadsEnded();
    const QString address = argument.startsWith(u'/') ? m_server->url(argument) : argument;
    if (action == u"enter")
        enterAddress(address);
    else if (action == u"press")
        press(argument);
    else
        view->engineView()->page()->runJavaScript(argument);
    if (loads) {
        QTRY_VERIFY_WITH_TIMEOUT(loadsEnded() > ended, LoadTimeout);
    } else if (action == u"enter") {
        // The page moved to the anchor, without a load.
        QTRY_COMPARE_WITH_TIMEOUT(w->addressBox()->itemText(0), address, LoadTimeout);
        QCOMPARE(loadsEnded(), ended);
    }
    QVERIFY(!view->isLoading());
    const QString shown = title.isNull() ? view->title() : title;
    QVERIFY(shown != u"作業中..."_s);
    QCOMPARE(w->windowTitle(), shown);
    QStringList seen;
    for (const QList<QVariant> &caption : std::as_const(captions))
        seen << caption.at(0).toString();
    if (followed)
        QCOMPARE(seen, (QStringList{u"作業中..."_s, shown}));
    else if (loads)
        QVERIFY2(!seen.contains(u"作業中..."_s), qPrintable(seen.join(u" | "_s)));
    else
        QCOMPARE(seen, QStringList());
}

void TestWebBrowser::stopShowsTheTitleAtOnce()
{
    BrowserWindow *w = open(m_server->url(u"/slow"_s));
    QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(), u"作業中..."_s, LoadTimeout);
    QVERIFY(w->view()->isLoading());
    auto *view = static_cast<EngineWebView *>(w->view());
    QSignalSpy engineEnds(view->engineView()->page(), &QWebEnginePage::loadFinished);
    press(u"Stop"_s);
    QVERIFY(!w->view()->isLoading());
    QCOMPARE(w->windowTitle(), w->view()->title());
    QVERIFY(w->windowTitle() != u"作業中..."_s);
    // The engine reports the end of the stopped load later; the caption
    // stays the page's title.
    QTRY_COMPARE_WITH_TIMEOUT(engineEnds.count(), 1, LoadTimeout);
    QVERIFY(!w->view()->isLoading());
    QCOMPARE(w->windowTitle(), w->view()->title());
    QVERIFY(w->windowTitle() != u"作業中..."_s);
}

void TestWebBrowser::homeIsTheViewsOwnPage()
{
    BrowserWindow *w = open(m_server->url(u"/a"_s));
    waitForTitle(u"A"_s);
    press(u"Home"_s);
    waitForTitle(u"Home"_s);
    QCOMPARE(w->addressBox()->itemText(0), m_server->url(u"/home"_s));
    press(u"Search"_s);
    waitForTitle(u"Search"_s);
    press(u"Back"_s);
    waitForTitle(u"Home"_s);
    press(u"Forward"_s);
    waitForTitle(u"Search"_s);
    // Nowhere to go: the caption still shows the page's title.
    press(u"Forward"_s);
    waitForTitle(u"Search"_s);
}

void TestWebBrowser::failedLoadLeavesWindowWorking()
{
    // Nothing listens on port 1.
    BrowserWindow *w = open(u"http://127.0.0.1:1/"_s);
    QTRY_VERIFY_WITH_TIMEOUT(loadsEnded() > 0, LoadTimeout);
    QVERIFY(!w->view()->isLoading());
    QCOMPARE(w->windowTitle(), w->view()->title());
    QVERIFY(w->windowTitle() != u"作業中..."_s);
    enterAddress(m_server->url(u"/b"_s));
    waitForTitle(u"B"_s);
    QCOMPARE(w->addressBox()->itemText(0), m_server->url(u"/b"_s));
}

void TestWebBrowser::deadRendererLeavesWindowWorking()
{
    BrowserWindow *w = open(m_server->url(u"/a"_s));
    waitForTitle(u"A"_s);
    auto *view = static_cast<EngineWebView *>(w->view());
    QVERIFY(!view->showsCrashNotice());
    const qint64 renderer = view->engineView()->page()->renderProcessPid();
    QVERIFY(renderer > 0);
    QSignalSpy died(view, &EngineWebView::rendererDied);
    ::kill(pid_t(renderer), SIGKILL);
    QTRY_COMPARE_WITH_TIMEOUT(died.count(), 1, LoadTimeout);
    // A notice in Japanese where the page was, with the way back.
    QTRY_VERIFY(view->showsCrashNotice());
    auto *notice = view->widget()->findChild<QWidget *>(u"crashNotice"_s);
    QVERIFY(notice && notice->isVisible());
    QVERIFY(notice->findChild<QLabel *>()->text().contains(u"表示できなくなりました"_s));
    auto *reload = notice->findChild<QPushButton *>(u"crashReload"_s);
    QCOMPARE(reload->text(), u"再表示"_s);
    const qsizetype ended = loadsEnded();
    test::click(reload);
    QTRY_VERIFY_WITH_TIMEOUT(loadsEnded() > ended, LoadTimeout);
    waitForTitle(u"A"_s);
    QVERIFY(!view->showsCrashNotice());
    QVERIFY(view->engineView()->page()->renderProcessPid() != renderer);
    enterAddress(m_server->url(u"/b"_s));
    waitForTitle(u"B"_s);
}

void TestWebBrowser::contextMenuIsJapaneseAndSavesNothing()
{
    BrowserWindow *w = open(m_server->url(u"/a"_s));
    waitForTitle(u"A"_s);
    enterAddress(m_server->url(u"/b"_s));
    waitForTitle(u"B"_s);
    auto *view = static_cast<EngineWebView *>(w->view());
    QWebEngineView *page = view->engineView();
    // Read from inside the menu's own loop, then closed.
    const auto menu = [&]() -> QStringList {
        QStringList texts;
        QTimer reader;
        connect(&reader, &QTimer::timeout, this, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *action : menu->actions()) {
                    if (!action->isSeparator())
                        texts << action->text() + (action->isEnabled() ? u""_s : u" (off)"_s);
                }
                menu->close();
            }
        });
        reader.start(20);
        QWindow *window = w->windowHandle();
        const QPoint where = page->mapTo(w, page->rect().center());
        // The engine asks for the menu once the page has the press.
        for (int tries = 0; tries < 50 && texts.isEmpty(); ++tries) {
            QTest::mouseClick(window, Qt::RightButton, {}, where);
            QTest::qWait(100);
        }
        return texts;
    };
    QCOMPARE(menu(), (QStringList{u"戻る"_s, u"進む (off)"_s, u"再読み込み"_s}));
    // With text selected, コピー too.
    page->triggerPageAction(QWebEnginePage::SelectAll);
    QTRY_VERIFY_WITH_TIMEOUT(page->hasSelection(), LoadTimeout);
    QCOMPARE(menu(), (QStringList{u"戻る"_s, u"進む (off)"_s, u"再読み込み"_s, u"コピー"_s}));
}

void TestWebBrowser::lostEngineHandsThePageOn()
{
    // The host's reports, read as the drill reads them.
    int reports[2];
    QVERIFY(pipe(reports) == 0);
    BrowserHost host(-1, reports[1],
                     {QUrl(m_server->url(u"/home"_s)), QUrl(m_server->url(u"/search"_s))});
    QPointer<BrowserWindow> window = host.openBrowser(m_server->url(u"/a"_s));
    m_window = window;
    waitForTitle(u"A"_s);
    // An engine that can start no renderer any more: 再表示 asks for the
    // page in a new browser process, and the window gives way.
    static_cast<EngineWebView *>(window->view())->setEngineLost();
    press(u"Refresh"_s);
    QTRY_VERIFY(window.isNull());
    const QByteArray said = takeReports(reports[0]);
    QVERIFY2(said.contains(channel::line("reopen", m_server->url(u"/a"_s))), said.constData());
}

void TestWebBrowser::openWithoutAnAddressShowsTheHomePage()
{
    // The drill names no page unless its packager set one.
    int requests[2];
    int reports[2];
    QVERIFY(pipe(requests) == 0);
    QVERIFY(pipe(reports) == 0);
    BrowserHost host(requests[0], reports[1],
                     {QUrl(m_server->url(u"/home"_s)), QUrl(m_server->url(u"/search"_s))});
    const QByteArray open = channel::line("open");
    QCOMPARE(open, QByteArray("open\n"));
    QCOMPARE(write(requests[1], open.constData(), size_t(open.size())), ssize_t(open.size()));
    const auto shownWindow = [] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *browser = qobject_cast<BrowserWindow *>(top); browser && browser->isVisible())
                return browser;
        }
        return static_cast<BrowserWindow *>(nullptr);
    };
    QTRY_VERIFY(shownWindow());
    BrowserWindow *window = shownWindow();
    m_window = window;
    waitForTitle(u"Home"_s);
    QCOMPARE(window->addressBox()->itemText(0), m_server->url(u"/home"_s));
    close(requests[1]);
    host.closeAll();
    const QByteArray said = takeReports(reports[0]);
    QVERIFY2(said.startsWith(channel::line("shown")), said.constData());
}

void TestWebBrowser::hostWindowsAreIndependent()
{
    BrowserHost host(-1, -1, {QUrl(m_server->url(u"/home"_s)), QUrl(m_server->url(u"/search"_s))});
    QPointer<QWidget> first = host.openBrowser(m_server->url(u"/a"_s));
    QPointer<QWidget> second = host.openBrowser(m_server->url(u"/b"_s));
    QVERIFY(first && second && first != second);
    QTRY_COMPARE_WITH_TIMEOUT(first->windowTitle(), u"A"_s, LoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(second->windowTitle(), u"B"_s, LoadTimeout);
    auto *firstBox = first->findChild<QComboBox *>(u"cboAddress"_s);
    auto *secondBox = second->findChild<QComboBox *>(u"cboAddress"_s);
    QCOMPARE(entries(firstBox), QStringList{m_server->url(u"/a"_s)});
    QCOMPARE(entries(secondBox), QStringList{m_server->url(u"/b"_s)});
    // Closing one touches nothing else.
    first->close();
    QTRY_VERIFY(first.isNull());
    QVERIFY(second && second->isVisible());
    host.closeAll();
    QVERIFY(second.isNull());
}

void TestWebBrowser::hostKeepsTenWindowsAtMost()
{
    BrowserHost host(-1, -1, {QUrl(m_server->url(u"/home"_s)), QUrl(m_server->url(u"/search"_s))});
    QList<QPointer<BrowserWindow>> opened;
    for (int k = 0; k < BrowserHost::MaxWindows; ++k)
        opened.append(host.openBrowser(m_server->url(k % 2 ? u"/a"_s : u"/b"_s)));
    QCOMPARE(host.openWindows().size(), BrowserHost::MaxWindows);
    QTRY_COMPARE_WITH_TIMEOUT(opened.last()->windowTitle(), u"A"_s, LoadTimeout);
    // The pupil goes back to the first one...
    opened.first()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), opened.first().data());
    // ...and one more request brings the newest to the front, active.
    for (int press = 0; press < 3; ++press) {
        QCOMPARE(host.openBrowser(m_server->url(u"/b"_s)), opened.last().data());
        QTRY_COMPARE(QApplication::activeWindow(), opened.last().data());
        QCOMPARE(host.openWindows().size(), BrowserHost::MaxWindows);
    }
    // It kept its page.
    QCOMPARE(opened.last()->windowTitle(), u"A"_s);
    // One closed makes room for one new.
    opened.first()->close();
    QTRY_VERIFY(opened.first().isNull());
    QPointer<BrowserWindow> fresh = host.openBrowser(m_server->url(u"/b"_s));
    QVERIFY(fresh && !opened.contains(fresh));
    QCOMPARE(host.openWindows().size(), BrowserHost::MaxWindows);
    QCOMPARE(host.openWindows().last(), fresh.data());
    host.closeAll();
    QVERIFY(fresh.isNull());
}

void TestWebBrowser::shippedHomePageWorksOffline()
{
    BrowserHost host(-1, -1, {});
    QPointer<QWidget> window = host.openBrowser(QString::fromUtf8(config::browserHome));
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), u"小4文章問題 ホームページ"_s, LoadTimeout);
    // Its internal address is nobody's business: the address box stays
    // empty, its list too, and Enter in it goes nowhere.
    auto *box = window->findChild<QComboBox *>(u"cboAddress"_s);
    QVERIFY(box);
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(entries(box), QStringList());
    // It tells a teacher how to print worksheets.
    auto *page = window->findChild<QWebEngineView *>()->page();
    QString text;
    page->toPlainText([&text](const QString &plain) { text = plain; });
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), LoadTimeout);
    for (const QString &words : {u"右クリック"_s, u"Ctrl+P"_s, u"目次"_s, u"同じ番号"_s})
        QVERIFY2(text.contains(words), qPrintable(words));
    host.closeAll();
}

void TestWebBrowser::javascriptAddressDoesNotRun_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("paste");
    QTest::newRow("typed") << u"javascript:document.title='run'"_s << false;
    QTest::newRow("mixed case") << u"JavaScript:void(document.title='run')"_s << false;
    QTest::newRow("leading blank") << u" javascript:document.title='run'"_s << false;
    QTest::newRow("pasted") << u"javascript:document.title='run'"_s << true;
    QTest::newRow("pasted, blanks and case") << u"  jAvAsCrIpT:document.title='run'"_s << true;
}

void TestWebBrowser::javascriptAddressDoesNotRun()
{
    QFETCH(QString, address);
    QFETCH(bool, paste);
    BrowserWindow *w = open(m_server->url(u"/a"_s));
    waitForTitle(u"A"_s);
    auto *view = static_cast<EngineWebView *>(w->view());
    enterAddress(address, paste);
    // Nothing loads, and the window waits on nothing.
    QVERIFY(!w->view()->isLoading());
    QCOMPARE(w->windowTitle(), u"A"_s);
    // Given time to run, had it been run.
    QTest::qWait(300);
    QString title;
    view->engineView()->page()->runJavaScript(u"document.title"_s,
                                              [&](const QVariant &v) { title = v.toString(); });
    QTRY_COMPARE_WITH_TIMEOUT(title, u"A"_s, LoadTimeout);
    QCOMPARE(w->windowTitle(), u"A"_s);
}

void TestWebBrowser::otherAddressesLeaveTheWindowWorking()
{
    BrowserWindow *w = open(m_server->url(u"/a"_s));
    waitForTitle(u"A"_s);
    // Other texts go to the engine as they are; it decides what they mean.
    for (const QString &address :
         QStringList{u"file:///nonexistent/page.html"_s, u"ことばだけ not an address"_s,
                     u"view-source:"_s + m_server->url(u"/a"_s), u"chrome://version"_s,
                     u"data:text/html,<title>D</title><script>document.title='ran'</script>"_s,
                     QString(20000, u'x')}) {
        const qsizetype ended = loadsEnded();
        enterAddress(address, true);
        QTRY_VERIFY_WITH_TIMEOUT(loadsEnded() > ended, LoadTimeout);
        QCOMPARE(w->windowTitle(), w->view()->title());
        QVERIFY(w->windowTitle() != u"作業中..."_s);
    }
    // And the window still browses.
    enterAddress(m_server->url(u"/b"_s));
    waitForTitle(u"B"_s);
}

void TestWebBrowser::sandboxOnlyOffForRoot()
{
    QVERIFY(sandboxToBeSwitchedOff(0, false));
    QVERIFY(!sandboxToBeSwitchedOff(0, true)); // a choice made already stands
    QVERIFY(!sandboxToBeSwitchedOff(1000, false));
    QVERIFY(!sandboxToBeSwitchedOff(1000, true));
}

void TestWebBrowser::nothingIsWrittenToDisk()
{
    // Everything the tests before browsed ran with HOME and the XDG folders
    // in a private empty folder.
    BrowserWindow *w = open(m_server->url(u"/a"_s));
    waitForTitle(u"A"_s);
    w->view()->navigate(m_server->url(u"/b"_s));
    waitForTitle(u"B"_s);
    delete w;
    QStringList written;
    QDirIterator it(privateHome->path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.contains(u"/runtime/"_s))
            written << file;
    }
    QVERIFY2(written.isEmpty(), qPrintable(written.join(u'\n')));
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    privateHome = &home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + u"/cache"_s).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + u"/config"_s).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + u"/data"_s).toUtf8());
    prepareProcessForWebEngine();
    QApplication app(argc, argv);
    TestWebBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbrowser.moc"
