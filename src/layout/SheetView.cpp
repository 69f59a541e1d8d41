// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetView.h"

namespace bunsho {

namespace {

// Turns a sheet's state into the view a front-end applies. view() first decides whether this is
// the first view or a new problem, then walks the layout's controls: rewriteOf() says when a
// role's text is due, and controlView() takes its text and visibility from the state. The role
// tests and conversions rely on prompts, slot captions and boxes standing in unbroken runs in
// SheetRole. The mirror keeps the problem count and focus request count it last passed on, so a
// call of view() uses up a pending rewrite or focus move.
bool isPrompt(SheetRole role)
{
    return role >= SheetRole::Prompt1 && role <= SheetRole::Prompt10;
}

bool isSlotCaption(SheetRole role)
{
    return role >= SheetRole::SlotCaptionA && role <= SheetRole::SlotCaptionE;
}

// A value slot's or a work field's box.
bool isProblemBox(SheetRole role)
{
    return role >= boxRole(Box::A) && role <= boxRole(Box::WorkField2);
}

// The distance from Prompt1 is the prompt's number, so the role must have passed isPrompt() and
// both enums must keep the same order: the role after Prompt1 gives Prompt(1).
Prompt promptOf(SheetRole role)
{
    return Prompt(int(role) - int(SheetRole::Prompt1));
}

Box boxOf(SheetRole role)
{
    return Box(int(role) - int(boxRole(Box::A)));
}

// Captions are counted from SlotCaptionA and boxes from zero, so the caption two roles after
// SlotCaptionA belongs to Box(2). Reordering one enum alone would show or hide the wrong caption.
Box slotOfCaption(SheetRole role)
{
    return Box(int(role) - int(SheetRole::SlotCaptionA));
}

// The control of role as the state has it; its text only where it is to be
// written (a pupil's box never, a prompt at the first view only), so that a
// view copies no text that nobody writes.
ControlView controlView(SheetRole role, const SheetState &state, std::u16string_view caption,
                        bool rewrite)
{
    ControlView view;
    view.rewrite = rewrite;
    const auto write = [&view](std::u16string_view text) {
        if (view.rewrite)
            view.text = text;
    };
    // The layout's caption goes in first as the default; a role with a text of its own overwrites
    // it below, while slot captions and buttons keep it.
    write(caption);
    if (isPrompt(role)) {
        write(state.bank().promptCaption(promptOf(role)));
        view.visible = state.promptVisible(promptOf(role));
    } else if (isSlotCaption(role)) {
        view.visible = state.slotVisible(slotOfCaption(role));
    } else if (isProblemBox(role)) {
        write(state.boxText(boxOf(role)));
        // A work field is never shown; slotVisible() says so of it.
        view.visible = state.slotVisible(boxOf(role));
    } else if (!isInputBox(role)) {
        switch (role) {
        case SheetRole::FocusTracker:
            write(focusTrackerCaption(state.focusTracker()));
            break;
        case SheetRole::ProblemType:
            write(problemTypeCaption(state.problemType()));
            break;
        case SheetRole::ExpressionMark:
            write(state.expressionMark());
            view.visible = state.marksVisible();
            break;
        case SheetRole::AnswerMark:
            write(state.answerMark());
            view.visible = state.marksVisible();
            break;
        case SheetRole::Hint:
            write(state.hintText());
            view.visible = state.hint() != Hint::None;
            break;
        case SheetRole::ModelCaption:
            view.visible = state.modelVisible();
            break;
        case SheetRole::ModelExpression:
            write(state.modelExpression());
            view.visible = state.modelVisible();
            break;
        case SheetRole::ModelAnswer:
            write(state.modelAnswer());
            view.visible = state.modelVisible();
            break;
        case SheetRole::ShowModelButton:
            view.enabled = state.showModelEnabled();
            break;
        case SheetRole::Tally:
            // Shown where the sheet counts into the drill's tally.
            if (const std::optional<SetTally> tally = state.tally())
                write(tallyText(*tally));
            else
                view.visible = false;
            break;
        case SheetRole::Praise:
            write(state.praise());
            view.visible = !state.praise().empty();
            break;
        default:
            break;
        }
    }
    return view;
}

} // namespace

// A role that is given a changing text in controlView() needs a case here too, else it falls to
// FirstView and its text stays as first written.
Rewrite rewriteOf(SheetRole role)
{
    if (isInputBox(role))
        return Rewrite::Never;
    if (isProblemBox(role) || role == SheetRole::ModelExpression || role == SheetRole::ModelAnswer)
        return Rewrite::NewProblem;
    switch (role) {
    case SheetRole::FocusTracker:
    case SheetRole::ProblemType:
    case SheetRole::ExpressionMark:
    case SheetRole::AnswerMark:
    case SheetRole::Tally:
    case SheetRole::Praise:
    case SheetRole::Hint:
        return Rewrite::Always;
    default:
        return Rewrite::FirstView;
    }
}

SheetMirror::SheetMirror(const SheetLayout &layout, const SheetState &state)
    : m_layout(layout)
    , m_state(state)
    , m_focusRequests(state.focusRequests())
{
    for (const SheetControl &control : m_layout.controls)
        m_bound[int(control.role)] = true;
}

SheetView SheetMirror::view()
{
    const bool first = !m_viewed;
    // The counts are compared for inequality, so two problems drawn between views cause one
    // rewrite, with the state's latest texts.
    const bool newProblem = first || m_state.problemsDrawn() != m_mirroredProblem;
    m_viewed = true;
    m_mirroredProblem = m_state.problemsDrawn();

    SheetView view;
    // Everything starts hidden, since a ControlView is visible by default and the loop below
    // reaches the bound roles alone.
    for (ControlView &unbound : view.controls)
        unbound.visible = false;
    for (const SheetControl &control : m_layout.controls) {
        const SheetRole role = control.role;
        ControlView &shown = view.controls[int(role)];
        bool rewrite = false;
        switch (rewriteOf(role)) {
        case Rewrite::FirstView:
            rewrite = first;
            break;
        case Rewrite::NewProblem:
            rewrite = newProblem;
            break;
        case Rewrite::Always:
            rewrite = true;
            break;
        case Rewrite::Never:
            break;
        }
        shown = controlView(role, m_state, control.row.caption, rewrite);
    }
    for (int k = 0; k < InputBoxCount; ++k)
        view.inputs[k] = m_state.input(InputBox(k));
    // The counter is compared, not the requested box, so a second request for the same box still
    // moves the focus. The constructor starts from the state's current count, so requests made
    // before the mirror existed are not replayed.
    if (m_state.focusRequests() != m_focusRequests) {
        m_focusRequests = m_state.focusRequests();
        view.focus = m_state.focusRequest();
    }
    return view;
}

} // namespace bunsho
