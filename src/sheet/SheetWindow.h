// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A problem sheet window (Form1, Form2, …). It builds its widgets from
// its set's layout table, binds them by the roles of their rows, forwards
// their events to its SheetState and applies the state's view
// (layout/SheetView.h) to them, role by role. It
// loads (poses the first problem) as it is built. "終了" and the window
// manager's close both report closeRequested(); whoever opened the sheet
// decides what follows.

#include "drill/KeyboardText.h"
#include "drill/SheetState.h"
#include "kit/DrillWindow.h"
#include "layout/SheetLayout.h"
#include "layout/SheetView.h"

#include <array>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bunsho {

class PupilBox;
class RandomSource;
class Tally;
struct ProblemSet;

class SheetWindow : public DrillWindow, private SheetState::Listener
{
    Q_OBJECT

public:
    // tally: the drill's, which the sheet's Grades count into and its line
    // shows; none: the sheet counts nothing and shows no tally.
    SheetWindow(const ProblemSet &set, RandomSource &random, Tally *tally = nullptr,
                QWidget *parent = nullptr);
    ~SheetWindow() override;

    // The window's testing surface: the state it mirrors, for tests and
    // tools that look behind the widgets or set the sheet up as a picture.
    SheetState &state() { return m_state; }
    const SheetState &state() const { return m_state; }

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void shownFirst() override;

private:
    void changed() override;

    void build();
    QWidget *buildControl(const SheetControl &control);
    void buildKeypad(QWidget *frame);
    void applyGeometry();
    void syncInput(InputBox box);
    void endModelHold();
    // Whether the text was written.
    static bool showText(QWidget *widget, const std::u16string &text);

    template<typename Widget>
    Widget *bound(SheetRole role) const;

    const SheetLayout &m_layout;
    SheetState m_state;
    SheetMirror m_mirror;
    // How the pupil's boxes write what the keyboard gives them: as this
    // set's keypad writes the same signs.
    KeyboardText m_keyboard;

    // Every control of the table by its role (the work fields only where
    // the sheet has them).
    std::array<QWidget *, SheetRoleCount> m_byRole{};
    std::array<PupilBox *, InputBoxCount> m_inputs{};

    // Every control and every key with its row, for placing them at the
    // screen's logical DPI.
    std::vector<std::pair<QWidget *, const ControlRow *>> m_controls;
    std::vector<std::pair<QPushButton *, ControlRow>> m_keys;

    // While a view is applied, the widgets' own edits are not reported back.
    bool m_mirroring = false;

    // What holds "答え合わせ" down while the model shows: a mouse button or
    // Space on it until released, or an assistive technology's press (a
    // press with neither, as QAccessibleButton's animateClick() makes it)
    // until the focus moves or another control is used.
    enum class ModelHold { None, Pointer, Space, Assistive };
    ModelHold m_modelHold = ModelHold::None;
};

} // namespace bunsho
