// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What is wrong with a window's arrangement for a phone held upright
// (layout/NarrowLayout.h) against its wide table, a line each; none where
// it keeps every rule: the wide table's controls and keys all there, each
// as it is but for its place and face; each inside the window, the keys
// inside their frame; no two controls over each other (but the prompts,
// of which one shows at a time); every key and button at least 44 × 44
// pixels and a pupil's box at least 44 high at the arrangement's width;
// every text at least 16 pixels; on a sheet the keypad under the boxes
// and the buttons in a row, in the wide table's order from the left.
// Standard C++ alone: tst_new_set checks a new set's sheet with it too.

#include "foundations/Utf16.h"
#include "layout/NarrowLayout.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace bunsho::test {

inline bool overlap(const TwipsRect &a, const TwipsRect &b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
        && b.top < a.top + a.height;
}

inline bool inside(const TwipsRect &inner, const TwipsRect &outer)
{
    return inner.width > 0 && inner.height > 0 && inner.left >= outer.left && inner.top >= outer.top
        && inner.left + inner.width <= outer.left + outer.width
        && inner.top + inner.height <= outer.top + outer.height;
}

namespace narrow_detail {

inline std::string name(std::u16string_view objectName)
{
    return utf8Text(objectName);
}

// The row as it is but for its place, its font and whether it wraps.
inline bool sameBut(const ControlRow &wide, const ControlRow &narrow)
{
    return wide.objectName == narrow.objectName && wide.kind == narrow.kind
        && wide.caption == narrow.caption && wide.background == narrow.background
        && wide.foreground == narrow.foreground
        && (wide.look & ~WordWrap) == (narrow.look & ~WordWrap) && wide.tab == narrow.tab
        && wide.font.bold == narrow.font.bold;
}

struct Placed
{
    std::string name;
    TwipsRect place;
    bool prompt;
};

inline void checkApart(const std::vector<Placed> &placed, std::vector<std::string> &faults)
{
    for (std::size_t a = 0; a < placed.size(); ++a) {
        for (std::size_t b = a + 1; b < placed.size(); ++b) {
            if (placed[a].prompt && placed[b].prompt)
                continue;
            if (overlap(placed[a].place, placed[b].place))
                faults.push_back(placed[a].name + " over " + placed[b].name);
        }
    }
}

inline void checkTarget(const std::string &what, const TwipsRect &place,
                        std::vector<std::string> &faults)
{
    if (place.width < NarrowLeastTarget || place.height < NarrowLeastTarget)
        faults.push_back(what + " smaller than 44 x 44 pixels");
}

inline void checkFont(const std::string &what, const FontStyle &font,
                      std::vector<std::string> &faults)
{
    if (font.points < NarrowLeastPoints)
        faults.push_back(what + " in less than 12 points");
}

} // namespace narrow_detail

