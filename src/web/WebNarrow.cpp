// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows arranged for a phone held upright, as the page gets them:
// for each control of the wide window, by its objectName, where it stands
// and how its text is set there (layout/NarrowLayout.h).
#include "WebCore.h"

#include "layout/NarrowLayout.h"
#include "sets/ProblemSets.h"

#include <algorithm>

namespace bunsho::web {

namespace {

// Builds the narrow contents and sheet windows as Value trees that hold just places, fonts and
// text-setting flags. arrangementValue makes the window with an empty controls array, controlsOf
// reaches into it, and each layout row is added through arrangedValue. Captions, colours and
// visibility rules are left out, so objectName is what ties an entry to the wide window's control.
Value arrangedValue(const ControlRow &row, std::u16string_view role, TwipsRect place)
{
    Value value = Value::object();
    value.set("objectName", row.objectName);
    value.set("role", role);
    value.set("left", place.left);
    value.set("top", place.top);
    value.set("width", place.width);
    value.set("height", place.height);
    value.set("points", row.font.points);
    value.set("bold", row.font.bold);
    value.set("centred", (row.look & Centred) != 0);
    value.set("autoSize", (row.look & AutoSize) != 0);
    value.set("growDown", (row.look & GrowDown) != 0);
    value.set("wordWrap", (row.look & WordWrap) != 0);
    return value;
}

Value arrangementValue(int width, int height, const FontStyle &font)
{
    Value value = Value::object();
    value.set("width", width);
    value.set("height", height);
    Value face = Value::object();
    face.set("points", font.points);
    face.set("bold", font.bold);
    value.set("font", std::move(face));
    // Must be set before controlsOf is called, which dereferences the result of its search without
    // a test.
    value.set("controls", Value::array());
    return value;
}

Value &controlsOf(Value &window)
{
    return const_cast<Value &>(*window.find("controls"));
}

} // namespace

// Pushes the buttons, names, tallies and last three buttons in the same sequence as
// contentsLayoutValue; a control added there needs its entry here too.
Value narrowContentsLayoutValue()
{
    const ContentsLayout layout = narrowContentsLayout();
    Value window = arrangementValue(layout.clientWidth, layout.clientHeight, layout.windowFont);
    Value &controls = controlsOf(window);
    // In the order of the wide window's controls.
    for (const ContentsLayout::SetRows &set : layout.sets)
        controls.push(arrangedValue(set.button, u"SetButton", set.button.place));
    for (const ContentsLayout::SetRows &set : layout.sets)
        controls.push(arrangedValue(set.label, u"SetName", set.label.place));
    for (const ContentsLayout::SetRows &set : layout.sets)
        controls.push(arrangedValue(set.tally, u"SetTally", set.tally.place));
    controls.push(arrangedValue(layout.quit, u"QuitButton", layout.quit.place));
    controls.push(arrangedValue(layout.homePage, u"HomePageButton", layout.homePage.place));
    const ControlRow &print = layout.printButton.row;
    controls.push(arrangedValue(print, u"PrintButton", print.place));
    return window;
}

// Unlike the wide sheet, the prompts' captions and the rules by role are not worked out here, so
// every control takes the same path.
Value narrowSheetLayoutValue(const ProblemSet &set)
{
    const NarrowSheetLayout layout = set.narrowLayout();
    Value window = arrangementValue(layout.clientWidth, layout.clientHeight, layout.windowFont);
    Value &controls = controlsOf(window);
    for (const SheetControl &control : layout.controls)
        controls.push(arrangedValue(control.row, roleName(control.role), control.row.place));
    // The keys in their frame, as the wide window has them.
    const TwipsRect frame =
        std::ranges::find(layout.controls, SheetRole::Keypad, &SheetControl::role)->row.place;
    // The layout must bind SheetRole::Keypad even if it has no keys, because frame is read from
    // the search's result before this loop.
    for (const KeyRow &key : layout.keys) {
        // Makes the key's place relative to the frame's corner: a key at top 5200 in a frame at
        // top 5000 gets top 200.
        const TwipsRect place{key.place.left - frame.left, key.place.top - frame.top,
                              key.place.width, key.place.height};
        controls.push(arrangedValue(key.control(), u"Key", place));
    }
    return window;
}

} // namespace bunsho::web
