// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form20 "目次": a button for each problem set opens it, "終了" ends the
// program and "ホームページへようこそ" opens a browser window on the home
// page. "プリント(P)…", its context menu and Ctrl+P ask for a worksheet to
// print. The window only reports what the pupil chose; the Navigator acts.

#include "kit/DrillWindow.h"

namespace bunsho {

struct ContentsLayout;
class Tally;

class TableOfContents : public DrillWindow
{
    Q_OBJECT

public:
    // The table of the listed sets, each with its line of tally (none: the
    // lines stand empty).
    explicit TableOfContents(const Tally *tally = nullptr, QWidget *parent = nullptr);

Q_SIGNALS:
    void setChosen(int setNumber);
    void endRequested();
    void homePageRequested();
    void printRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TableOfContents(const ContentsLayout &layout, const Tally *tally, QWidget *parent);

    QAction *m_print;
};

} // namespace bunsho
