// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a real X server, under the users' ja_JP.UTF-8, with
// clicks that arrive faster than it handles them: a double click, or a
// burst of presses while it is busy, all queued before it reads the first.
// Whatever arrives, at most one of 目次 and the three sheets is on the
// screen at any moment, the program does not spin, and 終了 on 目次 ends
// the process within a second.

#include "support/xserver/XClient.h"
#include "support/xserver/XvfbServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

const QString Contents = u"目次"_s;
const QStringList DrillTitles{Contents, u"文章問題1"_s, u"文章問題2"_s, u"文章問題3"_s};

// A button's place in its window, in twips.
struct Place
{
    int left, top, width, height;
};
const Place Set1{240, 120, 615, 495};
const Place Set2{240, 720, 615, 495};
const Place Set3{240, 1320, 615, 495};
const Place ContentsEnd{720, 2040, 1935, 495};
const Place SheetEnd{7800, 6600, 1215, 615};

// Clicks queued in one burst: a button, and how many clicks in a row.
struct Clicks
{
    Place place;
    int times;
};
using Burst = QList<Clicks>;

// The centre of a place, on the screen (96 dpi: 15 twips a pixel).
QPoint centreOf(const test::XClient::Window &window, const Place &place)
{
    return window.geometry.topLeft() + QPoint((place.left + place.width / 2) / 15, (place.top + place.height / 2) / 15);
}

// CPU time the process has used, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace

Q_DECLARE_METATYPE(Burst)

class TestQueuedClicks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void burstMovesOnce_data();
    void burstMovesOnce();

private:
    QList<test::XClient::Window> drillWindows() const;
    bool waitForOnly(const QString &title, int timeout = 20000);
    void send(const Burst &burst);
    void endFromContents();

    test::XvfbServer m_server;
    std::unique_ptr<test::XClient> m_x;
    std::unique_ptr<QProcess> m_program;
};

void TestQueuedClicks::initTestCase()
{
    QVERIFY2(m_server.start(), "cannot start Xvfb");
    m_x = std::make_unique<test::XClient>(m_server.display().c_str());
    QVERIFY(m_x->ok());
}

void TestQueuedClicks::init()
{
    m_program = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, QString::fromStdString(m_server.display()));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"LC_ALL"_s, u"ja_JP.UTF-8"_s);
    environment.insert(u"LANG"_s, u"ja_JP.UTF-8"_s);
    m_program->setProcessEnvironment(environment);
    m_program->setProcessChannelMode(QProcess::ForwardedChannels);
    m_program->start(QStringLiteral(BUNSHO_PROGRAM), {});
    QVERIFY(m_program->waitForStarted());
    QVERIFY2(waitForOnly(u"文章問題1"_s), "the program did not show its first sheet");
}

void TestQueuedClicks::cleanup()
{
    if (m_program && m_program->state() != QProcess::NotRunning) {
        m_program->kill();
        m_program->waitForFinished();
    }
    m_program.reset();
}

QList<test::XClient::Window> TestQueuedClicks::drillWindows() const
{
    QList<test::XClient::Window> found;
    for (const test::XClient::Window &window : m_x->topLevels()) {
        if (window.mapped && DrillTitles.contains(window.title))
            found.append(window);
    }
    return found;
}

bool TestQueuedClicks::waitForOnly(const QString &title, int timeout)
{
    QElapsedTimer clock;
    clock.start();
    do {
        const auto windows = drillWindows();
        if (windows.size() == 1 && windows.first().title == title)
            return true;
        QTest::qWait(20);
    } while (clock.elapsed() < timeout);
    return false;
}

void TestQueuedClicks::send(const Burst &burst)
{
    const auto windows = drillWindows();
    QCOMPARE(windows.size(), 1);
    for (const Clicks &clicks : burst)
        m_x->click(centreOf(windows.first(), clicks.place), clicks.times);
    // Every click is in the program's queue before it reads the first.
    m_x->sync();
}

void TestQueuedClicks::endFromContents()
{
    QElapsedTimer clock;
    send({{ContentsEnd, 1}});
    clock.start();
    QVERIFY2(m_program->waitForFinished(1000),
             qPrintable(u"still running %1 ms after 終了"_s.arg(clock.elapsed())));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
    QVERIFY(drillWindows().isEmpty());
}

void TestQueuedClicks::burstMovesOnce_data()
{
    QTest::addColumn<bool>("fromContents"); // else from the first sheet
    QTest::addColumn<Burst>("burst");
    QTest::addColumn<QString>("after"); // the one window left; empty: ended

    QTest::newRow("double click on 1") << true << Burst{{Set1, 2}} << u"文章問題1"_s;
    QTest::newRow("five clicks on 2") << true << Burst{{Set2, 5}} << u"文章問題2"_s;
    QTest::newRow("three clicks on 3") << true << Burst{{Set3, 3}} << u"文章問題3"_s;
    QTest::newRow("1, then 2 and 3 before it opens") << true << Burst{{Set1, 1}, {Set2, 2}, {Set3, 2}}
                                                     << u"文章問題1"_s;
    QTest::newRow("1, then 終了 before it opens") << true << Burst{{Set1, 1}, {ContentsEnd, 2}} << u"文章問題1"_s;
    QTest::newRow("double click on the sheet's 終了") << false << Burst{{SheetEnd, 2}} << Contents;
    QTest::newRow("five clicks on the sheet's 終了") << false << Burst{{SheetEnd, 5}} << Contents;
    QTest::newRow("triple click on 終了 of 目次") << true << Burst{{ContentsEnd, 3}} << QString();
    QTest::newRow("終了 of 目次, then 1 before it ends") << true << Burst{{ContentsEnd, 1}, {Set1, 3}} << QString();
}

void TestQueuedClicks::burstMovesOnce()
{
    QFETCH(bool, fromContents);
    QFETCH(Burst, burst);
    QFETCH(QString, after);
    const qint64 pid = m_program->processId();

    if (fromContents) {
        send({{SheetEnd, 1}});
        QVERIFY2(waitForOnly(Contents), "終了 on the sheet did not lead to 目次");
    }
    QElapsedTimer clock;
    send(burst);
    clock.start();
    if (after.isEmpty()) {
        QVERIFY2(m_program->waitForFinished(1000),
                 qPrintable(u"still running %1 ms after 終了"_s.arg(clock.elapsed())));
        QCOMPARE(m_program->exitCode(), 0);
        QVERIFY(drillWindows().isEmpty());
        return;
    }
    // Never two windows on the screen while the burst is handled, and one
    // in the end.
    int most = 0;
    while (clock.elapsed() < 1500) {
        most = qMax(most, int(drillWindows().size()));
        QTest::qWait(10);
    }
    QCOMPARE(most, 1);
    QVERIFY2(waitForOnly(after, 2000), qPrintable(u"not only %1 open"_s.arg(after)));
    QCOMPARE(m_program->state(), QProcess::Running);

    // At rest, it rests.
    const double before = cpuSeconds(pid);
    QTest::qWait(1000);
    const double used = cpuSeconds(pid) - before;
    QVERIFY2(used < 0.5, qPrintable(u"%1 s of CPU in one second at rest"_s.arg(used)));

    if (after != Contents) {
        send({{SheetEnd, 1}});
        QVERIFY(waitForOnly(Contents));
    }
    endFromContents();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestQueuedClicks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_queuedclicks.moc"
