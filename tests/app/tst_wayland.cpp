// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under a Wayland compositor of Debian's, weston with its
// headless backend, started by the test with a runtime folder of its own:
// where XWayland is there too, the drill's windows go to X11 (found there
// by their titles), also when the session says Wayland; where only
// Wayland is there, they go to Wayland (the protocol's own trace shows the
// sheet's toplevel and its title), and the program stays up.

#include "support/xserver/XClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
