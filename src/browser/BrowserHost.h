// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The browser process: every browser window the drill opens lives here, on
// one off-the-record profile, so that the drill itself never loads a web
// engine. The drill's requests arrive on the channel of BrowserChannel.h,
// and the reports go back on it:
//
//   drill: open ADDRESS → a BrowserWindow on an EngineWebView → "shown",
//   and "title …" as its caption changes; quit, or the drill gone → end.
//
// At most MaxWindows windows are open at once: an "open" beyond them brings
// the newest to the front instead (and reports "shown" as for a new one),
// since every window costs its own renderer's memory.
//
// The host never waits for the drill to read: its reports wait in a
// ReportQueue and go out when the channel takes them, so that its windows
// go on answering while the drill reads nothing (stopped, or busy).
//
// When a renderer dies and the engine can start no other (its zygote is
// gone), the process reports "broken"; a window of it that is asked to show
// its page again hands its address to the drill ("reopen") and closes, and
// the process ends once its last window has closed.

#include "BrowserChannel.h"
#include "EngineWebView.h"
#include "ReportQueue.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWebEngineProfile;

namespace bunsho {

class BrowserWindow;

class BrowserHost : public QObject
{
    Q_OBJECT

public:
    // input and output: the channel's descriptors; the host closes them.
    BrowserHost(int input, int output, const WebViewPages &pages, QObject *parent = nullptr);
    ~BrowserHost() override;

    static constexpr qsizetype MaxWindows = 10;

    // A new window on startingAddress, or, with MaxWindows open, the newest
    // of them raised and activated.
    BrowserWindow *openBrowser(const QString &startingAddress);
    // The browser windows open (shown, not yet closed), oldest first.
    QList<BrowserWindow *> openWindows() const;
    // Closes and deletes every browser window, then the profile.
    void closeAll();

Q_SIGNALS:
    // Quit, the end of the drill's input, or a broken engine's last window
    // closed.
    void finished();

private:
    void readChannel();
    void handle(const QByteArray &word, const QString &argument);
    void report(const QByteArray &word, const QString &argument = {});
    void writeReports();
    void rendererDied();
    // Whether the engine's zygote runs (and so, whether it has been seen).
    bool zygoteRuns();
    void engineLost();
    void windowClosed();
    QWebEngineProfile *profile();

    int m_input;
    int m_output;
    QSocketNotifier *m_notifier = nullptr;
    QSocketNotifier *m_writable = nullptr;
    channel::LineBuffer m_buffer;
    channel::ReportQueue m_reports;
    QWebEngineProfile *m_profile = nullptr;
    QList<QPointer<BrowserWindow>> m_windows;
    const WebViewPages m_pages;
    bool m_zygoteSeen = false;
    bool m_broken = false;
};

} // namespace bunsho
