// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X server (an Xvfb of the test's own): the browser window carries
// _NET_WM_STATE_SKIP_TASKBAR before it first maps, and keeps it once shown;
// the sheets do not carry it.

#include "browser/BrowserWindow.h"
#include "browser/Platform.h"
#include "support/FakeWebView.h"
#include "support/xserver/XcbTestMain.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

class TestSkipTaskbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), u"xcb"_s); }

    void browserSkipsTaskbarFromBeforeItMaps()
    {
        BrowserWindow window(new test::FakeWebView);
        QVERIFY(!window.isVisible());
        QVERIFY(window.windowHandle());
        QVERIFY(!window.windowHandle()->isExposed());
        QVERIFY(skipsTaskbar(&window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(skipsTaskbar(&window));
    }

    void otherWindowsStayInTheTaskbar()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!skipsTaskbar(&window));
    }
};

BUNSHO_XCB_TEST_MAIN(TestSkipTaskbar)
#include "tst_skiptaskbar.moc"
