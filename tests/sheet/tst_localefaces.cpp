// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program draws the same under the Japanese locale its users run as
// under C.UTF-8: the three sheets, the table of contents and the browser
// window's chrome, read back from a real X server pixel for pixel. The
// drill's own windows draw the same, too, on a desktop whose font settings
// ask for full hinting. Each run renders in a process of its own (this
// program, run with --render), on one Xvfb that the test starts.

#include "app/TableOfContents.h"
#include "browser/BrowserWindow.h"
#include "kit/Appearance.h"
#include "sheet/SheetWindow.h"
#include "support/FakeWebView.h"
#include "support/ScriptedRandomSource.h"
#include "support/SetRows.h"
#include "support/xserver/XClient.h"
#include "support/xserver/XvfbServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace bunsho;

namespace {

// The pictures: one a sheet, then the table of contents and the browser.
QStringList windowNames()
{
    QStringList names;
    for (const ProblemSet &set : problemSets())
        names << u"sheet%1"_s.arg(set.number);
    return names << u"contents"_s << u"browser"_s;
}

// Shows the window, waits for the server to show its background, and writes
// what the screen shows of it.
bool capture(QWidget &window, test::XClient &x, const QString &file)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    const QRect onScreen(window.mapToGlobal(QPoint(0, 0)), window.size());
    const QColor background = window.palette().color(QPalette::Window);
    QImage image;
    for (int wait = 0; wait < 100; ++wait) {
        QTest::qWait(20);
        image = x.grab(onScreen);
        if (!image.isNull() && image.pixelColor(1, 1) == background)
            break;
    }
    // Let the last paints land, then read again.
    QTest::qWait(200);
    image = x.grab(onScreen);
    window.hide();
    return !image.isNull() && image.save(file);
}

// The child: renders every window into dir under the locale it was given.
int render(int argc, char **argv, const QString &dir)
{
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0); // a caret that does not blink
    prepareAppearance();
    test::XClient x;
    if (!x.ok())
        return 3;
    QFile locale(dir + u"/locale"_s);
    if (!locale.open(QIODevice::WriteOnly))
        return 4;
    locale.write(QLocale::system().name().toUtf8());
    locale.close();

    for (const ProblemSet &set : problemSets()) {
        test::ReplayableSource random(40 + set.number);
        SheetWindow sheet(set, random);
        // As after a Grade with the model held: every kind of text shows.
        SheetState &state = sheet.state();
        state.setInputText(InputBox::Expression, state.modelExpression());
        state.setInputText(InputBox::Answer, state.modelAnswer() + u"ｃｍ");
        state.grade();
        state.showModel();
        if (!capture(sheet, x, u"%1/sheet%2.png"_s.arg(dir).arg(set.number)))
            return 5;
        sheet.closeForGood();
    }
    TableOfContents contents;
    if (!capture(contents, x, dir + u"/contents.png"_s))
        return 6;
    contents.hide();
    BrowserWindow browser(new test::FakeWebView);
    if (!capture(browser, x, dir + u"/browser.png"_s))
        return 7;
    return 0;
}

} // namespace

class TestLocaleFaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void samePixelsUnderEveryLocale_data();
    void samePixelsUnderEveryLocale();
    void samePixelsUnderEveryHinting_data();
    void samePixelsUnderEveryHinting();

private:
    bool renderUnder(const QString &locale, const QString &dir,
                     const QString &fontConfiguration = {});
    void compare(const QString &window, const QString &first, const QString &second);

    test::XvfbServer m_server;
    QTemporaryDir m_dir;
};

bool TestLocaleFaces::renderUnder(const QString &locale, const QString &dir,
                                  const QString &fontConfiguration)
{
    QDir().mkpath(dir);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!fontConfiguration.isEmpty())
        environment.insert(u"FONTCONFIG_FILE"_s, fontConfiguration);
    environment.remove(u"LANGUAGE"_s);
    environment.insert(u"LC_ALL"_s, locale);
    environment.insert(u"LANG"_s, locale);
    environment.insert(u"DISPLAY"_s, QString::fromStdString(m_server.display()));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--render"_s, dir});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        qWarning("rendering under %s failed: exit code %d", qPrintable(locale), child.exitCode());
        return false;
    }
    return true;
}

void TestLocaleFaces::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_server.start(), "cannot start Xvfb");
    QVERIFY(renderUnder(u"C.UTF-8"_s, m_dir.filePath(u"C"_s)));
    QVERIFY(renderUnder(u"ja_JP.UTF-8"_s, m_dir.filePath(u"ja"_s)));
    // The Japanese run really ran under the Japanese locale.
    QFile locale(m_dir.filePath(u"ja/locale"_s));
    QVERIFY(locale.open(QIODevice::ReadOnly));
    QCOMPARE(locale.readAll(), QByteArray("ja_JP"));

    // The system's font settings, with full hinting asked for every face.
    QFile hinted(m_dir.filePath(u"hintfull.conf"_s));
    QVERIFY(hinted.open(QIODevice::WriteOnly));
    hinted.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <match target="font">
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
  </match>
</fontconfig>
)");
    hinted.close();
    QVERIFY(renderUnder(u"C.UTF-8"_s, m_dir.filePath(u"hintfull"_s), hinted.fileName()));
}

void TestLocaleFaces::samePixelsUnderEveryLocale_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : windowNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestLocaleFaces::samePixelsUnderEveryLocale()
{
    QFETCH(QString, window);
    compare(window, u"C"_s, u"ja"_s);
}

void TestLocaleFaces::samePixelsUnderEveryHinting_data()
{
    QTest::addColumn<QString>("window");
    // The browser's chrome is left to the desktop's settings.
    for (const QString &name : windowNames()) {
        if (name != u"browser")
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestLocaleFaces::samePixelsUnderEveryHinting()
{
    QFETCH(QString, window);
    compare(window, u"C"_s, u"hintfull"_s);
}

void TestLocaleFaces::compare(const QString &window, const QString &first, const QString &second)
{
    const QImage c(m_dir.filePath(u"%1/%2.png"_s.arg(first, window)));
    const QImage other(m_dir.filePath(u"%1/%2.png"_s.arg(second, window)));
    QVERIFY(!c.isNull());
    QCOMPARE(other.size(), c.size());
    int differing = 0;
    QRect where;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.pixel(x, y) != other.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    if (differing) {
        const QString kept = QDir::temp().filePath(u"tst_localefaces-%1"_s.arg(window));
        c.save(u"%1-%2.png"_s.arg(kept, first));
        other.save(u"%1-%2.png"_s.arg(kept, second));
        QFAIL(qPrintable(u"%1 pixels differ, within %2,%3 %4x%5 (kept as %6-*.png)"_s.arg(differing)
                             .arg(where.x())
                             .arg(where.y())
                             .arg(where.width())
                             .arg(where.height())
                             .arg(kept)));
    }
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--render") == 0)
        return render(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestLocaleFaces test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localefaces.moc"
