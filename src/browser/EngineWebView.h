// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The browser window's web view on Qt WebEngine. Busy runs from the request
// of a load (or its start, for one the page starts itself) to its end; download complete is the end of a load; navigation
// complete is the change of address when a load commits. Its own home and
// search pages are settings of this layer, not the window's starting
// address.

#include "WebView.h"

#include <QPointer>
#include <QUrl>
#include <QWebEngineView>

class QWebEngineProfile;

namespace bunsho {

struct WebViewPages
{
    QUrl home;
    QUrl search;
};

class EngineWebView final : public WebView
{
    Q_OBJECT

public:
    EngineWebView(QWebEngineProfile *profile, const WebViewPages &pages, QObject *parent = nullptr);
    ~EngineWebView() override;

    QWidget *widget() override;
    QWebEngineView *engineView() const { return m_view; }

    void navigate(const QString &address) override;
    void goBack() override;
    void goForward() override;
    void goHome() override;
    void goSearch() override;
    void stop() override;
    void refresh() override;

    bool busy() const override { return m_busy; }
    QString locationName() const override;
    QString locationUrl() const override;

private:
    QPointer<QWebEngineView> m_view;
    WebViewPages m_pages;
    bool m_busy = false;
};

} // namespace bunsho
