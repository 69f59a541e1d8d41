// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The browser window's web view on Qt WebEngine. Loading runs from the
// engine's start of a load to its end, or to stop(); the title and the
// address are the page's, reported as the engine changes them. Its own home
// and search pages are settings of this layer, not the window's starting
// address.
//
// Its context menu is its own and in Japanese: 戻る, 進む, 再読み込み, and
// コピー where text is selected; nothing in it writes a file. A page whose
// renderer died gives way to a short notice with the way back (再表示), and
// rendererDied() tells the window's owner.

#include "WebView.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

class QStackedWidget;
class QWebEngineHistory;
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

    // brwWebBrowser: the web page, or the notice that its renderer died.
    QWidget *widget() override;
    QWebEngineView *engineView() const { return m_view; }
    // The notice shows (the renderer of the page died).
    bool showsCrashNotice() const;
    // The engine can start no renderer any more: every later request for a
    // page (再表示, an address, Home, Search) is reported by
    // pageWantedElsewhere() instead, for a new browser process to show.
    void setEngineLost();

    void navigate(const QString &address) override;
    void goBack() override;
    void goForward() override;
    void goHome() override;
    void goSearch() override;
    void stop() override;
    void refresh() override;

    bool isLoading() const override { return m_loading; }
    QString title() const override;
    QString address() const override;

Q_SIGNALS:
    // The renderer died: status as the engine reports it.
    void rendererDied(QWebEnginePage::RenderProcessTerminationStatus status);
    void pageWantedElsewhere(const QString &address);

private:
    void showContextMenu(const QPoint &position);
    void showPage();
    // Back or forward, where the history has a page that way.
    void stepThroughHistory(bool (QWebEngineHistory::*canStep)() const,
                            void (QWebEngineView::*step)());
    // Starts a load of url here, or reports it when the engine is lost.
    void load(const QUrl &url);
    void setLoading(bool loading);

    QPointer<QStackedWidget> m_stack;
    QWebEngineView *m_view;
    QWidget *m_notice;
    WebViewPages m_pages;
    bool m_loading = false;
    bool m_engineLost = false;
};

} // namespace bunsho
