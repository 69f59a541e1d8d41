// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// frmBrowser: a small browser window. A toolbar of six buttons, an address
// box that keeps the addresses visited (the latest on top, each once), and a
// web view. The caption is the page's title; while a load that the window
// asked for runs (its own load, the address box's, a toolbar button's) it
// reads "作業中...", and Stop shows the title again at once. A load the page
// starts itself leaves the caption on the page's titles.

#include "AddressBox.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolBar;

namespace bunsho {

class WebView;

class BrowserWindow : public QWidget
{
    Q_OBJECT

public:
    // The window takes ownership of view.
    explicit BrowserWindow(WebView *view, QWidget *parent = nullptr);
    ~BrowserWindow() override;

    // Set by the opener before the window shows; the load reads it once.
    QString startingAddress() const { return m_startingAddress; }
    void setStartingAddress(const QString &address) { m_startingAddress = address; }

    WebView *view() const { return m_view; }

    // The window's testing surface: the address box, for tests that read
    // its list.
    AddressBox *addressBox() const { return m_address; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void load();
    void resizeControls();
    void navigateFromAddressBox();
    // The window's own requests. With followLoad the caption follows the
    // load that starts; without it (Stop) it shows the page's title.
    void navigate(const QString &address);
    void askView(void (WebView::*operation)(), bool followLoad);
    void showCaption();
    // The view's page has a new address: to the top of the address list.
    void showNewAddress();

    WebView *m_view;
    QToolBar *m_toolBar;
    QWidget *m_strip;
    QLabel *m_label;
    AddressBox *m_address;
    QString m_startingAddress;
    // From a request of the window's own to the end of the load it starts;
    // Stop ends it at once, and so does a request that the page met by
    // moving within itself. A request that starts nothing at all (Back with
    // nowhere to go) leaves it set until the next load ends.
    bool m_followingLoad = false;
    bool m_updatingAddressList = false;
    bool m_loaded = false;
};

} // namespace bunsho
