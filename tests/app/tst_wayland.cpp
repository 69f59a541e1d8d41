// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under a Wayland compositor of Debian's, weston with its
// headless backend, started by the test with a runtime folder of its own:
// where XWayland is there too, the drill's windows go to X11 (found there
// by their titles), also when the session says Wayland; where only
// Wayland is there, they go to Wayland (the protocol's own trace shows the
// sheet's toplevel and its title), and the program stays up. The browser
// program's page gets the view's designed size on either.

#include "support/xserver/XClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using bunsho::test::XClient;

class TestWayland : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void xwaylandIsPreferred_data();
    void xwaylandIsPreferred();
    void waylandAlone();
    void browserViewAsDesigned_data();
    void browserViewAsDesigned();

private:
    QProcessEnvironment drillEnvironment() const;
    QString xDisplay();

    QTemporaryDir m_runtime;
    QProcess m_weston;
    QString m_socket = u"bunsho-test-wayland"_s;
    QString m_display;
};

void TestWayland::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    QVERIFY(QFile::setPermissions(m_runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    m_weston.setProcessEnvironment(environment);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    m_weston.start(u"weston"_s,
                   {u"--backend=headless-backend.so"_s, u"--socket="_s + m_socket, u"--xwayland"_s,
                    u"--idle-time=0"_s, u"--width=1366"_s, u"--height=768"_s});
    QVERIFY2(m_weston.waitForStarted(), "weston did not start");
    const QString socket = m_runtime.filePath(m_socket);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 20000);
}

void TestWayland::cleanupTestCase()
{
    m_weston.terminate();
    if (!m_weston.waitForFinished(5000))
        m_weston.kill();
}

// The X display weston's XWayland listens on, from weston's log.
QString TestWayland::xDisplay()
{
    if (m_display.isEmpty()) {
        static const QRegularExpression listening(u"xserver listening on display (:[0-9]+)"_s);
        QElapsedTimer waited;
        waited.start();
        QString log;
        while (waited.elapsed() < 20000) {
            log += QString::fromUtf8(m_weston.readAll());
            const QRegularExpressionMatch match = listening.match(log);
            if (match.hasMatch()) {
                m_display = match.captured(1);
                break;
            }
            m_weston.waitForReadyRead(200);
        }
    }
    return m_display;
}

QProcessEnvironment TestWayland::drillEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    environment.insert(u"WAYLAND_DISPLAY"_s, m_socket);
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.insert(u"LC_ALL"_s, u"ja_JP.UTF-8"_s);
    return environment;
}

void TestWayland::xwaylandIsPreferred_data()
{
    QTest::addColumn<QString>("session");
    QTest::newRow("no session type") << QString();
    QTest::newRow("a Wayland session") << u"wayland"_s;
}

void TestWayland::xwaylandIsPreferred()
{
    QFETCH(QString, session);
    const QString display = xDisplay();
    QVERIFY2(!display.isEmpty(), "weston started no XWayland");
    QProcessEnvironment environment = drillEnvironment();
    environment.insert(u"DISPLAY"_s, display);
    if (!session.isEmpty())
        environment.insert(u"XDG_SESSION_TYPE"_s, session);
    QProcess drill;
    drill.setProcessEnvironment(environment);
    drill.setProcessChannelMode(QProcess::ForwardedChannels);
    drill.start(QStringLiteral(BUNSHO_PROGRAM), {});
    QVERIFY(drill.waitForStarted());

    const QByteArray x = display.toLatin1();
    XClient client(x.constData());
    QVERIFY(client.ok());
    QTRY_COMPARE_WITH_TIMEOUT(client.mapped(u"文章問題1"_s).size(), 1, 30000);
    QCOMPARE(drill.state(), QProcess::Running);
    drill.kill();
    drill.waitForFinished();
}

