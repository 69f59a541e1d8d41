// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BrowserModule.h"
#include "EngineWebView.h"

#include <QList>
#include <QPointer>

class QWebEngineProfile;

namespace bunsho {

class BrowserWindow;

// The browser module over Qt WebEngine. All its windows share one
// off-the-record profile: nothing they browse is kept on disk.
class WebBrowserModule : public QObject, public BrowserModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BunshoBrowserModule_iid)
    Q_INTERFACES(bunsho::BrowserModule)

public:
    WebBrowserModule();
    ~WebBrowserModule() override;

    QWidget *openBrowser(const QString &startingAddress) override;
    void closeAll() override;

private:
    QWebEngineProfile *profile();

    QWebEngineProfile *m_profile = nullptr;
    QList<QPointer<BrowserWindow>> m_windows;
    // The web view's own home and search pages (build settings).
    const WebViewPages m_pages;
};

} // namespace bunsho
