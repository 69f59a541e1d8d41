// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opens homepage browser windows. They live in a browser process of their
// own (bunsho-mondai-browser), started on the first request, so that the
// drill never loads a web engine nor creates an OpenGL context.

#include "browser/BrowserChannel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

namespace bunsho {

class BrowserOpener
{
public:
    virtual ~BrowserOpener() = default;
    // A new window on the home page, beside whatever is open.
    virtual void openHomePage() = 0;
    // Closes every browser window at once.
    virtual void closeAll() = 0;
};

// The browser process seen from the drill. One process hosts every window;
// it ends when the drill ends it (closeAll), when the drill ends in any
// other way, or when it crashes, and then the next request starts a new
// one. A process whose web engine broke keeps its windows, and the next
// request (or 再表示 in one of them) goes to a new process.
class ProcessBrowserOpener final : public QObject, public BrowserOpener
{
    Q_OBJECT

public:
    // homePage: the setting HomePageAddress, empty for the browser's own
    // home page. program, when given, is the
    // one file tried; otherwise programCandidates() are.
    explicit ProcessBrowserOpener(const QString &homePage, const QString &program = {},
                                  QObject *parent = nullptr);
    ~ProcessBrowserOpener() override;

    void openHomePage() override;
    void closeAll() override;

    // The process of the windows opened next; 0 when none runs.
    qint64 processId() const;

    // Where the browser program is looked for: beside the drill (a build
    // tree), then in the library folder of an installed program.
    static QStringList programCandidates();

Q_SIGNALS:
    // The home page cannot be shown, and why, in Japanese: once for each
    // request that fails.
    void unavailable(const QString &reason);
    // A browser window's caption changed to title.
    void windowTitleChanged(const QString &title);

private:
    void open(const QString &address);
    QProcess *current() const;
    QProcess *start(QString *reason);
    void readReports(QProcess *process);
    void ended(QProcess *process);

    QString m_homePage;
    QString m_program;
    struct Browser
    {
        QProcess *process;
        channel::LineBuffer buffer;
        int unanswered = 0; // requests not yet shown
        bool broken = false;
    };
    QList<Browser> m_browsers;
    Browser *find(QProcess *process);
};

} // namespace bunsho
