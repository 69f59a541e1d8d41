// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PupilBox.h"

#include "drill/BoxText.h"
#include "kit/CoreText.h"

#include <QAction>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace bunsho {

namespace {

QString pastedText(const QString &text)
{
    return qtText(bunsho::pastedText(coreText(text)));
}

} // namespace

PupilBox::PupilBox(QWidget *parent)
    : QLineEdit(parent)
{
    // The boxes' one maximum, on every front-end.
    setMaxLength(BoxMaxLength);
    connect(this, &QLineEdit::textChanged, this, &PupilBox::edited);
    connect(this, &QLineEdit::cursorPositionChanged, this, &PupilBox::edited);
    connect(this, &QLineEdit::selectionChanged, this, &PupilBox::edited);
}

EditState PupilBox::editState() const
{
    EditState state;
    state.text = text().toStdU16String();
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
    // A text longer than the box holds is cut, as setText() would cut it,
    // but never inside a surrogate pair.
    const QString text = qtText(fittedEditState(state, maxLength()).text);
    if (this->text() != text)
        setText(text);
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

QString PupilBox::fitting(const QString &inserted, qsizetype replaced) const
{
    EditState state;
    state.text = coreText(text());
    state.selectionLength = int(qMin<qsizetype>(replaced, state.text.size()));
    return qtText(fittingText(state, coreText(inserted), maxLength()));
}

QString PupilBox::fromKeyboard(const QString &typed) const
{
    if (!m_keyboard)
        return typed;
    return qtText(m_keyboard->written(coreText(typed)));
}

void PupilBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString typed = event->text();
    const QString written = fitting(fromKeyboard(typed), selectedText().size());
    if (written == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), written,
                       event->isAutoRepeat(), quint16(event->count()));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void PupilBox::inputMethodEvent(QInputMethodEvent *event)
{
    // An input method's text is cleaned as a paste is: no line breaks, no
    // control characters.
    const QString committed = event->commitString();
    const QString written = fitting(fromKeyboard(pastedText(committed)),
                                    selectedText().size() + qMax(event->replacementLength(), 0));
    if (written == committed) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(written, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void PupilBox::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString written = fitting(
        fromKeyboard(pastedText(QGuiApplication::clipboard()->text(mode))), selectedText().size());
    if (!written.isEmpty() || hasSelectedText())
        insert(written);
}

void PupilBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
        && !isReadOnly()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PupilBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // Its 貼り付け pastes as Ctrl+V does here. Qt 6.4 connects it by name,
    // later versions may by function.
    for (QAction *action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
            || disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
            connect(action, &QAction::triggered, this,
                    [this] { pasteFrom(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PupilBox::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Text dragged within the box leaves its old place.
    QMimeData written;
    written.setText(fitting(fromKeyboard(pastedText(event->mimeData()->text())),
                            event->source() == this ? selectedText().size() : 0));
    QDropEvent replaced(event->position(), event->possibleActions(), &written, event->buttons(),
                        event->modifiers(), event->type());
    replaced.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&replaced);
    event->setDropAction(replaced.dropAction());
    event->setAccepted(replaced.isAccepted());
}

} // namespace bunsho
