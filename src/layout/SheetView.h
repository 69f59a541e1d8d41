// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a sheet shows, for every front-end: from a sheet's state and its
// layout, for each role of the layout its text, whether it is visible and
// enabled, and whether the front-end must write its text now; the pupil's
// boxes' edit states; and the box the focus must go to. A front-end (the
// desktop's window, the web page's sheet) applies a view in one loop over
// the roles, to the control bound to each role, and decides nothing itself.
//
//   SheetState ──changed()──► SheetMirror::view() ──► SheetView ──► controls
//
// A SheetMirror remembers what its front-end was last given: a box that a
// problem fills is written when a new problem is drawn and then keeps what
// the pupil types into it until the next, and the focus moves once for
// each request of the sheet's.

#include "SheetLayout.h"
#include "drill/SheetState.h"

#include <array>
#include <optional>
#include <string>

namespace bunsho {

struct ControlView
{
    // What the control shows, where it must be written now (rewrite); else
    // empty. A pupil's box shows its edit state instead.
    std::u16string text;
    bool visible = true;
    bool enabled = true;
    // The text must be written into the control now (where it differs from
    // what the control holds). Never for a pupil's box: its edit state says
    // what it holds.
    bool rewrite = false;
};

struct SheetView
{
    // By role; a role the layout does not bind (a work field on a sheet
    // without them) is not shown.
    std::array<ControlView, SheetRoleCount> controls;
    std::array<EditState, InputBoxCount> inputs;
    // The box the focus goes to now, before the edit states are shown.
    std::optional<InputBox> focus;

    const ControlView &operator[](SheetRole role) const { return controls[int(role)]; }
};

// When a role's text is written: at the first view (every control, from
// the view rather than the front-end's own copy), at each new problem (the
// boxes the problem fills), at every view (the labels that follow the
// state), or never (the pupil's boxes, shown by their edit states).
enum class Rewrite { FirstView, NewProblem, Always, Never };
Rewrite rewriteOf(SheetRole role);

class SheetMirror
{
public:
    // Both must outlive the mirror.
    SheetMirror(const SheetLayout &layout, const SheetState &state);

    // The view of the state as it is now, for a front-end that has applied
    // every view this mirror gave it before.
    SheetView view();

    // Whether the layout binds the role.
    bool binds(SheetRole role) const { return m_bound[int(role)]; }

private:
    const SheetLayout &m_layout;
    const SheetState &m_state;
    std::array<bool, SheetRoleCount> m_bound{};
    bool m_viewed = false;
    int m_mirroredProblem = 0;
    int m_focusRequests = 0;
};

} // namespace bunsho
