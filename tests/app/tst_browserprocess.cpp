// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The homepage browser as users meet it: the real program on a real X
// server, run as an ordinary user (nobody, with a private home, when the
// test runs as root) under ja_JP.UTF-8, with the real web engine in the
// program's browser process and the sandbox on. Everything is seen and
// done from outside: windows by their captions, clicks and keys through the
// server, processes through /proc, pages served by the test on 127.0.0.1.

#include "browser/BrowserChannel.h"
#include "browser/ReportQueue.h"
#include "support/LocalWebServer.h"
#include "support/xserver/DrillProcess.h"
#include "support/xserver/XvfbServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

using namespace bunsho::test::keysym;

const QString HomeTitle = u"小4文章問題 ホームページ"_s;
constexpr int EngineTimeout = 60000; // the first start of the engine
constexpr int PageTimeout = 20000;

bool mapsWebEngine(qint64 pid)
{
    QFile maps(u"/proc/%1/maps"_s.arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("WebEngine");
}

} // namespace

class TestBrowserProcess : public test::ProgramOnOwnServer
{
    Q_OBJECT

public:
    TestBrowserProcess()
        : ProgramOnOwnServer(QStringLiteral(BUNSHO_PROGRAM))
    {
    }

private Q_SLOTS:
    // The web server besides the X server; the program as for every test.
    void initTestCase();
    void homePageOpensInABrowserProcess();
    void endEndsTheBrowserToo();
    void crashedBrowserStartsAgain();
    void deadZygoteGivesANewEngine();
    void enterInTheAddressBoxNavigates_data();
    void enterInTheAddressBoxNavigates();
    void typedAddressesRunNoScript_data();
    void typedAddressesRunNoScript();
    void nothingIsWrittenToTheHome();
    void missingBrowserIsToldOncePerPress_data();
    void missingBrowserIsToldOncePerPress();
    void closedStandardFilesOpenTheHomePage_data();
    void closedStandardFilesOpenTheHomePage();
    void browserAloneKeepsItsChannel_data();
    void browserAloneKeepsItsChannel();
    void browserEndsWithTheDrill_data();
    void browserEndsWithTheDrill();
    void failingBrowserShowsOneNotice_data();
    void failingBrowserShowsOneNotice();
    void tenBrowserWindowsAtMost();
    void browserAnswersWhileNobodyReadsIt();
    void longLineLeavesTheChannelWorking();

private:
    // 終了 on the sheet, then the home page button; the window on the home page.
    test::XClient::Window openHomePage();
    // Types text into the address box of window and presses key.
    void typeAddress(const test::XClient::Window &window, const QString &text,
                     quint32 key = Return);
    bool waitForTitle(quint32 window, const QString &title, int timeout = PageTimeout) const;
    // Closes every browser window, as its user would.
    void closeBrowserWindows();
    // Puts the browser windows under the drill's, as a pupil does who
    // clicks the drill's window.
    void lowerBrowserWindows();
    QList<test::XClient::Window> browserWindows(const QString &title = {}) const;
    QList<qint64> browserProcesses() const;
    // A copy of the program in a folder of its own, beside a browser
    // program of the test's own (none when browser is null).
    bool startBesideBrowser(QTemporaryDir &folder, const QString &browser);

    std::unique_ptr<test::LocalWebServer> m_web;
};

void TestBrowserProcess::initTestCase()
{
    QVERIFY2(startServer(), "cannot start Xvfb");
    m_web = std::make_unique<test::LocalWebServer>();
    QVERIFY(m_web->isListening());
}

QList<test::XClient::Window> TestBrowserProcess::browserWindows(const QString &title) const
{
    QList<test::XClient::Window> found;
    for (const test::XClient::Window &window : m_x->topLevels()) {
        if (window.mapped && !window.title.startsWith(u"文章問題"_s) && window.title != u"目次"_s
            && (title.isNull() || window.title == title) && window.geometry.width() > 100)
            found.append(window);
    }
    return found;
}

QList<qint64> TestBrowserProcess::browserProcesses() const
{
    QList<qint64> found;
    for (qint64 pid : test::descendants(m_drill->pid())) {
        const QByteArrayList arguments = test::commandLine(pid);
        if (!arguments.isEmpty() && arguments.first().endsWith("/bunsho-mondai-browser"))
            found.append(pid);
    }
    return found;
}

