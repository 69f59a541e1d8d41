// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Soak: a long day of use, bounded in count. 100,000 Pose and Grade cycles
// on each sheet window; 100 browser windows opened on the offline home page
// and closed, in the browser process itself; and the real program on an X
// server of the test's own, opening 100 browser windows from 目次 that its
// user closes one by one. Each reports resident memory before and after
// (past a warm-up that fills the caches of fonts and glyphs) and what is
// left; it fails on windows, widgets or processes left behind, or on growth
// past what the program may take.
// (The round trips through the table of contents are in tst_navigation.)

#include "Config.h"
#include "app/Program.h"
#include "browser/BrowserHost.h"
#include "browser/BrowserWindow.h"
#include "browser/EngineProcess.h"
#include "kit/Appearance.h"
#include "sheet/SheetWindow.h"
#include "support/CoreTexts.h"
#include "support/ProcessProbes.h"
#include "support/ScriptedRandomSource.h"
#include "support/SetRows.h"
#include "support/xserver/DrillProcess.h"
#include "support/xserver/XvfbServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

class TestSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void poseAndGrade_data();
    void poseAndGrade();
    void browserWindows();
    void drillOpensAndClosesBrowserWindows();
};

void TestSoak::poseAndGrade_data()
{
    test::addSetRows();
}

void TestSoak::poseAndGrade()
{
    QFETCH(int, set);
    test::ReplayableSource random(1000 * set);
    SheetWindow window(test::setNumbered(set), random);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *pose = window.findChild<QPushButton *>(u"Command29"_s);
    auto *grade = window.findChild<QPushButton *>(u"Command30"_s);
    auto *answer = window.findChild<QLineEdit *>(u"Text2"_s);
    const auto cycles = [&](int count) {
        for (int k = 0; k < count; ++k) {
            pose->click();
            // Every other problem answered right.
            if (k % 2)
                answer->setText(test::q(window.state().modelAnswer()));
            grade->click();
            if (k % 100 == 0)
                test::settle(); // the repaints a pupil would see
        }
        test::settle();
    };
    cycles(2000);
    const qsizetype widgets = QApplication::allWidgets().size();
    const qint64 before = test::residentKiB();
    constexpr int Cycles = 100000;
    cycles(Cycles);
    const qint64 growth = test::residentKiB() - before;
    qInfo(
        "Form%d: %d Pose and Grade cycles, resident %lld KiB -> %lld KiB (%+lld KiB), widgets %lld -> %lld",
        set, Cycles, before, before + growth, growth, qint64(widgets),
        qint64(QApplication::allWidgets().size()));
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    QVERIFY2(growth < 2 * 1024, qPrintable(u"grew by %1 KiB"_s.arg(growth)));
    window.closeForGood();
}

void TestSoak::browserWindows()
{
    BrowserHost host(-1, -1, {});
    const QString title = u"小4文章問題 ホームページ"_s;
    const auto openAndClose = [&](int count) {
        for (int k = 0; k < count && !QTest::currentTestFailed(); ++k) {
            QPointer<QWidget> window = host.openBrowser(QString::fromUtf8(config::browserHome));
            QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), title, 20000);
            window->close();
            test::settle();
            QVERIFY(window.isNull());
        }
    };
    openAndClose(10);
    const qsizetype widgets = QApplication::allWidgets().size();
    const qint64 before = test::residentKiB();
    constexpr int Windows = 100;
    openAndClose(Windows);
    const qint64 growth = test::residentKiB() - before;
    int left = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        left += w->objectName() == u"frmBrowser";
    qInfo(
        "%d browser windows on the home page opened and closed: resident %lld KiB -> %lld KiB (%+lld KiB), "
        "widgets %lld -> %lld, browser windows left %d",
        Windows, before, before + growth, growth, qint64(widgets),
        qint64(QApplication::allWidgets().size()), left);
    QCOMPARE(left, 0);
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    // The web engine keeps caches of its own; a window left alive each time
    // would cost far more than this.
    QVERIFY2(growth < 32 * 1024, qPrintable(u"grew by %1 KiB"_s.arg(growth)));
    host.closeAll();
}

void TestSoak::drillOpensAndClosesBrowserWindows()
{
    test::XvfbServer server;
    QVERIFY2(server.start(), "cannot start Xvfb");
    test::XClient x(server.display().c_str());
    QVERIFY(x.ok());
    test::DrillProcess drill(server, x);
    QVERIFY(drill.start(QStringLiteral(BUNSHO_PROGRAM)));
    drill.click(test::places::SheetEnd);
    QVERIFY(drill.waitForOnly(u"目次"_s));
    const QString title = u"小4文章問題 ホームページ"_s;
    // Each window: ホームページへようこそ, the home page shows, its user closes it.
    const auto openAndClose = [&](int count, int timeout) {
        for (int k = 0; k < count && !QTest::currentTestFailed(); ++k) {
            drill.click(test::places::HomePage);
            QList<test::XClient::Window> shown;
            QElapsedTimer clock;
            clock.start();
            while (shown.isEmpty() && clock.elapsed() < timeout) {
                QTest::qWait(10);
                shown = x.mapped(title);
            }
            QVERIFY2(shown.size() == 1,
                     qPrintable(u"window %1: %2 shown"_s.arg(k).arg(shown.size())));
            x.close(shown.first().id);
            QTRY_VERIFY_WITH_TIMEOUT(x.mapped(title).isEmpty(), 10000);
        }
    };
    openAndClose(5, 60000);
    // What the drill holds once the browser process is up and warm.
    QTest::qWait(500);
    const qint64 before = test::residentKiB(drill.pid());
    constexpr int Windows = 100;
    openAndClose(Windows, 20000);
    QTest::qWait(500);
    const qint64 after = test::residentKiB(drill.pid());
    const QList<qint64> engine = test::descendants(drill.pid());
    qInfo(
        "the drill opened %d browser windows, its user closed them: drill resident %lld KiB -> %lld KiB "
        "(%+lld KiB); %lld processes of the browser running",
        Windows, before, after, after - before, qint64(engine.size()));
    QVERIFY2(after - before < 1024, qPrintable(u"the drill grew by %1 KiB"_s.arg(after - before)));
    // And after 終了 nothing of the browser is left.
    drill.click(test::places::ContentsEnd);
    QVERIFY(drill.waitForEnd(1000));
    const auto alive = [&engine] {
        int left = 0;
        for (qint64 pid : engine)
            left += !test::commandLine(pid).isEmpty();
        return left;
    };
    QTRY_COMPARE_WITH_TIMEOUT(alive(), 0, 5000);
}

int main(int argc, char **argv)
{
    prepareProcessForWebEngine();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    prepareAppearance();
    TestSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"
