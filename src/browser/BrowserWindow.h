// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// frmBrowser: a small browser window. A toolbar of six buttons, an
// address box that keeps the addresses visited (the latest on top, each
// once), and a web view. The caption follows the page's title, and reads
// "作業中..." while the busy poll finds the view loading.

#include "AddressBox.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;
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
    AddressBox *addressBox() const { return m_address; }
    QTimer *busyPoll() const { return m_timer; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void load();
    void resizeControls();
    void addressClicked();
    void navigationComplete();
    void timerTick();
    // A toolbar button's request. With followLoad the caption follows the
    // load it starts; without it (Stop) it shows the page's title at once.
    void askView(void (WebView::*operation)(), bool followLoad);

    WebView *m_view;
    QToolBar *m_toolBar;
    QWidget *m_strip;
    QLabel *m_label;
    AddressBox *m_address;
    QTimer *m_timer;
    QString m_startingAddress;
    bool m_updatingAddressList = false;
    bool m_loaded = false;
};

} // namespace bunsho
