// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A web view that loads nothing: it records what the window asks of it and
// reports what the test tells it to, in the order the engine's view reports
// it, so the browser window's own rules can be tested without a web engine.

#include "browser/WebView.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;

namespace bunsho::test {

// The entries of an address list, top first.
QStringList entries(const QComboBox *box);

class FakeWebView final : public WebView
{
    Q_OBJECT

public:
    FakeWebView();
    ~FakeWebView() override;

    QWidget *widget() override { return m_widget; }
    void navigate(const QString &address) override;
    void goBack() override { calls << QStringLiteral("GoBack"); }
    void goForward() override { calls << QStringLiteral("GoForward"); }
    void goHome() override { calls << QStringLiteral("GoHome"); }
    void goSearch() override { calls << QStringLiteral("GoSearch"); }
    // Ends a running load at once, as the engine's view does.
    void stop() override;
    void refresh() override { calls << QStringLiteral("Refresh"); }
    bool isLoading() const override { return m_loading; }
    QString title() const override { return m_title; }
    QString address() const override { return m_address; }

    // What the engine would report. A load starts: asked for, or started
    // by the page itself.
    void startLoad();
    // The running load ends: done, failed or stopped.
    void endLoad();
    // The page shown takes another title.
    void setPageTitle(const QString &title);
    // The page moves to another address within itself: no load.
    void moveWithinPage(const QString &address);
    // The view shows a page: a load (started, unless one runs) commits on
    // pageAddress, the page's title arrives, and the load ends.
    void complete(const QString &pageAddress, const QString &pageTitle);

    QStringList calls;

private:
    QPointer<QWidget> m_widget;
    bool m_loading = false;
    QString m_title;
    QString m_address;
};

} // namespace bunsho::test
