// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The moves between the table of contents and the sets' sheets:
//
//   start → Form1 → (終了) → Form20 → (a set) → its sheet → (終了) → Form20 …
//   Form20 → (終了) → ended()
//
// Each move closes the open window and opens the next one in the same
// handler, so exactly one of them is open at a time. A closed window is
// deleted with all its state; a window opened again is built afresh.

#include "drill/Tally.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace bunsho {

class BrowserOpener;
class RandomSource;

class Navigator : public QObject
{
    Q_OBJECT

public:
    Navigator(RandomSource &random, BrowserOpener &browser, QObject *parent = nullptr);
    ~Navigator() override;

    void start();

    // The one open window: a sheet (Form1, Form2, …) or Form20; none once
    // the program has ended.
    QWidget *currentWindow() const { return m_current; }

    // Deletes the open window, and any closed one not yet deleted, at once;
    // for the end of the program.
    void shutdown();

Q_SIGNALS:
    // "終了" on the table of contents: every window is gone already.
    void ended();

private:
    void openSheet(int setNumber);
    void openContents();
    void end();
    void show(QWidget *window);
    bool isCurrent(const QObject *window) const;
    void closeCurrent();

    RandomSource &m_random;
    BrowserOpener &m_browser;
    // The problems graded since the program started, kept nowhere else.
    Tally m_tally;
    QPointer<QWidget> m_current;
    QList<QPointer<QWidget>> m_closed; // closed, their deletion pending
};

} // namespace bunsho
