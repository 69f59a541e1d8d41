// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shell that the sheets and the table of contents share: a top-level
// window of a fixed client size in twips, with its own background and
// face, a title bar without a close box, centred on its screen when it
// first shows. closeForGood() closes it without a word; a close from the
// window manager instead reports closeAsked(), once the close attempt is
// over, as a click on the window's own 終了 would be.

#include "layout/ControlRow.h"

#include <QWidget>

namespace bunsho {

class DrillWindow : public QWidget
{
    Q_OBJECT

public:
    DrillWindow(const QString &objectName, const QString &caption, Rgb background,
                const FontStyle &font, QWidget *parent = nullptr);

    // Closes the window for good: no closeAsked() this time. Input already
    // queued for it (the second click of a double click) reaches a disabled
    // window and does nothing.
    void closeForGood();

Q_SIGNALS:
    void closeAsked();

protected:
    // The client area, in twips at the window's logical DPI.
    void setClientSize(int widthTwips, int heightTwips);
    // Once, after the window has first shown and been centred.
    virtual void shownFirst() {}

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_closing = false;
    bool m_shown = false;
};

} // namespace bunsho
