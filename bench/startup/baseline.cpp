// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of bench_startup: a bare Qt Widgets window with one label,
// ready, and ending, once it has painted.

#include "Moment.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace {

class QuitAfterPaint : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // After the paint has reached the window, as for the program.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    bunsho::bench::reportMoment("ready");
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("小4文章問題"));
    QuitAfterPaint quit;
    label.installEventFilter(&quit);
    label.show();
    return app.exec();
}
