// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddressBox.h"

#include <QKeyEvent>

namespace bunsho {

AddressBox::AddressBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No completion: what is typed is what is asked for.
    setCompleter(nullptr);
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_quiet)
            Q_EMIT navigationRequested();
    });
}

// The combo box has the focus and hands keys on to its line edit itself,
// so this is where the box's keys arrive.
void AddressBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter)
        Q_EMIT navigationRequested();
    m_quiet = enter;
    QComboBox::keyPressEvent(event);
    m_quiet = false;
}

void AddressBox::focusOutEvent(QFocusEvent *event)
{
    m_quiet = true;
    QComboBox::focusOutEvent(event);
    m_quiet = false;
}

} // namespace bunsho
