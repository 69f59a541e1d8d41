// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The homepage browser lives in a module of its own, loaded on the first
// press of "ホームページへようこそ", so that a drill that never opens it
// never loads a web engine. This is the module's whole interface.

#include <QObject>
#include <QString>
#include <QtPlugin>

class QWidget;

namespace bunsho {

class BrowserModule
{
public:
    virtual ~BrowserModule() = default;

    // Opens a new browser window on startingAddress, modeless, and returns
    // it; the window deletes itself when it is closed.
    virtual QWidget *openBrowser(const QString &startingAddress) = 0;

    // Closes and deletes every browser window at once, then the web
    // engine's profile. Safe to call more than once.
    virtual void closeAll() = 0;
};

} // namespace bunsho

#define BunshoBrowserModule_iid "jp.bunsho-mondai.BrowserModule/1.0"
Q_DECLARE_INTERFACE(bunsho::BrowserModule, BunshoBrowserModule_iid)
