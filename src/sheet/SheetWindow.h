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

#include <array>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bunsho {

class PupilBox;
class ProblemBank;
class RandomSource;
struct ControlRow;
struct KeyDefinition;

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
    QWidget *buildControl(const ControlRow &row);
    void buildKeypad(QWidget *frame);
    void applyGeometry();
    void mirror();
    void syncInput(InputBox box);

    SheetState m_state;
    const int m_set;

    // The widgets the state is mirrored into, by what they show.
    std::array<QLabel *, PromptCount> m_prompts{};
    std::array<QLineEdit *, BoxCount> m_boxes{}; // the work fields on sets 2 and 3 only
    std::array<QLabel *, SlotCount> m_slotCaptions{};
    std::array<PupilBox *, InputBoxCount> m_inputs{};
    QLabel *m_problemTypeLabel = nullptr;  // Label6
    QLabel *m_focusTrackerLabel = nullptr; // Label1
    QLineEdit *m_modelExpression = nullptr;
    QLineEdit *m_modelAnswer = nullptr;
    QLabel *m_modelCaption = nullptr; // "解答"
    QLabel *m_expressionMark = nullptr;
    QLabel *m_answerMark = nullptr;
    QPushButton *m_showModelButton = nullptr; // "答え合わせ"

    // Every control with its layout row and every key with its own, for
    // placing them at the screen's logical DPI.
    std::vector<std::pair<QWidget *, const ControlRow *>> m_controls;
    std::vector<std::pair<QPushButton *, const KeyDefinition *>> m_keys;

    int m_mirroredProblem = -1; // the problem the boxes were last written for
    bool m_mirroring = false;
};

} // namespace bunsho
