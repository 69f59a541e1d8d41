// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserHost.h"

#include "BrowserChannel.h"
#include "BrowserWindow.h"
#include "Platform.h"

#include <QSocketNotifier>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include <cerrno>

#include <fcntl.h>

#include <unistd.h>

namespace bunsho {

BrowserHost::BrowserHost(int input, int output, const WebViewPages &pages, QObject *parent)
    : QObject(parent)
    , m_input(input)
    , m_output(output)
    , m_pages(pages)
{
    if (m_input >= 0) {
        m_notifier = new QSocketNotifier(m_input, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &BrowserHost::readChannel);
    }
    if (m_output >= 0) {
        // A write never waits: what the channel cannot take yet waits in
        // m_reports until it can.
        fcntl(m_output, F_SETFL, fcntl(m_output, F_GETFL) | O_NONBLOCK);
        m_writable = new QSocketNotifier(m_output, QSocketNotifier::Write, this);
        m_writable->setEnabled(false);
        connect(m_writable, &QSocketNotifier::activated, this, &BrowserHost::writeReports);
    }
}

BrowserHost::~BrowserHost()
{
    closeAll();
    // The notifiers go before their descriptors.
    delete m_notifier;
    delete m_writable;
    if (m_input >= 0)
        close(m_input);
    if (m_output >= 0)
        close(m_output);
}

QWebEngineProfile *BrowserHost::profile()
{
    if (!m_profile) {
        // A profile without a storage name is off the record: cookies,
        // cache and history stay in memory.
        m_profile = new QWebEngineProfile(this);
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        // A home-page viewer saves nothing: every download is refused.
        connect(m_profile, &QWebEngineProfile::downloadRequested, this,
                [](QWebEngineDownloadRequest *download) { download->cancel(); });
    }
    return m_profile;
}

QList<BrowserWindow *> BrowserHost::openWindows() const
{
    QList<BrowserWindow *> open;
    for (const QPointer<BrowserWindow> &window : m_windows) {
        // A window closed goes on existing until its deletion.
        if (window && window->isVisible())
            open.append(window);
    }
    return open;
}

BrowserWindow *BrowserHost::openBrowser(const QString &startingAddress)
{
    if (const QList<BrowserWindow *> open = openWindows(); open.size() >= MaxWindows) {
        BrowserWindow *newest = open.last();
        newest->showNormal();
        newest->raise();
        newest->activateWindow();
        report("shown");
        return newest;
    }
    auto *view = new EngineWebView(profile(), m_pages);
    auto *window = new BrowserWindow(view);
    window->setStartingAddress(startingAddress);
    m_windows.removeAll(nullptr);
    m_windows.append(window);
    connect(view, &EngineWebView::rendererDied, this, &BrowserHost::rendererDied);
    // The engine's zygote starts with its first page.
    connect(view, &WebView::loadingChanged, this, [this](bool loading) {
        if (!loading && !m_zygoteSeen)
            zygoteRuns();
    });
    connect(view, &EngineWebView::pageWantedElsewhere, this,
            [this, window](const QString &address) {
                report("reopen", address);
                window->close();
            });
    connect(window, &QWidget::windowTitleChanged, this,
            [this](const QString &title) { report("title", title); });
    connect(window, &QObject::destroyed, this, &BrowserHost::windowClosed, Qt::QueuedConnection);
    window->show();
    report("shown");
    return window;
}

void BrowserHost::closeAll()
{
    // Every page goes before the profile they share.
    for (const QPointer<BrowserWindow> &window : std::exchange(m_windows, {}))
        delete window.data();
    delete m_profile;
    m_profile = nullptr;
}

void BrowserHost::readChannel()
{
    char chunk[65536];
    const ssize_t got = read(m_input, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        // The drill closed its end, or is gone.
        m_notifier->setEnabled(false);
        Q_EMIT finished();
        return;
    }
    m_buffer.append(chunk, got);
    channel::takeLines(m_buffer, [this](const channel::Message &message) {
        handle(message.word, message.argument);
    });
}

bool BrowserHost::zygoteRuns()
{
    const bool runs = childProcessRuns("--type=zygote");
    m_zygoteSeen = m_zygoteSeen || runs;
    return runs;
}

void BrowserHost::engineLost()
{
    // No renderer can start in this process any more: from now on a page
    // asked for goes to a new browser process.
    m_broken = true;
    report("broken");
    for (const QPointer<BrowserWindow> &window : std::as_const(m_windows)) {
        if (auto *view = window ? qobject_cast<EngineWebView *>(window->view()) : nullptr)
            view->setEngineLost();
    }
}

void BrowserHost::handle(const QByteArray &word, const QString &argument)
{
    if (word == "open") {
        // An engine whose zygote is gone would open a window that stays
        // blank.
        if (!m_broken && m_zygoteSeen && !zygoteRuns())
            engineLost();
        // Without an address: the browser's own home page.
        const QString address = argument.isEmpty() ? m_pages.home.toString() : argument;
        if (m_broken)
            report("reopen", address);
        else
            openBrowser(address);
    } else if (word == "quit") {
        Q_EMIT finished();
    }
}

void BrowserHost::report(const QByteArray &word, const QString &argument)
{
    if (m_output < 0)
        return;
    if (!m_reports.add(word, argument))
        qWarning("bunsho-mondai-browser: the drill reads nothing; a report \"%s\" is dropped",
                 word.constData());
    writeReports();
}

void BrowserHost::writeReports()
{
    const bool empty = m_reports.writeOut([this](const char *data, qsizetype size) -> qsizetype {
        for (;;) {
            const ssize_t done = write(m_output, data, size_t(size));
            if (done >= 0)
                return done;
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return 0; // the pipe is full: on when it takes more
            return -1;    // the drill is gone; its end of input ends this process
        }
    });
    m_writable->setEnabled(!empty);
}

void BrowserHost::rendererDied()
{
    // While the zygote runs, the window's notice and 再表示 start a new
    // renderer.
    if (!m_broken && !zygoteRuns())
        engineLost();
}

void BrowserHost::windowClosed()
{
    m_windows.removeAll(nullptr);
    if (m_broken && m_windows.isEmpty())
        Q_EMIT finished();
}

} // namespace bunsho
