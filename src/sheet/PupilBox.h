// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/SheetState.h"

#include <QClipboard>
#include <QLineEdit>

namespace bunsho {

// An input box that the keypad writes into. It reports when it gains the
// focus (the FocusTracker follows it), and it keeps its caret and selection
// while a key has the focus, so that a key's text replaces the selection.
// Pasted and dropped text comes without line breaks and control
// characters, and nothing is cut at the box's maximum length inside a
// surrogate pair; everything else reaches the box exactly as typed.
class PupilBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit PupilBox(QWidget *parent = nullptr);

    EditState editState() const;
    void setEditState(const EditState &state);

Q_SIGNALS:
    void focused();
    void edited();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // What is left of the maximum length once the selection is replaced.
    qsizetype room() const;
    void pasteFrom(QClipboard::Mode mode);
};

} // namespace bunsho
