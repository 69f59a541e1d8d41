// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the windows to PNG files, for the documentation and for checking
// the layout by eye: sheet-screenshots DIR [SUFFIX]. The screen scale comes
// from the environment (QT_SCALE_FACTOR=2 for 200 %). Each sheet is shown
// with its model texts and marks, as after a Grade with the model held,
// and the tally of a pupil a few problems in; then the table of contents
// with the same tallies, and the browser window on the home page.

#include "Config.h"
#include "app/Program.h"
#include "app/TableOfContents.h"
#include "browser/BrowserHost.h"
#include "browser/BrowserWindow.h"
#include "browser/EngineProcess.h"
#include "drill/Tally.h"
#include "foundations/RandomSource.h"
#include "kit/Appearance.h"
#include "sets/ProblemSets.h"
#include "sheet/SheetWindow.h"
#include "support/ScriptedRandomSource.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

bool save(QWidget &window, const QDir &dir, const QString &name)
{
    QApplication::processEvents();
    const QString file = dir.filePath(name);
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    bunsho::prepareProcessForWebEngine();
    QApplication app(argc, argv);
    bunsho::prepareAppearance();
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: sheet-screenshots DIR [SUFFIX]\n");
        return 2;
    }
    const QDir dir(args[1]);
    const QString suffix = args.size() > 2 ? args[2] : QString();
    QDir().mkpath(dir.path());

    // The same problems at every run: the pictures change only when the
    // drawing does.
    bunsho::test::ReplayableSource random(2026);
    // Six problems graded, five of them right, before the one pictured.
    bunsho::Tally tally;
    for (const bunsho::ProblemSet &set : bunsho::problemSets()) {
        for (int k = 0; k < 6; ++k)
            tally.count(set.number, k != 2);
    }
    for (const bunsho::ProblemSet &set : bunsho::problemSets()) {
        bunsho::SheetWindow sheet(set, random, &tally);
        sheet.show();
        bunsho::SheetState &state = sheet.state();
        state.setInputText(bunsho::InputBox::Expression, state.modelExpression());
        state.setInputText(bunsho::InputBox::Answer, u"?");
        state.grade();
        state.showModel();
        if (!save(sheet, dir, u"sheet%1%2.png"_s.arg(set.number).arg(suffix)))
            return 1;
        sheet.closeForGood();
    }

    bunsho::TableOfContents contents(&tally);
    contents.show();
    if (!save(contents, dir, u"contents%1.png"_s.arg(suffix)))
        return 1;
    contents.hide();

    // The browser window as the browser process shows it.
    bunsho::BrowserHost browser(-1, -1, {});
    QWidget *window = browser.openBrowser(QString::fromUtf8(bunsho::config::browserHome));
    for (int wait = 0; wait < 400 && window->windowTitle() != u"小4文章問題 ホームページ"; ++wait)
        QTest::qWait(50);
    QTest::qWait(300); // the page's first frame
    if (!save(*window, dir, u"browser%1.png"_s.arg(suffix)))
        return 1;
    browser.closeAll();
    return 0;
}
