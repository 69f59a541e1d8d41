// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A problem sheet window (Form1, Form2, Form3). It builds its widgets from
// the layout and keypad tables, forwards their events to its SheetState and
// mirrors the state back into them. It loads (poses the first problem) as
// it is built. "終了" and the window manager's close both report
// closeRequested(); whoever opened the sheet decides what follows.

#include "drill/SheetState.h"
#include "kit/DrillWindow.h"

#include <QHash>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bunsho {

class PupilBox;
class ProblemBank;
class RandomSource;

class SheetWindow : public DrillWindow
{
    Q_OBJECT

public:
    SheetWindow(const ProblemBank &bank, RandomSource &random, QWidget *parent = nullptr);
    ~SheetWindow() override;

    SheetState &state() { return m_state; }
    const SheetState &state() const { return m_state; }

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void shownFirst() override;

private:
    void build();
    void buildKeypad(QWidget *frame);
    void applyGeometry();
    void mirror();
    void syncInput(InputBox box);
    QWidget *control(const QString &name) const { return m_controls.value(name); }

    SheetState m_state;
    const int m_set;
    QHash<QString, QWidget *> m_controls;
    std::array<PupilBox *, InputBoxCount> m_inputs{};
    int m_mirroredProblem = -1; // the problem the boxes were last written for
    bool m_mirroring = false;
};

} // namespace bunsho
