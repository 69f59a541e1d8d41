// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A web view that loads nothing: it records what the window asks of it and
// reports what the test tells it to, so the browser window's own rules can
// be tested without a web engine.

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
    void stop() override { calls << QStringLiteral("Stop"); }
    void refresh() override { calls << QStringLiteral("Refresh"); }
    bool busy() const override { return isBusy; }
    QString locationName() const override { return name; }
    QString locationUrl() const override { return url; }

    // The view shows a page: it reports the navigation and the download.
    void complete(const QString &pageUrl, const QString &title);

    QStringList calls;
    bool isBusy = false;
    QString name;
    QString url;

private:
    QPointer<QWidget> m_widget;
};

} // namespace bunsho::test