test::XClient::Window TestBrowserProcess::openHomePage()
{
    if (m_drill->drillWindows().value(0).title != u"目次"_s) {
        m_drill->click(test::places::SheetEnd);
        if (!m_drill->waitForOnly(u"目次"_s))
            return {};
    }
    const qsizetype before = browserWindows(HomeTitle).size();
    m_drill->click(test::places::HomePage);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < EngineTimeout) {
        const auto windows = browserWindows(HomeTitle);
        if (windows.size() > before)
            return windows.last();
        QTest::qWait(50);
    }
    return {};
}

void TestBrowserProcess::homePageOpensInABrowserProcess()
{
    const test::XClient::Window window = openHomePage();
    QVERIFY2(window.id, "no browser window on the home page");
    // Out of the task bar, on the window the server maps.
    QVERIFY2(m_x->netWmState(window.id).contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s),
             qPrintable(m_x->netWmState(window.id).join(u' ')));
    // The drill never loads the engine; its browser process does, with the
    // sandbox on.
    QVERIFY(!mapsWebEngine(m_drill->pid()));
    const QList<qint64> browsers = browserProcesses();
    QCOMPARE(browsers.size(), 1);
    QVERIFY(mapsWebEngine(browsers.first()));
    for (qint64 pid : test::descendants(m_drill->pid())) {
        qInfo() << pid << test::commandLine(pid).mid(0, 3);
        if (m_drill->asOrdinaryUser())
            QVERIFY2(!test::commandLine(pid).contains("--no-sandbox"),
                     qPrintable(QString::number(pid)));
    }
}

void TestBrowserProcess::typeAddress(const test::XClient::Window &window, const QString &text,
                                     quint32 key)
{
    // The user clicks the window, and a window manager would give it the
    // focus; then ｱﾄﾞﾚｽ(&A) leads into the address box.
    m_x->click(window.geometry.center());
    m_x->focus(window.id);
    m_x->key('a', {AltL});
    m_x->key('a', {ControlL});
    m_x->type(text);
    m_x->key(key);
    m_x->sync();
}

bool TestBrowserProcess::waitForTitle(quint32 window, const QString &title, int timeout) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        for (const test::XClient::Window &shown : m_x->topLevels()) {
            if (shown.id == window && shown.title == title)
                return true;
        }
        QTest::qWait(20);
    } while (clock.elapsed() < timeout);
    return false;
}

void TestBrowserProcess::lowerBrowserWindows()
{
    for (const test::XClient::Window &window : browserWindows())
        m_x->lower(window.id);
    m_x->sync();
}

void TestBrowserProcess::closeBrowserWindows()
{
    for (const test::XClient::Window &window : browserWindows())
        m_x->close(window.id);
    QTRY_VERIFY_WITH_TIMEOUT(browserWindows().isEmpty(), 5000);
}

void TestBrowserProcess::endEndsTheBrowserToo()
{
    QVERIFY(openHomePage().id);
    const QList<qint64> engine = test::descendants(m_drill->pid());
    QVERIFY(engine.size() >= 3); // the browser process, its zygotes and renderer
    // The browser window opens where it may cover 目次's "終了"; the pupil
    // brings 目次 to the front first.
    lowerBrowserWindows();
    m_drill->click(test::places::ContentsEnd);
    QVERIFY2(m_drill->waitForEnd(1000), "the drill still runs a second after 終了");
    QCOMPARE(m_drill->process().exitCode(), 0);
    // And nothing of the browser is left: no window, no process.
    QTRY_VERIFY_WITH_TIMEOUT(browserWindows().isEmpty(), 5000);
    const auto alive = [&engine] {
        QList<qint64> left;
        for (qint64 pid : engine) {
            if (!test::commandLine(pid).isEmpty())
                left << pid;
        }
        return left;
    };
    QTRY_VERIFY_WITH_TIMEOUT(alive().isEmpty(), 5000);
}

