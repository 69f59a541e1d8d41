// SPDX-License-Identifier: GPL-3.0-or-later
// Soak: a long day of use, bounded in count. 100,000 Pose and Grade cycles
// on each sheet window, and 100 browser windows opened on the offline home
// page and closed. Each reports resident memory before and after (past a
// warm-up that fills the caches of fonts and glyphs) and what is left; it
// fails only on windows or widgets left behind, or on growth far past noise.
// (The round trips through the table of contents are in tst_navigation.)

#include "banks/ProblemSets.h"
#include "browser/BrowserModule.h"
#include "navigation/Program.h"
#include "sheet/Appearance.h"
#include "sheet/ProblemBank.h"
#include "sheet/SheetWindow.h"
#include "support/ProcessProbes.h"
#include "support/ScriptedRandomSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QPluginLoader>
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
};

void TestSoak::poseAndGrade_data()
{
    QTest::addColumn<int>("set");
    QTest::newRow("Form1") << 1;
    QTest::newRow("Form2") << 2;
    QTest::newRow("Form3") << 3;
}

void TestSoak::poseAndGrade()
{
    QFETCH(int, set);
    const ProblemBank &bank = problemSet(set);
    test::ReplayableSource random(1000 * set);
    SheetWindow window(bank, random);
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
                answer->setText(window.state().modelAnswer());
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
    qInfo("Form%d: %d Pose and Grade cycles, resident %lld KiB -> %lld KiB (%+lld KiB), widgets %lld -> %lld",
          set, Cycles, before, before + growth, growth, qint64(widgets), qint64(QApplication::allWidgets().size()));
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    QVERIFY2(growth < 2 * 1024, qPrintable(u"grew by %1 KiB"_s.arg(growth)));
    window.closeSheet();
}

void TestSoak::browserWindows()
{
    QPluginLoader loader(QStringLiteral(BUNSHO_TEST_BROWSER_MODULE));
    auto *module = qobject_cast<BrowserModule *>(loader.instance());
    QVERIFY2(module, qPrintable(loader.errorString()));
    const QString title = u"小4文章問題 ホームページ"_s;
    const auto openAndClose = [&](int count) {
        for (int k = 0; k < count && !QTest::currentTestFailed(); ++k) {
            QPointer<QWidget> window = module->openBrowser(QStringLiteral(BUNSHO_HOME_PAGE));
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
    qInfo("%d browser windows on the home page opened and closed: resident %lld KiB -> %lld KiB (%+lld KiB), "
          "widgets %lld -> %lld, browser windows left %d",
          Windows, before, before + growth, growth, qint64(widgets), qint64(QApplication::allWidgets().size()), left);
    QCOMPARE(left, 0);
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    // The web engine keeps caches of its own; a window left alive each time
    // would cost far more than this.
    QVERIFY2(growth < 32 * 1024, qPrintable(u"grew by %1 KiB"_s.arg(growth)));
    module->closeAll();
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
