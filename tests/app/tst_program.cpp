// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, as a process, offscreen and on an X server of the
// test's own: it starts and stays up on its first sheet without ever
// mapping a web engine library, nor, for its first paint, an image-format
// plugin (each one a library to load, for a window that shows no picture).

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

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
