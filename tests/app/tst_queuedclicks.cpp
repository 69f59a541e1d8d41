// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a real X server, under the users' ja_JP.UTF-8, with
// clicks that arrive faster than it handles them: a double click, or a
// burst of presses while it is busy, all queued before it reads the first.
// Whatever arrives, at most one of 目次 and the three sheets is on the
// screen at any moment, the program does not spin, and 終了 on 目次 ends
// the process within a second.

#include "support/xserver/DrillProcess.h"
#include "support/xserver/XvfbServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

const QString Contents = u"目次"_s;

// Clicks queued in one burst: a button, and how many clicks in a row.
struct Clicks
{
    test::Place place;
    int times;
};
using Burst = QList<Clicks>;

} // namespace

Q_DECLARE_METATYPE(Burst)

class TestQueuedClicks : public test::ProgramOnOwnServer
{
    Q_OBJECT

public:
    TestQueuedClicks()
        : ProgramOnOwnServer(QStringLiteral(BUNSHO_PROGRAM))
    {
    }

private Q_SLOTS:
    void burstMovesOnce_data();
    void burstMovesOnce();

private:
    void send(const Burst &burst);
};

void TestQueuedClicks::send(const Burst &burst)
{
    const auto windows = m_drill->drillWindows();
    QCOMPARE(windows.size(), 1);
    for (const Clicks &clicks : burst)
        m_x->click(test::centreOf(windows.first(), clicks.place), clicks.times);
    // Every click is in the program's queue before it reads the first.
    m_x->sync();
}

void TestQueuedClicks::burstMovesOnce_data()
{
    QTest::addColumn<bool>("fromContents"); // else from the first sheet
    QTest::addColumn<Burst>("burst");
    QTest::addColumn<QString>("after"); // the one window left; empty: ended

    using namespace test::places;
    QTest::newRow("double click on 1") << true << Burst{{Set1, 2}} << u"文章問題1"_s;
    QTest::newRow("five clicks on 2") << true << Burst{{Set2, 5}} << u"文章問題2"_s;
    QTest::newRow("three clicks on 3") << true << Burst{{Set3, 3}} << u"文章問題3"_s;
    QTest::newRow("1, then 2 and 3 before it opens")
        << true << Burst{{Set1, 1}, {Set2, 2}, {Set3, 2}} << u"文章問題1"_s;
    QTest::newRow("1, then 終了 before it opens")
        << true << Burst{{Set1, 1}, {ContentsEnd, 2}} << u"文章問題1"_s;
    QTest::newRow("double click on the sheet's 終了") << false << Burst{{SheetEnd, 2}} << Contents;
    QTest::newRow("five clicks on the sheet's 終了") << false << Burst{{SheetEnd, 5}} << Contents;
    QTest::newRow("triple click on 終了 of 目次") << true << Burst{{ContentsEnd, 3}} << QString();
    QTest::newRow("終了 of 目次, then 1 before it ends")
        << true << Burst{{ContentsEnd, 1}, {Set1, 3}} << QString();
}

void TestQueuedClicks::burstMovesOnce()
{
    QFETCH(bool, fromContents);
    QFETCH(Burst, burst);
    QFETCH(QString, after);
    const qint64 pid = m_drill->pid();

    if (fromContents) {
        m_drill->click(test::places::SheetEnd);
        QVERIFY2(m_drill->waitForOnly(Contents), "終了 on the sheet did not lead to 目次");
    }
    QElapsedTimer clock;
    send(burst);
    clock.start();
    if (after.isEmpty()) {
        QVERIFY2(m_drill->waitForEnd(1000),
                 qPrintable(u"still running %1 ms after 終了"_s.arg(clock.elapsed())));
        QCOMPARE(m_drill->process().exitCode(), 0);
        QVERIFY(m_drill->drillWindows().isEmpty());
        return;
    }
    // Never two windows on the screen while the burst is handled, and one
    // in the end.
    int most = 0;
    while (clock.elapsed() < 1500) {
        most = qMax(most, int(m_drill->drillWindows().size()));
        QTest::qWait(10);
    }
    QCOMPARE(most, 1);
    QVERIFY2(m_drill->waitForOnly(after, 2000), qPrintable(u"not only %1 open"_s.arg(after)));
    QCOMPARE(m_drill->process().state(), QProcess::Running);

    // At rest, it rests.
    const double before = test::cpuSeconds(pid);
    QTest::qWait(1000);
    const double used = test::cpuSeconds(pid) - before;
    QVERIFY2(used < 0.5, qPrintable(u"%1 s of CPU in one second at rest"_s.arg(used)));

    if (after != Contents) {
        m_drill->click(test::places::SheetEnd);
        QVERIFY(m_drill->waitForOnly(Contents));
    }
    m_drill->click(test::places::ContentsEnd);
    clock.restart();
    QVERIFY2(m_drill->waitForEnd(1000),
             qPrintable(u"still running %1 ms after 終了"_s.arg(clock.elapsed())));
    QCOMPARE(m_drill->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_drill->process().exitCode(), 0);
    QVERIFY(m_drill->drillWindows().isEmpty());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestQueuedClicks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_queuedclicks.moc"
