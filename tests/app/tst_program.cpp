// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, as a process, offscreen and on an X server of the
// test's own: it starts and stays up on its first sheet without ever
// mapping a web engine library, nor, for its first paint, an image-format
// plugin (each one a library to load, for a window that shows no picture).
// Where there is no display to open a window on, it says so and ends with
// status 2, rather than abort in Qt's platform plugin.

#include "support/xserver/XvfbServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsLight_data();
    void startsLight();
    void noDisplayIsTold_data();
    void noDisplayIsTold();

private:
    bunsho::test::XvfbServer m_server;
};

void TestProgram::initTestCase()
{
    QVERIFY2(m_server.start(), "no Xvfb");
}

void TestProgram::startsLight_data()
{
    QTest::addColumn<QString>("platform");
    QTest::newRow("offscreen") << u"offscreen"_s;
    QTest::newRow("xcb") << u"xcb"_s;
}

void TestProgram::startsLight()
{
    QFETCH(QString, platform);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, platform);
    environment.insert(u"DISPLAY"_s, QString::fromStdString(m_server.display()));
    // No icon theme to find the program's icon in: the icon, read after the
    // first paint, may well need an image-format plugin.
    const QTemporaryDir noData;
    environment.insert(u"XDG_DATA_DIRS"_s, noData.path());
    environment.insert(u"XDG_DATA_HOME"_s, noData.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(BUNSHO_PROGRAM), {});
    QVERIFY(program.waitForStarted());

    QFile maps(u"/proc/%1/maps"_s.arg(program.processId()));
    QByteArray mapped;
    QElapsedTimer clock;
    clock.start();
    // Up with its widgets, then given a while to show its first sheet.
    while (!mapped.contains("libQt6Widgets") && clock.elapsed() < 20000) {
        QTest::qWait(50);
        if (maps.open(QIODevice::ReadOnly)) {
            mapped = maps.readAll();
            maps.close();
        }
    }
    QVERIFY(mapped.contains("libQt6Widgets"));
    QTest::qWait(1500);
    QVERIFY(maps.open(QIODevice::ReadOnly));
    mapped = maps.readAll();
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY(!mapped.contains("WebEngine"));
    QVERIFY2(!mapped.contains("/imageformats/"),
             "an image-format plugin was loaded for the first sheet");
    program.kill();
    program.waitForFinished();
}

void TestProgram::noDisplayIsTold_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("locale");
    QTest::newRow("no DISPLAY") << QString() << QString() << u"ja_JP.UTF-8"_s;
    QTest::newRow("no DISPLAY, C locale") << QString() << QString() << u"C.UTF-8"_s;
    // A display that nobody serves: the next free number of the test's
    // own server is surely none.
    QTest::newRow("a DISPLAY nobody serves")
        << u":%1"_s.arg(QString::fromStdString(m_server.display()).mid(1).toInt() + 37) << QString()
        << u"ja_JP.UTF-8"_s;
    QTest::newRow("xcb asked for, no DISPLAY") << QString() << u"xcb"_s << u"C.UTF-8"_s;
    QTest::newRow("xcb or wayland, neither there")
        << QString() << u"xcb;wayland"_s << u"ja_JP.UTF-8"_s;
}

void TestProgram::noDisplayIsTold()
{
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QFETCH(QString, locale);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert(u"DISPLAY"_s, display);
    if (!platform.isEmpty())
        environment.insert(u"QT_QPA_PLATFORM"_s, platform);
    environment.insert(u"LC_ALL"_s, locale);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BUNSHO_PROGRAM), {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no abort, no core
    QCOMPARE(program.exitCode(), 2);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(errors.contains(u"画面（ディスプレイ）が見つかりません"_s), qPrintable(errors));
    QVERIFY2(errors.contains(u"no display found"_s), qPrintable(errors));
    QVERIFY2(!errors.contains(u"qt.qpa"_s), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