void TestBrowserProcess::crashedBrowserStartsAgain()
{
    QVERIFY(openHomePage().id);
    const QList<qint64> first = browserProcesses();
    QCOMPARE(first.size(), 1);
    ::kill(pid_t(first.first()), SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(browserWindows().isEmpty(), 10000);
    // The drill goes on: 目次 is there and works.
    QVERIFY(m_drill->waitForOnly(u"目次"_s, 2000));
    QCOMPARE(m_drill->process().state(), QProcess::Running);
    const test::XClient::Window again = openHomePage();
    QVERIFY2(again.id, "no browser window after the browser process crashed");
    const QList<qint64> second = browserProcesses();
    QCOMPARE(second.size(), 1);
    QVERIFY(second.first() != first.first());
    // The browser window lies over 目次: out of the way first.
    closeBrowserWindows();
    m_drill->click(test::places::Set2);
    QVERIFY(m_drill->waitForOnly(u"文章問題2"_s));
}

void TestBrowserProcess::deadZygoteGivesANewEngine()
{
    const test::XClient::Window old = openHomePage();
    QVERIFY(old.id);
    const QList<qint64> browsers = browserProcesses();
    QCOMPARE(browsers.size(), 1);
    // Every engine process of it dies: the zygotes and the renderer.
    const QList<qint64> engine = test::descendants(browsers.first());
    QVERIFY(!engine.isEmpty());
    for (qint64 pid : engine)
        ::kill(pid_t(pid), SIGKILL);
    const auto gone = [&engine] {
        for (qint64 pid : engine) {
            if (!test::commandLine(pid).isEmpty())
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(gone(), 10000);
    // The next window shows the home page, from an engine that works.
    const test::XClient::Window next = openHomePage();
    QVERIFY2(next.id, "no working browser window after the engine's zygote died");
    QVERIFY(next.id != old.id);
    QTRY_COMPARE_WITH_TIMEOUT(browserProcesses().size(), 2, 5000);
}

void TestBrowserProcess::enterInTheAddressBoxNavigates_data()
{
    QTest::addColumn<quint32>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("Return") << Return << u"/a"_s << u"A"_s;
    QTest::newRow("keypad Enter") << KeypadEnter << u"/b"_s << u"B"_s;
}

void TestBrowserProcess::enterInTheAddressBoxNavigates()
{
    QFETCH(quint32, key);
    QFETCH(QString, path);
    QFETCH(QString, title);
    const test::XClient::Window window = openHomePage();
    QVERIFY(window.id);
    const int requests = m_web->requests();
    typeAddress(window, m_web->url(path), key);
    QVERIFY2(waitForTitle(window.id, title), "Enter in the address box did not navigate");
    QVERIFY(m_web->requests() > requests);
    // about:blank, typed as well: the page and the caption change again.
    typeAddress(window, u"about:blank"_s, key);
    QVERIFY(waitForTitle(window.id, u"about:blank"_s));
}

void TestBrowserProcess::typedAddressesRunNoScript_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("javascript:") << u"javascript:document.title='ran'"_s;
    QTest::newRow("mixed case") << u"JaVaScRiPt:void(document.title='ran')"_s;
    QTest::newRow("leading blanks") << u"   javascript:document.title='ran'"_s;
    QTest::newRow("data: with a script")
        << u"data:text/html,<script>opener.document.title='ran'</script>"_s;
    QTest::newRow("file:") << u"file:///etc/hostname"_s;
    QTest::newRow("view-source:") << u"view-source:javascript:document.title='ran'"_s;
    QTest::newRow("chrome:") << u"chrome://version"_s;
}

void TestBrowserProcess::typedAddressesRunNoScript()
{
    QFETCH(QString, typed);
    const test::XClient::Window window = openHomePage();
    QVERIFY(window.id);
    typeAddress(window, m_web->url(u"/a"_s));
    QVERIFY(waitForTitle(window.id, u"A"_s));
    typeAddress(window, typed);
    // Whatever the engine makes of it, no script runs in the page shown, and
    // the window goes on browsing.
    QTest::qWait(1500);
    const auto titled = [this, &window](const QString &title) {
        for (const test::XClient::Window &shown : m_x->topLevels()) {
            if (shown.id == window.id)
                return shown.title == title;
        }
        return false;
    };
    QVERIFY2(!titled(u"ran"_s), qPrintable(typed));
    typeAddress(window, m_web->url(u"/b"_s));
    QVERIFY2(waitForTitle(window.id, u"B"_s), "the window stopped browsing");
}

void TestBrowserProcess::nothingIsWrittenToTheHome()
{
    const test::XClient::Window window = openHomePage();
    QVERIFY(window.id);
    typeAddress(window, m_web->url(u"/a"_s));
    QVERIFY(waitForTitle(window.id, u"A"_s));
    typeAddress(window, m_web->url(u"/b"_s));
    QVERIFY(waitForTitle(window.id, u"B"_s));
    QVERIFY(openHomePage().id);
    lowerBrowserWindows();
    m_drill->click(test::places::ContentsEnd);
    QVERIFY(m_drill->waitForEnd(1000));
    QTRY_VERIFY_WITH_TIMEOUT(browserWindows().isEmpty(), 5000);
    QStringList written;
    QDirIterator files(m_drill->home(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = file.mid(m_drill->home().size() + 1);
        // The runtime folder is for sockets and locks of the session.
        if (!relative.startsWith(u"runtime"_s) && !QFileInfo(file).isDir())
            written << relative;
    }
    QVERIFY2(written.isEmpty(), qPrintable(written.join(u", "_s)));
}

void TestBrowserProcess::missingBrowserIsToldOncePerPress_data()
{
    QTest::addColumn<QString>("browser"); // what stands beside the program
    QTest::newRow("missing") << QString();
    QTest::newRow("ends at once") << u"#!/bin/sh\nexit 3\n"_s;
}

bool TestBrowserProcess::startBesideBrowser(QTemporaryDir &folder, const QString &browser)
{
    if (!folder.isValid())
        return false;
    QFile::setPermissions(folder.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                              | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QString program = folder.filePath(u"bunsho-mondai"_s);
    if (!QFile::copy(QStringLiteral(BUNSHO_PROGRAM), program))
        return false;
    if (!browser.isNull()) {
        QFile script(folder.filePath(u"bunsho-mondai-browser"_s));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write(browser.toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeOther
                              | QFile::ReadOther);
    }
    return startProgram(program);
}

void TestBrowserProcess::missingBrowserIsToldOncePerPress()
{
    QFETCH(QString, browser);
    QTemporaryDir folder;
    QVERIFY(startBesideBrowser(folder, browser));
    m_drill->click(test::places::SheetEnd);
    QVERIFY(m_drill->waitForOnly(u"目次"_s));
    const auto notices = [this] { return browserWindows(u"小4文章問題"_s); };
    for (int press = 1; press <= 2; ++press) {
        m_drill->click(test::places::HomePage);
        QTRY_COMPARE_WITH_TIMEOUT(notices().size(), qsizetype(1), 10000);
        QTest::qWait(300);
        QCOMPARE(notices().size(), qsizetype(1)); // once a press
        // The pupil reads it and presses OK.
        const test::XClient::Window notice = notices().first();
        m_x->moveTo(notice.geometry.center());
        m_x->focus(notice.id);
        m_x->key(Return);
        QTRY_VERIFY_WITH_TIMEOUT(notices().isEmpty(), 5000);
    }
    // The table of contents keeps working.
    m_drill->click(test::places::Set3);
    QVERIFY(m_drill->waitForOnly(u"文章問題3"_s));
}

void TestBrowserProcess::closedStandardFilesOpenTheHomePage_data()
{
    QTest::addColumn<QList<int>>("closed");
    QTest::newRow("standard error") << QList<int>{2};
    QTest::newRow("standard input, output and error") << QList<int>{0, 1, 2};
}

void TestBrowserProcess::closedStandardFilesOpenTheHomePage()
{
    QFETCH(QList<int>, closed);
    // Started as some launchers start programs: without those descriptors.
    QVERIFY(startProgram(QStringLiteral(BUNSHO_PROGRAM), {closed}));
    const test::XClient::Window window = openHomePage();
    QVERIFY2(window.id, "no browser window on the home page");
    QCOMPARE(browserProcesses().size(), 1);
    // And the next press opens the next window, from the same process.
    QVERIFY2(openHomePage().id, "no second browser window");
    QCOMPARE(browserWindows(HomeTitle).size(), 2);
    QCOMPARE(browserProcesses().size(), 1);
}

void TestBrowserProcess::browserAloneKeepsItsChannel_data()
{
    QTest::addColumn<bool>("errorOnTheChannel"); // standard error: the channel's output
    QTest::addColumn<QList<int>>("closed");
    QTest::newRow("standard error closed") << false << QList<int>{2};
    QTest::newRow("standard error on the channel") << true << QList<int>{};
}

void TestBrowserProcess::browserAloneKeepsItsChannel()
{
    QFETCH(bool, errorOnTheChannel);
    QFETCH(QList<int>, closed);
    endProgram();
    // The browser program as the drill starts it, but with standard error
    // closed or on the channel, run by the test's own user and read over
    // its channel.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, QString::fromStdString(m_server.display()));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_CACHE_HOME"_s, home.filePath(u"cache"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    environment.remove(u"QTWEBENGINE_DISABLE_SANDBOX"_s);
    // Under AddressSanitizer, what a library of the engine's, unloaded by
    // then, still holds at the end is reported as a leak and would change
    // the exit status checked below; this test is about the channel.
    if (environment.contains(u"ASAN_OPTIONS"_s)) {
        environment.insert(u"ASAN_OPTIONS"_s,
                           environment.value(u"ASAN_OPTIONS"_s) + u":detect_leaks=0"_s);
    }
    QProcess browser;
    browser.setProcessEnvironment(environment);
    if (errorOnTheChannel)
        browser.setProcessChannelMode(QProcess::MergedChannels);
    test::closeInChild(browser, closed);
    browser.start(QStringLiteral(BUNSHO_BROWSER_PROGRAM), {});
    QVERIFY(browser.waitForStarted());
    browser.write("open\n");
    // It says the window showed, and the home page's caption.
    const QByteArrayList expected{"shown", "title " + HomeTitle.toUtf8().toPercentEncoding()};
    QByteArray said;
    const auto saidAll = [&said, &expected] {
        const QByteArrayList lines = said.split('\n');
        return std::all_of(expected.begin(), expected.end(),
                           [&lines](const QByteArray &line) { return lines.contains(line); });
    };
    QElapsedTimer clock;
    clock.start();
    while (!saidAll() && clock.elapsed() < EngineTimeout && browser.state() == QProcess::Running) {
        browser.waitForReadyRead(100);
        said += browser.readAllStandardOutput();
    }
    QVERIFY2(saidAll(), said.constData());
    // Nothing but the channel's lines: no message of the browser's, nor of
    // the engine's processes.
    const QByteArrayList words{"shown", "title", "broken", "reopen"};
    for (const QByteArray &line : said.split('\n')) {
        QVERIFY2(line.isEmpty() || words.contains(line.split(' ').first()), line.constData());
    }
    QTRY_COMPARE_WITH_TIMEOUT(browserWindows(HomeTitle).size(), qsizetype(1), 5000);
    browser.write("quit\n");
    QVERIFY(browser.waitForFinished(10000));
    QCOMPARE(browser.exitStatus(), QProcess::NormalExit);
    QCOMPARE(browser.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(browserWindows().isEmpty(), 5000);
}

void TestBrowserProcess::browserEndsWithTheDrill_data()
{
    QTest::addColumn<bool>("stopped"); // the browser and its engine, by SIGSTOP
    QTest::addColumn<bool>("asRoot");  // the sandbox off, as Chromium needs it
    QTest::newRow("stopped") << true << false;
    QTest::newRow("running") << false << false;
    QTest::newRow("stopped, as root") << true << true;
    QTest::newRow("running, as root") << false << true;
}

void TestBrowserProcess::browserEndsWithTheDrill()
{
    QFETCH(bool, stopped);
    QFETCH(bool, asRoot);
    if (asRoot) {
        if (geteuid() != 0)
            QSKIP("the test runs as an ordinary user");
        QVERIFY(startProgram(QStringLiteral(BUNSHO_PROGRAM), {{}, true}));
    }
    QVERIFY(openHomePage().id);
    const QList<qint64> browsers = browserProcesses();
    QCOMPARE(browsers.size(), 1);
    const QList<qint64> engine = test::descendants(browsers.first());
    for (qint64 pid : engine) {
        const QByteArrayList arguments = test::commandLine(pid);
        qInfo() << pid << arguments.mid(0, 3);
        QVERIFY2(arguments.value(0).endsWith("/QtWebEngineProcess"), arguments.join(' '));
        if (!asRoot && m_drill->asOrdinaryUser())
            QVERIFY2(!arguments.contains("--no-sandbox"), arguments.join(' '));
    }
    // At least a renderer besides the browser.
    QVERIFY(!engine.isEmpty());
    if (stopped) {
        // Nothing of it can act any more: the engine first, then the browser.
        for (qint64 pid : engine + browsers)
            ::kill(pid_t(pid), SIGSTOP);
        for (qint64 pid : engine + browsers)
            QTRY_COMPARE_WITH_TIMEOUT(test::processState(pid), 'T', 5000);
    }
    const QList<qint64> all = browsers + engine;
    const auto alive = [&all] {
        QList<qint64> left;
        for (qint64 pid : all) {
            if (test::processLives(pid))
                left << pid;
        }
        return left;
    };
    QCOMPARE(alive(), all);
    // Whatever the outcome, nothing of it is left for the next test.
    const auto leaveNothing = qScopeGuard([&alive] {
        for (qint64 pid : alive())
            ::kill(pid_t(pid), SIGKILL);
    });
    QElapsedTimer clock;
    ::kill(pid_t(m_drill->pid()), SIGKILL);
    clock.start();
    while (!alive().isEmpty() && clock.elapsed() < 30000)
        QTest::qWait(10);
    const qint64 took = clock.elapsed();
    qInfo("%lld of %lld processes left %lld ms after the drill was killed",
          qlonglong(alive().size()), qlonglong(all.size()), qlonglong(took));
    QVERIFY2(
        alive().isEmpty(),
        QByteArray("still there: " + test::commandLine(alive().value(0)).join(' ')).constData());
    // Two seconds is the aim; five leave room for a slow machine.
    QVERIFY2(took < 5000, qPrintable(QString::number(took)));
    QTRY_VERIFY_WITH_TIMEOUT(browserWindows().isEmpty(), 5000);
}

void TestBrowserProcess::failingBrowserShowsOneNotice_data()
{
    QTest::addColumn<QString>("browser"); // what stands beside the program
    // Both die after the drill has asked for a page: "途中で終了しました".
    QTest::newRow("fails") << u"#!/bin/sh\nread request\nexit 3\n"_s;
    QTest::newRow("is killed") << u"#!/bin/sh\nread request\nkill -KILL $$\n"_s;
}

void TestBrowserProcess::failingBrowserShowsOneNotice()
{
    QFETCH(QString, browser);
    QTemporaryDir folder;
    QVERIFY(startBesideBrowser(folder, browser));
    m_drill->click(test::places::SheetEnd);
    QVERIFY(m_drill->waitForOnly(u"目次"_s));
    const auto notices = [this] { return browserWindows(u"小4文章問題"_s); };
    const auto browsersLeft = [this] { return test::descendants(m_drill->pid()).size(); };
    for (int round = 1; round <= 2; ++round) {
        // Twenty presses, all queued before the drill reads the first: the
        // browser dies each time.
        const test::XClient::Window contents = m_drill->drillWindows().value(0);
        QCOMPARE(contents.title, u"目次"_s);
        m_x->click(test::centreOf(contents, test::places::HomePage), 20);
        m_x->sync();
        QTRY_COMPARE_WITH_TIMEOUT(notices().size(), qsizetype(1), 20000);
        // Every browser started has died and been told of.
        QTRY_COMPARE_WITH_TIMEOUT(browsersLeft(), qsizetype(0), 20000);
        QTest::qWait(500);
        QCOMPARE(notices().size(), qsizetype(1));
        // One OK, and nothing lies beneath it.
        const test::XClient::Window notice = notices().first();
        m_x->moveTo(notice.geometry.center());
        m_x->focus(notice.id);
        m_x->key(Return);
        QTRY_VERIFY_WITH_TIMEOUT(notices().isEmpty(), 5000);
        QTest::qWait(300);
        QVERIFY(notices().isEmpty());
    }
    m_drill->click(test::places::Set2);
    QVERIFY(m_drill->waitForOnly(u"文章問題2"_s));
}

void TestBrowserProcess::tenBrowserWindowsAtMost()
{
    m_drill->click(test::places::SheetEnd);
    QVERIFY(m_drill->waitForOnly(u"目次"_s));
    const test::XClient::Window contents = m_drill->drillWindows().value(0);
    // Fourteen presses, all queued before the drill reads the first.
    m_x->click(test::centreOf(contents, test::places::HomePage), 14);
    m_x->sync();
    QTRY_VERIFY_WITH_TIMEOUT(browserWindows(HomeTitle).size() >= 10, 4 * EngineTimeout);
    // Each window maps over the one before: the newest is on top.
    const QList<test::XClient::Window> ten = browserWindows(HomeTitle);
    QCOMPARE(ten.size(), qsizetype(10));
    const quint32 newest = ten.last().id;
    // Every one of them goes below 目次, and a further press...
    for (const test::XClient::Window &window : ten)
        m_x->lower(window.id);
    m_x->sync();
    const auto aboveContents = [this] {
        QList<quint32> above;
        bool contentsSeen = false;
        for (const test::XClient::Window &window : m_x->topLevels()) {
            if (window.title == u"目次"_s)
                contentsSeen = true;
            else if (contentsSeen && window.mapped && window.geometry.width() > 100)
                above.append(window.id);
        }
        return above;
    };
    QVERIFY(aboveContents().isEmpty());
    m_drill->click(test::places::HomePage);
    // ...brings the newest to the front, and opens none.
    QTRY_VERIFY_WITH_TIMEOUT(!aboveContents().isEmpty(), PageTimeout);
    QCOMPARE(aboveContents(), QList<quint32>{newest});
    // (Its activation is the window manager's to grant; this server runs
    // none, and tst_webbrowser sees the window activated.)
    QTest::qWait(1000);
    QCOMPARE(browserWindows().size(), qsizetype(10));
    QCOMPARE(browserProcesses().size(), 1);
}

namespace {

// The browser program run by the test itself, on two named pipes: its
// requests written by the test as fast as the browser takes them, its
// reports read by the test when it likes.
class BrowserOnAPipe
{
public:
    explicit BrowserOnAPipe(const QString &display)
    {
        if (!m_home.isValid())
            return;
        const QString fifo = m_home.filePath(u"reports"_s);
        const QString requests = m_home.filePath(u"requests"_s);
        if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0
            || mkfifo(QFile::encodeName(requests).constData(), 0600) != 0)
            return;
        m_reports = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // Read and write: the browser's end opens without waiting for it.
        m_requests =
            ::open(QFile::encodeName(requests).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        QDir(m_home.path()).mkpath(u"runtime"_s);
        QFile::setPermissions(m_home.filePath(u"runtime"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, display);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
        environment.insert(u"HOME"_s, m_home.path());
        environment.insert(u"XDG_CACHE_HOME"_s, m_home.filePath(u"cache"_s));
        environment.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
        environment.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
        environment.insert(u"XDG_RUNTIME_DIR"_s, m_home.filePath(u"runtime"_s));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(fifo);
        m_process.setStandardInputFile(requests);
        m_process.start(QStringLiteral(BUNSHO_BROWSER_PROGRAM), {});
        m_process.waitForStarted(10000);
    }
    ~BrowserOnAPipe()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
        if (m_reports >= 0)
            ::close(m_reports);
        if (m_requests >= 0)
            ::close(m_requests);
    }

    bool ok() const
    {
        return m_reports >= 0 && m_requests >= 0 && m_process.state() == QProcess::Running;
    }
    QProcess &process() { return m_process; }
    // Writes line as the browser takes it; false if it takes nothing for
    // a minute.
    bool ask(const QByteArray &line)
    {
        for (qsizetype written = 0; written < line.size();) {
            const ssize_t done =
                ::write(m_requests, line.constData() + written, size_t(line.size() - written));
            if (done > 0) {
                written += done;
                continue;
            }
            if (done < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            pollfd writable{m_requests, POLLOUT, 0};
            if (poll(&writable, 1, 60000) <= 0)
                return false;
        }
        return true;
    }
    // Bytes waiting in the pipe, unread.
    int waiting() const
    {
        int bytes = 0;
        return ioctl(m_reports, FIONREAD, &bytes) == 0 ? bytes : -1;
    }
    // Everything in the pipe now, as lines; a line begun waits for the
    // next call.
    QList<QByteArray> read()
    {
        char chunk[65536];
        ssize_t got = 0;
        while ((got = ::read(m_reports, chunk, sizeof chunk)) > 0)
            m_partial.append(chunk, got);
        QList<QByteArray> lines = m_partial.split('\n');
        m_partial = lines.takeLast();
        return lines;
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    int m_reports = -1;
    int m_requests = -1;
    QByteArray m_partial;
};

} // namespace

void TestBrowserProcess::browserAnswersWhileNobodyReadsIt()
{
    BrowserOnAPipe browser(QString::fromStdString(m_server.display()));
    QVERIFY(browser.ok());
    // A page that changes its caption as fast as it can: the reports of it
    // fill the pipe, and nobody reads them.
    QVERIFY(browser.ask(channel::line("open", m_web->url(u"/flood"_s))));
    const auto flooding = [this] {
        for (const test::XClient::Window &window : m_x->topLevels()) {
            if (window.mapped && window.title.startsWith(u't'))
                return window;
        }
        return test::XClient::Window{};
    };
    QTRY_VERIFY_WITH_TIMEOUT(flooding().id, EngineTimeout);
    const quint32 flood = flooding().id;
    QTRY_VERIFY_WITH_TIMEOUT(browser.waiting() > 60000, PageTimeout);
    qInfo("%d bytes of reports wait in the pipe", browser.waiting());
    // The window goes on answering: its caption still follows the page,
    const auto caption = [this, flood] {
        for (const test::XClient::Window &window : m_x->topLevels()) {
            if (window.id == flood)
                return window.title;
        }
        return QString();
    };
    const QString before = caption();
    QTRY_VERIFY_WITH_TIMEOUT(caption() != before, PageTimeout);
    // and the browser still reads its requests.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(browser.ask(channel::line("open", m_web->url(u"/a"_s))));
    // (By the clock: a window that stops answering slows the server's
    // answers to the test too.)
    while (browserWindows(u"A"_s).isEmpty() && clock.elapsed() < EngineTimeout)
        QTest::qWait(50);
    QCOMPARE(browserWindows(u"A"_s).size(), qsizetype(1));
    qInfo("a window opened %lld ms after the request, the pipe full", clock.elapsed());
    // Once the page is done, its last caption reaches the reader, and none
    // older than it comes after it.
    QTRY_VERIFY_WITH_TIMEOUT(caption().startsWith(u"end "_s), 2 * EngineTimeout);
    const QByteArray last = channel::line("title", caption()).chopped(1);
    QList<QByteArray> lines;
    const auto readOn = [&] {
        lines += browser.read();
        return lines.contains(last);
    };
    QTRY_VERIFY_WITH_TIMEOUT(readOn(), PageTimeout);
    QTest::qWait(500);
    lines += browser.read();
    for (const QByteArray &line : lines.mid(lines.indexOf(last) + 1))
        QVERIFY2(!line.startsWith("title t"), line.constData());
    QCOMPARE(lines.count("shown"), 2);
    // What waited besides the pipe's content was small: of the captions
    // only the latest.
    qInfo("%lld lines read; the page made %s changes of its caption", qint64(lines.size()),
          last.mid(last.lastIndexOf("%20") + 3).constData());
    QVERIFY2(lines.size() < 65536 / 8 + channel::ReportQueue::MaxWaiting,
             qPrintable(QString::number(lines.size())));
    QCOMPARE(browser.process().state(), QProcess::Running);
}

void TestBrowserProcess::longLineLeavesTheChannelWorking()
{
    BrowserOnAPipe browser(QString::fromStdString(m_server.display()));
    QVERIFY(browser.ok());
    QVERIFY(browser.ask(channel::line("open", m_web->url(u"/b"_s))));
    QTRY_COMPARE_WITH_TIMEOUT(browserWindows(u"B"_s).size(), qsizetype(1), EngineTimeout);
    // A line of 40 MB, then a request.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(browser.ask("open " + QByteArray(40'000'000, 'x') + '\n'));
    QVERIFY(browser.ask(channel::line("open", m_web->url(u"/a"_s))));
    qInfo("the browser took the 40 MB line in %lld ms", clock.elapsed());
    QList<QByteArray> reports;
    QTRY_VERIFY_WITH_TIMEOUT((reports += browser.read()).count("shown") == 2, EngineTimeout);
    qInfo("the request was answered %lld ms after the 40 MB line was sent", clock.elapsed());
    QTRY_COMPARE_WITH_TIMEOUT(browserWindows(u"A"_s).size(), qsizetype(1), EngineTimeout);
    qInfo("its window showed its page %lld ms after", clock.elapsed());
    // The long line opened nothing.
    QTest::qWait(1000);
    QCOMPARE(browserWindows().size(), qsizetype(2));
    QCOMPARE((reports += browser.read()).count("shown"), 2);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestBrowserProcess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browserprocess.moc"
