// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace bunsho {

// The web view of a browser window: exactly the operations the window uses.
// The engine behind it, its own home and search pages and how it learns of
// loads, titles and addresses are its own business.
class WebView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString address READ address NOTIFY addressChanged)

public:
    using QObject::QObject;
    ~WebView() override = default;

    virtual QWidget *widget() = 0;

    virtual void navigate(const QString &address) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void goHome() = 0;
    virtual void goSearch() = 0;
    // Ends the load at once: isLoading() is false on return.
    virtual void stop() = 0;
    virtual void refresh() = 0;

    // True while a page loads, from the start of a load to its end, whether
    // it succeeds or fails. A request starts its load a little later, or
    // none at all: where there is nowhere to go back to, or the page only
    // moves within itself.
    virtual bool isLoading() const = 0;
    // The title of the page shown.
    virtual QString title() const = 0;
    // The address of the page shown, as text.
    virtual QString address() const = 0;

Q_SIGNALS:
    void loadingChanged(bool loading);
    void titleChanged(const QString &title);
    // A load committed to a new page, or the page moved to a new address
    // within itself.
    void addressChanged(const QString &address);
};

} // namespace bunsho
