// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// cboAddress: an editable combo box whose list the browser window keeps
// itself. It asks for a navigation (the box's Click) when the user chooses
// an entry of its list, and when Enter is pressed in it; Enter then goes on
// to the box as every key does. Nothing else asks: leaving the box, or an
// edit that happens to equal an entry of the list, is no choice.

#include <QComboBox>

namespace bunsho {

class AddressBox : public QComboBox
{
    Q_OBJECT

public:
    explicit AddressBox(QWidget *parent = nullptr);

Q_SIGNALS:
    void navigationRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // While QComboBox handles a key or the loss of the focus it may take
    // the edited text for a choice of the entry equal to it; such reports
    // are not the user's.
    bool m_quiet = false;
};

} // namespace bunsho
