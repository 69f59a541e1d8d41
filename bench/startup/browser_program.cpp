// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's first browser window, opened the way the table of contents
// opens it: the drill starts its browser process and asks for a window on
// the page, and this ends once that window's caption is the page's title
// (the browser process reports its captions to the drill):
// browser_program BROWSER_PROGRAM URL TITLE.

#include "Moment.h"
#include "app/BrowserOpener.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString title = QString::fromUtf8(argv[3]);
    bunsho::ProcessBrowserOpener browser(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[1]));
    QObject::connect(&browser, &bunsho::ProcessBrowserOpener::windowTitleChanged, &app,
                     [&](const QString &caption) {
                         if (caption == title) {
                             bunsho::bench::reportMoment("ready");
                             QCoreApplication::exit(0);
                         }
                     });
    QObject::connect(&browser, &bunsho::ProcessBrowserOpener::unavailable, &app,
                     [] { QCoreApplication::exit(1); });
    // The press: the time runs from here.
    bunsho::bench::reportMoment("start");
    browser.openHomePage();
    const int status = app.exec();
    browser.closeAll();
    return status;
}
