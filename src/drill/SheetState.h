// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state of one problem sheet and its pose-grade-show cycle.
//
//   load()/pose()  reseed, draw ProblemType into Label6, fill the four value
//                  slots (the common first draw), run the bank's step, empty
//                  the pupil's boxes Text1 and Text2
//   grade()        marks Text1 against the model expression (Text8) and Text2
//                  against the model answer (Text9), "○" or "×" each
//   showModel()/hideModel()  while a mouse button is held on "答え合わせ"
//   keypad         pressKey()/clearKey() edit the box named by the
//                  FocusTracker (Label1), which follows boxFocused()
//
// The window owns one SheetState, forwards its widgets' events here and
// mirrors the state back after changed(). Widget names are the sheet's own:
// the state is held per widget, as text wherever it is a number.

#include "ProblemBank.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace bunsho {

class RandomSource;

// The text, caret and selection of one input box. A selection is
// [selectionStart, selectionStart + selectionLength); none when the length is 0.
struct EditState
{
    QString text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0;

    friend bool operator==(const EditState &, const EditState &) = default;
};

// The captions the window gives Label6 and Label1: the problem type as its
// text ("0" to "10") and the tracked box's name; before there is either,
// the labels keep their own names as they were laid out.
QString problemTypeCaption(std::optional<int> problemType);
QString focusTrackerCaption(std::optional<InputBox> box);

class SheetState : public QObject
{
    Q_OBJECT

public:
    enum class Phase { Posed, Graded, ModelShown };
    Q_ENUM(Phase)

    SheetState(const ProblemBank &bank, RandomSource &random, QObject *parent = nullptr);

    const ProblemBank &bank() const { return m_bank; }

    // The operations of the cycle.
    void load();
    void pose();
    void grade();
    void showModel();
    void hideModel();

    // The FocusTracker: Text1, Text2 or Text3 has taken the focus (its
    // focusInEvent).
    void boxFocused(InputBox box);
    // The box the FocusTracker names; none until a box has had the focus.
    std::optional<InputBox> focusTracker() const { return m_focusTracker; }

    // The keypad: insert a key's text at the caret of the recorded box,
    // replacing its selection, or ("クリア") empty it; either then asks for
    // the focus to go back to that box. With no recorded box, nothing.
    void pressKey(const QString &text);
    void clearKey();

    // The pupil's boxes. The window reports every edit made in the widget.
    const EditState &input(InputBox box) const { return m_inputs[index(box)]; }
    void setInput(InputBox box, const EditState &state);
    QString inputText(InputBox box) const { return input(box).text; }
    void setInputText(InputBox box, const QString &text);

    Phase phase() const;

    // ProblemType, 0 to 10; none before the load.
    std::optional<int> problemType() const { return m_problemType; }

    // Value slots and work fields; a slot's caption label shares the
    // visibility of its box. Work fields are always hidden.
    QString boxText(Box box) const { return m_problem.boxes[index(box)]; }
    bool slotVisible(Box slot) const { return isSlot(slot) && m_problem.slotVisible[index(slot)]; }
    bool hasWorkFields() const;

    bool promptVisible(Prompt prompt) const { return m_problem.promptVisible[index(prompt)]; }

    // Text8, Text9 and, sharing their visibility, Label21 "解答".
    QString modelExpression() const { return m_problem.modelExpression; }
    QString modelAnswer() const { return m_problem.modelAnswer; }
    bool modelVisible() const { return m_modelVisible; }

    // Label19 and Label20.
    QString expressionMark() const { return m_expressionMark; }
    QString answerMark() const { return m_answerMark; }
    bool marksVisible() const { return m_marksVisible; }

    // Command31 "答え合わせ".
    bool showModelEnabled() const { return m_showModelEnabled; }

    // How many problems the sheet has drawn (one per load and Pose): a
    // window rewrites every box the problem fills when this changes.
    int problemsDrawn() const { return m_problemsDrawn; }

Q_SIGNALS:
    void changed();
    // The sheet moves the focus to this box (after a Pose, after a key).
    void focusRequested(bunsho::InputBox box);

private:
    void drawProblem(Occasion occasion);
    void commonFirstDraw();
    void hideProblem();
    void setBoxText(Box box, const QString &text) { m_problem.boxes[index(box)] = text; }
    void moveFocus(InputBox box);
    EditState *recordedBox();

    const ProblemBank &m_bank;
    RandomSource &m_random;

    std::optional<int> m_problemType;
    ProblemContent m_problem;
    bool m_modelVisible = true;
    QString m_expressionMark;
    QString m_answerMark;
    bool m_marksVisible = true;
    bool m_showModelEnabled = true;
    std::array<EditState, InputBoxCount> m_inputs;
    std::optional<InputBox> m_focusTracker;
    int m_problemsDrawn = 0;
};

} // namespace bunsho
