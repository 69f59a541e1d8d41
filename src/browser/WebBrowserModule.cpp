// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebBrowserModule.h"

#include "BrowserWindow.h"

#include <QWebEngineProfile>

namespace bunsho {

WebBrowserModule::WebBrowserModule()
    : m_pages{QUrl(QStringLiteral(BUNSHO_BROWSER_HOME)), QUrl(QStringLiteral(BUNSHO_BROWSER_SEARCH))}
{
}

WebBrowserModule::~WebBrowserModule()
{
    closeAll();
}

QWebEngineProfile *WebBrowserModule::profile()
{
    if (!m_profile) {
        // A profile without a storage name is off the record: cookies,
        // cache and history stay in memory.
        m_profile = new QWebEngineProfile;
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    }
    return m_profile;
}

QWidget *WebBrowserModule::openBrowser(const QString &startingAddress)
{
    auto *window = new BrowserWindow(new EngineWebView(profile(), m_pages));
    window->setStartingAddress(startingAddress);
    m_windows.removeAll(nullptr);
    m_windows.append(window);
    window->show();
    return window;
}

void WebBrowserModule::closeAll()
{
    // Every page goes before the profile they share.
    for (const QPointer<BrowserWindow> &window : std::as_const(m_windows))
        delete window.data();
    m_windows.clear();
    delete m_profile;
    m_profile = nullptr;
}

} // namespace bunsho
