// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PupilBox.h"

#include <QFocusEvent>

namespace bunsho {

PupilBox::PupilBox(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &PupilBox::edited);
    connect(this, &QLineEdit::cursorPositionChanged, this, &PupilBox::edited);
    connect(this, &QLineEdit::selectionChanged, this, &PupilBox::edited);
}

EditState PupilBox::editState() const
{
    EditState state;
    state.text = text();
    state.cursor = cursorPosition();
    if (hasSelectedText()) {
        state.selectionStart = selectionStart();
        state.selectionLength = int(selectedText().size());
    } else {
        state.selectionStart = state.cursor;
    }
    return state;
}

void PupilBox::setEditState(const EditState &state)
{
    if (text() != state.text)
        setText(state.text);
    if (state.selectionLength > 0) {
        // A selection made leftwards keeps its caret at the start.
        if (state.cursor == state.selectionStart)
            setSelection(state.selectionStart + state.selectionLength, -state.selectionLength);
        else
            setSelection(state.selectionStart, state.selectionLength);
    } else {
        deselect();
        setCursorPosition(state.cursor);
    }
}

void PupilBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT focused();
}

void PupilBox::focusOutEvent(QFocusEvent *event)
{
    // QLineEdit drops its selection when the focus goes elsewhere; the
    // keypad needs it, so put it back.
    const EditState kept = editState();
    QLineEdit::focusOutEvent(event);
    if (editState() != kept)
        setEditState(kept);
}

} // namespace bunsho