inline std::vector<std::string> narrowSheetFaults(const SheetLayout &wide,
                                                  const NarrowSheetLayout &narrow)
{
    using namespace narrow_detail;
    std::vector<std::string> faults;
    if (narrow.clientWidth != NarrowWidth)
        faults.push_back("the window is not " + std::to_string(NarrowWidth) + " twips wide");
    checkFont("the window's font", narrow.windowFont, faults);
    const TwipsRect window{0, 0, narrow.clientWidth, narrow.clientHeight};
    if (narrow.controls.size() != wide.controls.size() || narrow.keys.size() != wide.keys.size()) {
        faults.push_back("not the wide table's controls and keys");
        return faults;
    }
    const TwipsRect *frame = nullptr;
    std::vector<Placed> placed;
    for (std::size_t k = 0; k < narrow.controls.size(); ++k) {
        const SheetControl &control = narrow.controls[k];
        const std::string what = name(control.row.objectName);
        if (control.role != wide.controls[k].role || !sameBut(wide.controls[k].row, control.row))
            faults.push_back(what + " is not the wide table's row");
        if (!inside(control.row.place, window))
            faults.push_back(what + " outside the window");
        checkFont(what, control.row.font, faults);
        if (control.row.kind == ControlKind::Button)
            checkTarget(what, control.row.place, faults);
        if (isInputBox(control.role) && control.row.place.height < NarrowLeastTarget)
            faults.push_back(what + " lower than 44 pixels");
        if (control.role == SheetRole::Keypad)
            frame = &control.row.place;
        const bool prompt =
            control.role >= SheetRole::Prompt1 && control.role <= SheetRole::Prompt10;
        placed.push_back({what, control.row.place, prompt});
    }
    if (!frame) {
        faults.push_back("no keypad");
        return faults;
    }
    std::vector<Placed> keys;
    for (std::size_t k = 0; k < narrow.keys.size(); ++k) {
        const KeyRow &key = narrow.keys[k];
        const KeyRow &was = wide.keys[k];
        const std::string what = name(key.objectName);
        if (key.objectName != was.objectName || key.key.text != was.key.text
            || key.key.action != was.key.action || key.colour != was.colour || key.tab != was.tab
            || key.font.bold != was.font.bold)
            faults.push_back(what + " is not the wide table's key");
        if (!inside(key.place, *frame))
            faults.push_back(what + " outside the keypad");
        checkFont(what, key.font, faults);
        checkTarget(what, key.place, faults);
        keys.push_back({what, key.place, false});
        // Over no control but its frame.
        for (const SheetControl &control : narrow.controls) {
            if (control.role != SheetRole::Keypad && overlap(key.place, control.row.place))
                faults.push_back(what + " over " + name(control.row.objectName));
        }
    }
    checkApart(placed, faults);
    checkApart(keys, faults);

    // The keypad under the boxes and their marks.
    for (const SheetControl &control : narrow.controls) {
        const bool line = isInputBox(control.role) && control.role != SheetRole::Scratch;
        if ((line || isMark(control.role))
            && control.row.place.top + control.row.place.height > frame->top)
            faults.push_back(name(control.row.objectName) + " not above the keypad");
    }
    // The buttons in a row, as the wide table orders them from the left.
    std::vector<std::pair<int, std::size_t>> wideOrder;
    std::vector<std::pair<int, std::size_t>> narrowOrder;
    for (std::size_t k = 0; k < narrow.controls.size(); ++k) {
        if (narrow.controls[k].row.kind != ControlKind::Button)
            continue;
        wideOrder.push_back({wide.controls[k].row.place.left, k});
        narrowOrder.push_back({narrow.controls[k].row.place.left, k});
        if (narrow.controls[k].row.place.top
            != narrow.controls[wideOrder.front().second].row.place.top)
            faults.push_back(name(narrow.controls[k].row.objectName) + " out of the buttons' row");
    }
    std::ranges::sort(wideOrder);
    std::ranges::sort(narrowOrder);
    for (std::size_t k = 0; k < wideOrder.size(); ++k) {
        if (wideOrder[k].second != narrowOrder[k].second)
            faults.push_back("the buttons not in the wide table's order");
    }
    return faults;
}

inline std::vector<std::string> narrowContentsFaults(const ContentsLayout &wide,
                                                     const ContentsLayout &narrow)
{
    using namespace narrow_detail;
    std::vector<std::string> faults;
    if (narrow.clientWidth != NarrowWidth)
        faults.push_back("the window is not " + std::to_string(NarrowWidth) + " twips wide");
    checkFont("the window's font", narrow.windowFont, faults);
    if (narrow.sets.size() != wide.sets.size()) {
        faults.push_back("not the wide table's sets");
        return faults;
    }
    std::vector<std::pair<const ControlRow *, const ControlRow *>> rows;
    for (std::size_t k = 0; k < narrow.sets.size(); ++k) {
        const ContentsLayout::SetRows &set = narrow.sets[k];
        const ContentsLayout::SetRows &was = wide.sets[k];
        if (set.setNumber != was.setNumber || set.buttonDescription != was.buttonDescription)
            faults.push_back("set " + std::to_string(set.setNumber) + " is not the wide table's");
        rows.insert(
            rows.end(),
            {{&was.button, &set.button}, {&was.label, &set.label}, {&was.tally, &set.tally}});
    }
    rows.insert(rows.end(),
                {{&wide.quit, &narrow.quit},
                 {&wide.homePage, &narrow.homePage},
                 {&wide.printButton.row, &narrow.printButton.row}});
    const TwipsRect window{0, 0, narrow.clientWidth, narrow.clientHeight};
    std::vector<Placed> placed;
    for (const auto &[was, row] : rows) {
        const std::string what = name(row->objectName);
        if (!sameBut(*was, *row))
            faults.push_back(what + " is not the wide table's row");
        if (!inside(row->place, window))
            faults.push_back(what + " outside the window");
        checkFont(what, row->font, faults);
        if (row->kind == ControlKind::Button)
            checkTarget(what, row->place, faults);
        placed.push_back({what, row->place, false});
    }
    checkApart(placed, faults);
    return faults;
}

} // namespace bunsho::test