void TestWayland::waylandAlone()
{
    QProcessEnvironment environment = drillEnvironment();
    environment.insert(u"WAYLAND_DEBUG"_s, u"client"_s);
    QProcess drill;
    drill.setProcessEnvironment(environment);
    drill.start(QStringLiteral(BUNSHO_PROGRAM), {});
    QVERIFY(drill.waitForStarted());
    QByteArray trace;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && !trace.contains("set_title(\"文章問題1\")")) {
        drill.waitForReadyRead(200);
        trace += drill.readAllStandardError();
    }
    QVERIFY2(trace.contains("xdg_toplevel"), trace.right(2000).constData());
    QVERIFY2(trace.contains("set_title(\"文章問題1\")"), trace.right(2000).constData());
    // Up and drawing, not aborted in a platform plugin.
    QTest::qWait(500);
    QCOMPARE(drill.state(), QProcess::Running);
    drill.kill();
    drill.waitForFinished();
}

void TestWayland::browserViewAsDesigned_data()
{
    QTest::addColumn<bool>("x11");
    QTest::newRow("XWayland") << true;
    QTest::newRow("Wayland alone") << false;
}

// The browser program as the drill starts it, asked over its channel for
// a page that puts the size it is given into its title: the web view's
// designed size, 6540 by 5025 twips less the tool bar, the address strip
// and the margins, at 96 dpi, whatever frame the compositor or Qt draws.
void TestWayland::browserViewAsDesigned()
{
    QFETCH(bool, x11);
    QProcessEnvironment environment = drillEnvironment();
    if (x11) {
        const QString display = xDisplay();
        QVERIFY2(!display.isEmpty(), "weston started no XWayland");
        environment.insert(u"DISPLAY"_s, display);
    }
    QTemporaryDir home;
    QVERIFY(home.isValid());
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_CACHE_HOME"_s, home.filePath(u"cache"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    // Only the channel's lines on standard output are read here; what the
    // engine leaves behind under AddressSanitizer is not this test's.
    if (environment.contains(u"ASAN_OPTIONS"_s)) {
        environment.insert(u"ASAN_OPTIONS"_s,
                           environment.value(u"ASAN_OPTIONS"_s) + u":detect_leaks=0"_s);
    }
    QFile page(home.filePath(u"size.html"_s));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html><html><body><script>"
               "function tell() { document.title = 'size ' + innerWidth + 'x' + innerHeight; }"
               "addEventListener('load', tell); addEventListener('resize', tell);"
               "</script></body></html>");
    page.close();

    QProcess browser;
    browser.setProcessEnvironment(environment);
    browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    browser.start(QStringLiteral(BUNSHO_BROWSER_PROGRAM), {});
    QVERIFY(browser.waitForStarted());
    const QUrl address = QUrl::fromLocalFile(page.fileName());
    browser.write("open " + address.toString().toUtf8().toPercentEncoding() + '\n');

    // Rounded as the window rounds each place: 436 by 335 pixels, less 36
    // and 45 above the view and 7 beside and below it.
    const auto pixels = [](int twips) { return qRound(twips * 96.0 / 1440); };
    const QByteArray designed = "size " + QByteArray::number(pixels(6540) - pixels(100)) + 'x'
        + QByteArray::number(pixels(5025) - pixels(540) - pixels(675) - pixels(100));
    // The last size the page told, from what the browser has said so far.
    QByteArray said;
    QByteArray lastSize;
    const auto readSizes = [&browser, &said, &lastSize] {
        said += browser.readAllStandardOutput();
        for (const QByteArray &line : said.split('\n')) {
            const QByteArray title = QByteArray::fromPercentEncoding(line.mid(6));
            if (line.startsWith("title ") && title.startsWith("size "))
                lastSize = title;
        }
    };
    QElapsedTimer clock;
    clock.start();
    while (lastSize != designed && clock.elapsed() < 60000
           && browser.state() == QProcess::Running) {
        browser.waitForReadyRead(200);
        readSizes();
    }
    // A late resize would show within this second.
    QTest::qWait(1000);
    readSizes();
    QCOMPARE(lastSize, designed);
    browser.write("quit\n");
    QVERIFY(browser.waitForFinished(10000));
    QCOMPARE(browser.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
