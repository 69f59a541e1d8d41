// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetState.h"

#include "BoxText.h"
#include "foundations/InternalError.h"
#include "foundations/Numbers.h"
#include "foundations/RandomSource.h"

#include <algorithm>
#include <string>

namespace bunsho {

namespace {

constexpr std::u16string_view Right = u"○"; // U+25CB
constexpr std::u16string_view Wrong = u"×"; // U+00D7, the keypad's multiplication sign

// The text of a whole number followed by zeros: 37 and 2 give "3700", 0 and
// 2 give "000".
std::u16string withZeros(int value, int zeros)
{
    if (value == 0)
        return std::u16string(zeros + 1, u'0');
    int scale = 1;
    for (int k = 0; k < zeros; ++k)
        scale *= 10;
    return wholeText(value * scale);
}

} // namespace

std::u16string problemTypeCaption(std::optional<int> problemType)
{
    return problemType ? wholeText(*problemType) : u"Label6";
}

std::u16string_view focusTrackerCaption(std::optional<InputBox> box)
{
    // The names of the boxes, as the tracker records them.
    static constexpr std::u16string_view names[InputBoxCount] = {u"Text1", u"Text2", u"Text3"};
    return box ? names[index(*box)] : u"Label1";
}

SheetState::SheetState(const ProblemBank &bank, RandomSource &random)
    : m_bank(bank)
    , m_random(random)
    , m_problem{{u"Text4", u"Text5", u"Text6", u"Text7", u"Text10", u"Text11"},
                {},
                {},
                u"Text8",
                u"Text9"}
    , m_expressionMark(Right)
    , m_answerMark(Right)
{
    // Before the load everything stands as laid out: visible and enabled.
    m_problem.slotVisible.fill(true);
    m_problem.promptVisible.fill(true);
}

bool SheetState::hasWorkFields() const
{
    return m_bank.hasWorkFields();
}

void SheetState::hideProblem()
{
    m_problem.promptVisible.fill(false);
    m_problem.slotVisible.fill(false);
    m_marksVisible = false;
}

void SheetState::commonFirstDraw()
{
    // Four draws a pass, in the order (ア), (イ), (ウ), (エ); the pass is
    // repeated while any slot reads as zero. A slot's text ("000", "3700",
    // "5") reads as zero exactly when its draw is zero, so the draws are
    // what the condition looks at.
    bool anyZero = false;
    do {
        const int draws[] = {randomWhole(m_random, 100), randomWhole(m_random, 10),
                             randomWhole(m_random, 100), randomWhole(m_random, 100)};
        setBoxText(Box::A, withZeros(draws[0], 2));
        setBoxText(Box::I, withZeros(draws[1], 1));
        setBoxText(Box::U, wholeText(draws[2]));
        setBoxText(Box::E, wholeText(draws[3]));
        anyZero = std::ranges::find(draws, 0) != std::end(draws);
    } while (anyZero);
}

void SheetState::setTally(Tally *tally, int setNumber)
{
    m_tally = tally;
    m_tallySet = setNumber;
}

std::optional<SetTally> SheetState::tally() const
{
    if (!m_tally)
        return std::nullopt;
    return m_tally->of(m_tallySet);
}

void SheetState::drawProblem(Occasion occasion, std::optional<int> problemType)
{
    clearHint();
    m_random.reseed();
    m_problemType = problemType ? *problemType : randomWhole(m_random, 10);
    commonFirstDraw();
    BankPage page(*m_problemType, m_problem, m_random);
    m_bank.step(page, occasion);
    setInputText(InputBox::Expression, {});
    setInputText(InputBox::Answer, {});
    m_praise.clear();
    ++m_problemsDrawn;
}

void SheetState::load()
{
    hideProblem();
    m_modelVisible = false;
    m_showModelEnabled = false;
    drawProblem(Occasion::Load);
    notifyChanged();
}

void SheetState::pose()
{
    // The model is already hidden: HideModel follows every ShowModel.
    hideProblem();
    drawProblem(Occasion::Pose);
    moveFocus(InputBox::Expression);
    m_showModelEnabled = false;
    notifyChanged();
}

void SheetState::pose(int problemType)
{
    if (problemType < 0 || problemType > 10)
        throw InternalError("problem type out of range: " + std::to_string(problemType));
    hideProblem();
    drawProblem(Occasion::Pose, problemType);
    moveFocus(InputBox::Expression);
    m_showModelEnabled = false;
    notifyChanged();
}

void SheetState::grade()
{
    m_expressionMark =
        textEquals(inputText(InputBox::Expression), m_problem.modelExpression) ? Right : Wrong;
    m_answerMark = textEquals(inputText(InputBox::Answer), m_problem.modelAnswer) ? Right : Wrong;
    m_hint = gradeHint(m_expressionMark == Right, inputText(InputBox::Expression),
                       m_problem.modelExpression, m_answerMark == Right,
                       inputText(InputBox::Answer), m_problem.modelAnswer);
    m_marksVisible = true;
    m_showModelEnabled = true;
    // A problem counts once, at its first Grade; none before the first load.
    if (m_tally && m_problemsDrawn > 0 && m_countedProblem != m_problemsDrawn) {
        m_countedProblem = m_problemsDrawn;
        m_tally->count(m_tallySet, m_expressionMark == Right && m_answerMark == Right);
        m_praise = praiseText(m_tally->of(m_tallySet));
    }
    notifyChanged();
}

void SheetState::showModel()
{
    // A disabled button receives no mouse press.
    if (!m_showModelEnabled)
        return;
    m_modelVisible = true;
    notifyChanged();
}

void SheetState::hideModel()
{
    if (!m_showModelEnabled)
        return;
    m_modelVisible = false;
    notifyChanged();
}

void SheetState::boxFocused(InputBox box)
{
    if (m_focusTracker == box)
        return;
    m_focusTracker = box;
    notifyChanged();
}

void SheetState::moveFocus(InputBox box)
{
    // Moving the focus gives the box a focusInEvent, which records its name.
    boxFocused(box);
    m_focusRequest = box;
    ++m_focusRequests;
}

EditState *SheetState::recordedBox()
{
    return m_focusTracker ? &m_inputs[index(*m_focusTracker)] : nullptr;
}

void SheetState::pressKey(std::u16string_view text)
{
    EditState *edit = recordedBox();
    if (!edit)
        return;
    const InputBox box = InputBox(edit - m_inputs.data());
    *edit = insertedInto(*edit, text, BoxMaxLength);
    clearHint();
    moveFocus(box);
    notifyChanged();
}

void SheetState::clearKey()
{
    EditState *edit = recordedBox();
    if (!edit)
        return;
    const InputBox box = InputBox(edit - m_inputs.data());
    *edit = EditState{};
    clearHint();
    moveFocus(box);
    notifyChanged();
}

void SheetState::setInput(InputBox box, const EditState &state)
{
    EditState &edit = m_inputs[index(box)];
    const bool edited = edit.text != state.text;
    edit = fittedEditState(state, BoxMaxLength);
    // An edit tells the front-end nothing new but a hint gone; a caret or
    // a selection moved keeps it, as the pupil goes to mend the box.
    if (edited && clearHint())
        notifyChanged();
}

void SheetState::setInputText(InputBox box, std::u16string_view text)
{
    EditState state;
    state.text = text;
    state.cursor = int(text.size());
    state.selectionStart = state.cursor;
    EditState &edit = m_inputs[index(box)];
    const bool edited = edit.text != state.text;
    edit = fittedEditState(state, BoxMaxLength);
    if (edited && clearHint())
        notifyChanged();
}

// Whether there was a hint to clear.
bool SheetState::clearHint()
{
    if (m_hint == Hint::None)
        return false;
    m_hint = Hint::None;
    return true;
}

void SheetState::notifyChanged()
{
    if (m_listener)
        m_listener->changed();
}

} // namespace bunsho
