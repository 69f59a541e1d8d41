// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"

#include "BrowserOpener.h"
#include "Config.h"
#include "Navigator.h"
#include "foundations/RandomSource.h"
#include "kit/Appearance.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

// Reports the first paint of a window once.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, std::function<void(QWidget *)> callback)
        : QObject(window)
        , m_window(window)
        , m_callback(std::move(callback))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && m_callback) {
            auto callback = std::move(m_callback);
            m_callback = nullptr;
            // After the paint has reached the window.
            QMetaObject::invokeMethod(
                m_window, [callback, window = m_window] { callback(window); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void(QWidget *)> m_callback;
};

} // namespace

void tellBrowserUnavailable(QWidget *beside, const QString &reason)
{
    // One notice at a time: a browser that fails again and again says so
    // in the notice already shown, brought to the front.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *shown = qobject_cast<QMessageBox *>(window);
        if (shown && shown->objectName() == u"browserUnavailable"_s && shown->isVisible()) {
            shown->setText(reason);
            shown->raise();
            shown->activateWindow();
            return;
        }
    }
    auto *box =
        new QMessageBox(QMessageBox::Warning, u"小4文章問題"_s, reason, QMessageBox::Ok, beside);
    box->setObjectName(u"browserUnavailable"_s);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

int runProgram(int &argc, char **argv, const ProgramHooks &hooks)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bunsho-mondai"));
    // Matches the windows with the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(config::appId));
    // The program ends from its table of contents, not with its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    prepareAppearance();

    ClockRandomSource random;
    ProcessBrowserOpener browser(QString::fromUtf8(config::homePage));
    Navigator navigator(random, browser);
    QObject::connect(&browser, &ProcessBrowserOpener::unavailable, &navigator,
                     [&navigator](const QString &reason) {
                         tellBrowserUnavailable(navigator.currentWindow(), reason);
                     });
    // exit(), not quit(): quit() first asks every window to close, and a
    // window that refuses would cancel the end.
    QObject::connect(&navigator, &Navigator::ended, &app, [] { QCoreApplication::exit(0); });
    navigator.start();
    new FirstPaint(navigator.currentWindow(), [firstPainted = hooks.firstPainted](QWidget *window) {
        if (firstPainted)
            firstPainted(window);
        // The icon theme is searched once the pupil sees the sheet: the
        // search costs a fifth of the start-up.
        QTimer::singleShot(0, qApp, [] {
            QApplication::setWindowIcon(QIcon::fromTheme(QString::fromUtf8(config::appId)));
        });
    });

    const int status = app.exec();
    // The browser process and the windows end before the application object.
    browser.closeAll();
    navigator.shutdown();
    return status;
}

} // namespace bunsho
