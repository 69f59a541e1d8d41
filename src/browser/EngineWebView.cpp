// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineWebView.h"

#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace bunsho {

EngineWebView::EngineWebView(QWebEngineProfile *profile, const WebViewPages &pages, QObject *parent)
    : WebView(parent)
    , m_view(new QWebEngineView)
    , m_pages(pages)
{
    auto *page = new QWebEnginePage(profile, m_view);
    m_view->setPage(page);
    connect(page, &QWebEnginePage::loadStarted, this, [this] { m_busy = true; });
    connect(page, &QWebEnginePage::loadFinished, this, [this] {
        m_busy = false;
        Q_EMIT downloadComplete();
    });
    connect(page, &QWebEnginePage::urlChanged, this, &WebView::navigateComplete);
    // A renderer that died leaves no load running; the next navigation
    // starts a new one.
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] { m_busy = false; });
}

EngineWebView::~EngineWebView()
{
    // The window deletes the view widget, and the page with it, before
    // this object; a view still here belongs to nobody else.
    delete m_view.data();
}

QWidget *EngineWebView::widget()
{
    return m_view;
}

// The engine reports the start of a load a little later; the window's busy
// poll asks at once, so a load that is asked for counts as busy from then.
void EngineWebView::navigate(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address);
    // A javascript: address typed or pasted into the address box would run
    // in the page shown; browsers refuse it there, and so does this one.
    if (url.scheme().compare(u"javascript", Qt::CaseInsensitive) == 0)
        return;
    m_busy = true;
    m_view->load(url);
}

void EngineWebView::goBack()
{
    if (m_view->history()->canGoBack()) {
        m_busy = true;
        m_view->back();
    }
}

void EngineWebView::goForward()
{
    if (m_view->history()->canGoForward()) {
        m_busy = true;
        m_view->forward();
    }
}

void EngineWebView::goHome()
{
    m_busy = true;
    m_view->load(m_pages.home);
}

void EngineWebView::goSearch()
{
    m_busy = true;
    m_view->load(m_pages.search);
}

void EngineWebView::stop()
{
    m_view->stop();
    m_busy = false;
}

void EngineWebView::refresh()
{
    m_busy = true;
    m_view->reload();
}

QString EngineWebView::locationName() const
{
    return m_view->title();
}

QString EngineWebView::locationUrl() const
{
    return m_view->url().toString();
}

} // namespace bunsho
