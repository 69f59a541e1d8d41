// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// bunsho-mondai-browser: the browser process of 小4文章問題. The drill starts
// it on the first press of "ホームページへようこそ" and talks to it over its
// standard input and output (BrowserChannel.h); it ends when told to, when
// the drill's end of the channel closes, or when the drill itself ends.

#include "BrowserHost.h"
#include "Config.h"
#include "EngineProcess.h"
#include "Platform.h"
#include "kit/Appearance.h"
#include "kit/DisplayPlatform.h"
#include "system/StandardFiles.h"

#include <cstdio>

#include <QApplication>

int main(int argc, char **argv)
{
    // Before anything opens a file that could take a standard number.
    bunsho::openClosedStandardFiles();
    bunsho::endWithParentProcess();
    const bunsho::StandardChannel channel = bunsho::takeStandardChannel();
    bunsho::prepareProcessForWebEngine();
    // The drill's display, which it has chosen for both programs.
    if (!bunsho::chooseDisplayPlatform(argc, argv)) {
        std::fputs("bunsho-mondai-browser: no display found\n", stderr);
        return 2;
    }
    bunsho::engineProcessesEndWithThisProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bunsho-mondai-browser"));
    // Its windows belong to the drill's desktop entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(bunsho::config::appId));
    QApplication::setQuitOnLastWindowClosed(false);
    bunsho::prepareAppearance();

    bunsho::BrowserHost host(channel.input, channel.output,
                             {QUrl(QString::fromUtf8(bunsho::config::browserHome)),
                              QUrl(QString::fromUtf8(bunsho::config::browserSearch))});
    QObject::connect(&host, &bunsho::BrowserHost::finished, &app,
                     [] { QCoreApplication::exit(0); });
    const int status = app.exec();
    // The windows and their pages before the application object.
    host.closeAll();
    return status;
}
