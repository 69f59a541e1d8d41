// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/KeyboardText.h"
#include "drill/SheetState.h"

#include <QClipboard>
#include <QLineEdit>

namespace bunsho {

// An input box that the keypad writes into. It reports when it gains the
// focus (the FocusTracker follows it), and it keeps its caret and selection
// while a key has the focus, so that a key's text replaces the selection.
// What a keyboard gives it (keys typed one by one, an input method's
// commits, pastes and drops) is written as the set's keypad writes the
// same signs ("=" as "＝", "１" as "1", "*" as "×", "㎝" as "ｃｍ"; see
// drill/KeyboardText.h), then cut to the box's maximum length, never inside
// a surrogate pair. Pasted and dropped text comes without line breaks and
// control characters. The keypad's own keys write their texts as they are.
class PupilBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit PupilBox(QWidget *parent = nullptr);

    EditState editState() const;
    void setEditState(const EditState &state);

    // How the keyboard's texts are written; none (as at first): exactly as
    // typed. The window that owns keyboard keeps it while the box lives.
    void setKeyboardText(const KeyboardText *keyboard) { m_keyboard = keyboard; }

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
    // What of inserted the box takes in place of replaced code units (its
    // selection, an input method's replacement), by the boxes' one rule.
    QString fitting(const QString &inserted, qsizetype replaced) const;
    // A text from the keyboard as the box writes it, before any cut.
    QString fromKeyboard(const QString &typed) const;
    void pasteFrom(QClipboard::Mode mode);

    const KeyboardText *m_keyboard = nullptr;
};

} // namespace bunsho
