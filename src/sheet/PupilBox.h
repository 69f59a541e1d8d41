// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/SheetState.h"

#include <QLineEdit>

namespace bunsho {

// An input box that the keypad writes into. It reports when it gains the
// focus (the FocusTracker follows it), and it keeps its caret and selection
// while a key has the focus, so that a key's text replaces the selection.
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
};

} // namespace bunsho
