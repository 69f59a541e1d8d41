// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, as a process: it starts and stays up on its first sheet
// without ever mapping a web engine library.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithoutWebEngine();
};

void TestProgram::startsWithoutWebEngine()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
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
    program.kill();
    program.waitForFinished();
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
