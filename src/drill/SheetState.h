// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state of one problem sheet and its pose-grade-show cycle.
//
//   load()/pose()  reseed, draw ProblemType into Label6, fill the four value
//                  slots (the common first draw), run the bank's step, empty
//                  the pupil's boxes Text1 and Text2
//   pose(type)     the same Pose with ProblemType given, not drawn (a
//                  worksheet takes the kinds in turn)
//   grade()        marks Text1 against the model expression (Text8) and Text2
//                  against the model answer (Text9), "○" or "×" each, and
//                  counts the problem's first Grade into the drill's tally,
//                  and after a "×" gives a hint (drill/Hint.h) of what is
//                  wrong
//   showModel()/hideModel()  while "答え合わせ" is held: by a mouse button,
//                  by Space, or from an assistive press until the pupil
//                  moves on
//   keypad         pressKey()/clearKey() edit the box named by the
//                  FocusTracker (Label1), which follows boxFocused()
//
// A front-end (a window, a web page) owns one SheetState, forwards its
// controls' events here and, when its listener hears changed(), shows the
// state's view (layout/SheetView.h). The state is held per control, as text
// wherever it is a number.

#include "BoxText.h"
#include "Hint.h"
#include "ProblemBank.h"
#include "Tally.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace bunsho {

class RandomSource;

// The captions the window gives Label6 and Label1: the problem type as its
// text ("0" to "10") and the tracked box's name; before there is either,
// the labels keep their own names as they were laid out.
std::u16string problemTypeCaption(std::optional<int> problemType);
std::u16string_view focusTrackerCaption(std::optional<InputBox> box);

class SheetState
{
public:
    // What the state tells its front-end.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Anything shown may have changed, the focus request among it.
        virtual void changed() = 0;
    };

    SheetState(const ProblemBank &bank, RandomSource &random);
    SheetState(const SheetState &) = delete;
    SheetState &operator=(const SheetState &) = delete;

    // The one listener, or none; it must outlive the state or be unset.
    void setListener(Listener *listener) { m_listener = listener; }

    const ProblemBank &bank() const { return m_bank; }

    // The drill's tally, which the sheet's Grades count into as those of
    // setNumber; none (as at first): the sheet counts nothing. The tally
    // must outlive the state or be unset.
    void setTally(Tally *tally, int setNumber);
    // The set's tally as it stands; none without a tally.
    std::optional<SetTally> tally() const;
    // A word of praise after the Grade that made a whole ten of the set's
    // graded problems, until the next Pose; else empty.
    const std::u16string &praise() const { return m_praise; }

    // The operations of the cycle.
    void load();
    void pose();
    // A Pose of the given ProblemType (0 to 10; 0 and 10 pose the same
    // problem): everything pose() does but the draw of the type.
    void pose(int problemType);
    void grade();
    void showModel();
    void hideModel();

    // The FocusTracker: Text1, Text2 or Text3 has taken the focus (its
    // focusInEvent).
    void boxFocused(InputBox box);
    // The box the FocusTracker names; none until a box has had the focus.
    std::optional<InputBox> focusTracker() const { return m_focusTracker; }

    // The sheet moving the focus (after a Pose, after a key): the box it
    // last asked the focus for, and how many times it has asked, so that a
    // front-end moves the focus once for each request.
    std::optional<InputBox> focusRequest() const { return m_focusRequest; }
    int focusRequests() const { return m_focusRequests; }

    // The keypad: insert a key's text at the caret of the recorded box,
    // replacing its selection, within the box's maximum length
    // (drill/BoxText.h), or ("クリア") empty it; either then asks for the
    // focus to go back to that box. With no recorded box, nothing.
    void pressKey(std::u16string_view text);
    void clearKey();

    // The pupil's boxes. The window reports every edit made in the widget;
    // a text longer than a box holds is cut to BoxMaxLength, never inside a
    // surrogate pair.
    const EditState &input(InputBox box) const { return m_inputs[index(box)]; }
    void setInput(InputBox box, const EditState &state);
    const std::u16string &inputText(InputBox box) const { return input(box).text; }
    void setInputText(InputBox box, std::u16string_view text);

    // ProblemType, 0 to 10; none before the load.
    std::optional<int> problemType() const { return m_problemType; }

    // Value slots and work fields; a slot's caption label shares the
    // visibility of its box. Work fields are always hidden.
    const std::u16string &boxText(Box box) const { return m_problem.boxes[index(box)]; }
    bool slotVisible(Box slot) const { return isSlot(slot) && m_problem.slotVisible[index(slot)]; }
    bool hasWorkFields() const;

    bool promptVisible(Prompt prompt) const { return m_problem.promptVisible[index(prompt)]; }

    // Text8, Text9 and, sharing their visibility, Label21 "解答".
    const std::u16string &modelExpression() const { return m_problem.modelExpression; }
    const std::u16string &modelAnswer() const { return m_problem.modelAnswer; }
    bool modelVisible() const { return m_modelVisible; }

    // Label19 and Label20.
    std::u16string_view expressionMark() const { return m_expressionMark; }
    std::u16string_view answerMark() const { return m_answerMark; }
    bool marksVisible() const { return m_marksVisible; }

    // The hint of the last Grade, Hint::None after ○○; it goes at the next
    // Pose, key or change of a box's text (not at a caret moved).
    Hint hint() const { return m_hint; }
    std::u16string_view hintText() const { return bunsho::hintText(m_hint); }

    // Command31 "答え合わせ".
    bool showModelEnabled() const { return m_showModelEnabled; }

    // How many problems the sheet has drawn (one per load and Pose): a
    // window rewrites every box the problem fills when this changes.
    int problemsDrawn() const { return m_problemsDrawn; }

private:
    void drawProblem(Occasion occasion, std::optional<int> problemType = std::nullopt);
    void commonFirstDraw();
    void hideProblem();
    void setBoxText(Box box, std::u16string text) { m_problem.boxes[index(box)] = std::move(text); }
    void notifyChanged();
    bool clearHint();
    void moveFocus(InputBox box);
    EditState *recordedBox();

    const ProblemBank &m_bank;
    RandomSource &m_random;

    std::optional<int> m_problemType;
    ProblemContent m_problem;
    bool m_modelVisible = true;
    std::u16string_view m_expressionMark;
    std::u16string_view m_answerMark;
    bool m_marksVisible = true;
    Hint m_hint = Hint::None;
    bool m_showModelEnabled = true;
    std::array<EditState, InputBoxCount> m_inputs;
    std::optional<InputBox> m_focusTracker;
    std::optional<InputBox> m_focusRequest;
    int m_focusRequests = 0;
    int m_problemsDrawn = 0;
    Tally *m_tally = nullptr;
    int m_tallySet = 0;
    int m_countedProblem = 0; // the problem the last counted Grade graded
    std::u16string m_praise;
    Listener *m_listener = nullptr;
};

} // namespace bunsho
