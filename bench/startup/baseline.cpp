// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of bench_startup: a bare Qt Widgets window with one label,
// ending once it has painted.

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace {

class QuitAfterPaint : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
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
