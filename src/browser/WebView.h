// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace bunsho {

// The web view of a browser window: exactly the operations the window uses.
// The engine behind it, its own home and search pages and how it reports
// busy state, titles and addresses are its own business.
class WebView : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~WebView() override = default;

    virtual QWidget *widget() = 0;

    virtual void navigate(const QString &address) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void goHome() = 0;
    virtual void goSearch() = 0;
    virtual void stop() = 0;
    virtual void refresh() = 0;

    // True while a page is loading.
    virtual bool busy() const = 0;
    // The title of the page shown, for the caption.
    virtual QString locationName() const = 0;
    // The address of the page shown, for the address list.
    virtual QString locationUrl() const = 0;

Q_SIGNALS:
    void downloadComplete();
    void navigateComplete();
};

} // namespace bunsho
