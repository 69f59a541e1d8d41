// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the browser start-up: a bare Qt WebEngine view loading the
// same page, ready, and ending, once it has loaded and painted:
// browser_baseline URL. Its time runs from its start.

#include "Moment.h"

#include <QApplication>
#include <QWebEngineView>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Under the browser process's rule, when the benchmark asks for it.
    if (qEnvironmentVariableIsSet("BENCH_NO_SHADER_DISK_CACHE"))
        QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&] {
        view.repaint();
        bunsho::bench::reportMoment("ready");
        QCoreApplication::exit(0);
    });
    view.resize(436, 335);
    view.show();
    view.load(QUrl(QString::fromUtf8(argv[1])));
    return app.exec();
}
