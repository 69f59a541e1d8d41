// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineWebView.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

QWidget *makeCrashNotice(QWidget *parent, QPushButton **reload)
{
    auto *notice = new QWidget(parent);
    notice->setObjectName(u"crashNotice"_s);
    auto *layout = new QVBoxLayout(notice);
    auto *text = new QLabel(u"このページを表示できなくなりました。\n"
                            u"「再表示」をおすと、もういちど表示します。"_s,
                            notice);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    *reload = new QPushButton(u"再表示"_s, notice);
    (*reload)->setObjectName(u"crashReload"_s);
    layout->addStretch();
    layout->addWidget(text);
    layout->addWidget(*reload, 0, Qt::AlignHCenter);
    layout->addStretch();
    return notice;
}

} // namespace

EngineWebView::EngineWebView(QWebEngineProfile *profile, const WebViewPages &pages, QObject *parent)
    : WebView(parent)
    , m_stack(new QStackedWidget)
    , m_view(new QWebEngineView(m_stack))
    , m_pages(pages)
{
    QPushButton *reload = nullptr;
    m_notice = makeCrashNotice(m_stack, &reload);
    m_stack->addWidget(m_view);
    m_stack->addWidget(m_notice);
    connect(reload, &QPushButton::clicked, this, &EngineWebView::refresh);

    auto *page = new QWebEnginePage(profile, m_view);
    m_view->setPage(page);
    // The engine reports a load's start a little after the request, and its
    // end, done, failed (an error page) or stopped, once. A move within the
    // page (an anchor, a script's history entry) changes the address and
    // starts no load; neither does a request of a load that is stopped
    // before the engine began it.
    connect(page, &QWebEnginePage::loadStarted, this, [this] { setLoading(true); });
    connect(page, &QWebEnginePage::loadFinished, this, [this] { setLoading(false); });
    connect(page, &QWebEnginePage::titleChanged, this, &WebView::titleChanged);
    connect(page, &QWebEnginePage::urlChanged, this,
            [this](const QUrl &url) { Q_EMIT addressChanged(url.toString()); });
    // A renderer that died leaves no load running and nothing to see but
    // the notice; the next navigation starts a new renderer.
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                setLoading(false);
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                m_stack->setCurrentWidget(m_notice);
                Q_EMIT rendererDied(status);
            });

    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &EngineWebView::showContextMenu);
}

EngineWebView::~EngineWebView()
{
    // The window deletes the view widget, and the page with it, before
    // this object; a view still here belongs to nobody else.
    delete m_stack.data();
}

QWidget *EngineWebView::widget()
{
    return m_stack;
}

bool EngineWebView::showsCrashNotice() const
{
    return m_stack && m_stack->currentWidget() == m_notice;
}

void EngineWebView::showPage()
{
    m_stack->setCurrentWidget(m_view);
}

void EngineWebView::setEngineLost()
{
    m_engineLost = true;
}

void EngineWebView::load(const QUrl &url)
{
    if (m_engineLost) {
        Q_EMIT pageWantedElsewhere(url.toString());
        return;
    }
    showPage();
    m_view->load(url);
}

void EngineWebView::showContextMenu(const QPoint &position)
{
    auto *menu = new QMenu(m_view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const QString &text, bool enabled, auto &&slot) {
        QAction *action = menu->addAction(text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    add(u"戻る"_s, m_view->history()->canGoBack(), &EngineWebView::goBack);
    add(u"進む"_s, m_view->history()->canGoForward(), &EngineWebView::goForward);
    add(u"再読み込み"_s, true, &EngineWebView::refresh);
    if (m_view->hasSelection()) {
        menu->addSeparator();
        add(u"コピー"_s, true, [this] { m_view->triggerPageAction(QWebEnginePage::Copy); });
    }
    menu->popup(m_view->mapToGlobal(position));
}

void EngineWebView::navigate(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address);
    // A javascript: address typed or pasted into the address box would run
    // in the page shown; browsers refuse it there, and so does this one.
    if (url.scheme().compare(u"javascript", Qt::CaseInsensitive) == 0)
        return;
    load(url);
}

void EngineWebView::goBack()
{
    stepThroughHistory(&QWebEngineHistory::canGoBack, &QWebEngineView::back);
}

void EngineWebView::goForward()
{
    stepThroughHistory(&QWebEngineHistory::canGoForward, &QWebEngineView::forward);
}

void EngineWebView::stepThroughHistory(bool (QWebEngineHistory::*canStep)() const,
                                       void (QWebEngineView::*step)())
{
    if (m_engineLost)
        return; // its history went with the engine
    if ((m_view->history()->*canStep)()) {
        showPage();
        (m_view->*step)();
    }
}

void EngineWebView::goHome()
{
    load(m_pages.home);
}

void EngineWebView::goSearch()
{
    load(m_pages.search);
}

void EngineWebView::stop()
{
    m_view->stop();
    // The engine reports the end of the stopped load a little later, if it
    // had started; the load ends here and now.
    setLoading(false);
}

void EngineWebView::refresh()
{
    if (m_engineLost) {
        Q_EMIT pageWantedElsewhere(address());
        return;
    }
    showPage();
    m_view->reload();
}

QString EngineWebView::title() const
{
    return m_view->title();
}

QString EngineWebView::address() const
{
    return m_view->url().toString();
}

void EngineWebView::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged(loading);
}

} // namespace bunsho
