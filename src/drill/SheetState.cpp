// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetState.h"

#include "foundations/Numbers.h"
#include "foundations/RandomSource.h"

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

const QString Right = u"○"_s; // U+25CB
const QString Wrong = u"×"_s; // U+00D7, the keypad's multiplication sign

// The text of a whole number followed by zeros: 37 and 2 give "3700", 0 and
// 2 give "000".
QString withZeros(int value, int zeros)
{
    if (value == 0)
        return QString(zeros + 1, u'0');
    int scale = 1;
    for (int k = 0; k < zeros; ++k)
        scale *= 10;
    return wholeText(value * scale);
}

} // namespace

QString problemTypeCaption(std::optional<int> problemType)
{
    return problemType ? wholeText(*problemType) : u"Label6"_s;
}

QString focusTrackerCaption(std::optional<InputBox> box)
{
    return box ? widgetName(*box) : u"Label1"_s;
}

SheetState::SheetState(const ProblemBank &bank, RandomSource &random, QObject *parent)
    : QObject(parent)
    , m_bank(bank)
    , m_random(random)
    , m_problem{{u"Text4"_s, u"Text5"_s, u"Text6"_s, u"Text7"_s, u"Text10"_s, u"Text11"_s},
                {},
                {},
                u"Text8"_s,
                u"Text9"_s}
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
    // repeated while any slot reads as zero.
    do {
        setBoxText(Box::A, withZeros(randomWhole(m_random, 100), 2));
        setBoxText(Box::I, withZeros(randomWhole(m_random, 10), 1));
        setBoxText(Box::U, wholeText(randomWhole(m_random, 100)));
        setBoxText(Box::E, wholeText(randomWhole(m_random, 100)));
    } while (strictValue(boxText(Box::A)) == 0 || strictValue(boxText(Box::I)) == 0
             || strictValue(boxText(Box::U)) == 0 || strictValue(boxText(Box::E)) == 0);
}

void SheetState::drawProblem(Occasion occasion)
{
    m_random.reseed();
    m_problemType = randomWhole(m_random, 10);
    commonFirstDraw();
    BankPage page(*m_problemType, m_problem, m_random);
    m_bank.step(page, occasion);
    setInputText(InputBox::Expression, QString());
    setInputText(InputBox::Answer, QString());
    ++m_problemsDrawn;
}

void SheetState::load()
{
    hideProblem();
    m_modelVisible = false;
    m_showModelEnabled = false;
    drawProblem(Occasion::Load);
    Q_EMIT changed();
}

void SheetState::pose()
{
    // The model is already hidden: HideModel follows every ShowModel.
    hideProblem();
    drawProblem(Occasion::Pose);
    moveFocus(InputBox::Expression);
    m_showModelEnabled = false;
    Q_EMIT changed();
}

void SheetState::grade()
{
    m_expressionMark =
        textEquals(inputText(InputBox::Expression), m_problem.modelExpression) ? Right : Wrong;
    m_answerMark = textEquals(inputText(InputBox::Answer), m_problem.modelAnswer) ? Right : Wrong;
    m_marksVisible = true;
    m_showModelEnabled = true;
    Q_EMIT changed();
}

void SheetState::showModel()
{
    // A disabled button receives no mouse press.
    if (!m_showModelEnabled)
        return;
    m_modelVisible = true;
    Q_EMIT changed();
}

void SheetState::hideModel()
{
    if (!m_showModelEnabled)
        return;
    m_modelVisible = false;
    Q_EMIT changed();
}

SheetState::Phase SheetState::phase() const
{
    if (m_modelVisible)
        return Phase::ModelShown;
    return m_marksVisible ? Phase::Graded : Phase::Posed;
}

void SheetState::boxFocused(InputBox box)
{
    if (m_focusTracker == box)
        return;
    m_focusTracker = box;
    Q_EMIT changed();
}

void SheetState::moveFocus(InputBox box)
{
    // Moving the focus gives the box a focusInEvent, which records its name.
    boxFocused(box);
    Q_EMIT focusRequested(box);
}

EditState *SheetState::recordedBox()
{
    return m_focusTracker ? &m_inputs[index(*m_focusTracker)] : nullptr;
}

void SheetState::pressKey(const QString &text)
{
    EditState *edit = recordedBox();
    if (!edit)
        return;
    const InputBox box = InputBox(edit - m_inputs.data());
    int at = edit->cursor;
    if (edit->selectionLength > 0) {
        at = edit->selectionStart;
        edit->text.remove(at, edit->selectionLength);
    }
    edit->text.insert(at, text);
    edit->cursor = at + int(text.size());
    edit->selectionStart = edit->cursor;
    edit->selectionLength = 0;
    moveFocus(box);
    Q_EMIT changed();
}

void SheetState::clearKey()
{
    EditState *edit = recordedBox();
    if (!edit)
        return;
    const InputBox box = InputBox(edit - m_inputs.data());
    *edit = EditState{};
    moveFocus(box);
    Q_EMIT changed();
}

void SheetState::setInput(InputBox box, const EditState &state)
{
    EditState clean = state;
    const int size = int(clean.text.size());
    clean.cursor = qBound(0, clean.cursor, size);
    clean.selectionStart = qBound(0, clean.selectionStart, size);
    clean.selectionLength = qBound(0, clean.selectionLength, size - clean.selectionStart);
    m_inputs[index(box)] = clean;
}

void SheetState::setInputText(InputBox box, const QString &text)
{
    EditState state;
    state.text = text;
    state.cursor = int(text.size());
    state.selectionStart = state.cursor;
    m_inputs[index(box)] = state;
}

} // namespace bunsho
