// SPDX-License-Identifier: GPL-3.0-or-later
// The program's first browser window, opened through its module the way the
// table of contents opens it, ending once the page has loaded and painted:
// browser_program MODULE URL TITLE.

#include "navigation/BrowserOpener.h"
#include "navigation/Program.h"
#include "sheet/Appearance.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>


int main(int argc, char **argv)
{
    bunsho::prepareProcessForWebEngine();
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    bunsho::prepareAppearance();
    const QString title = QString::fromUtf8(argv[3]);
    bunsho::ModuleBrowserOpener browser(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[1]));
    browser.openHomePage();
    // The caption takes the page's title when its download completes.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmBrowser" && window->windowTitle() == title) {
                poll.stop();
                window->repaint();
                QCoreApplication::exit(0);
            }
        }
    });
    poll.start(1);
    const int status = app.exec();
    browser.closeAll();
    return status;
}
