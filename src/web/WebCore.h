// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the web edition's page asks of the core, in portable C++: the list
// of sets, every window's layout rows, a sheet and its view, the boxes' rules on typed text,
// worksheets and the characters that the core's texts can show. Every answer is a plain Value
// (WebValue.h), shaped as the page receives it; the WebAssembly module
// (Bindings.cpp) hands these values over to JavaScript, and the native
// test runner writes them as JSON, so the two can be compared line by line.

#include "WebValue.h"
#include "drill/KeyboardText.h"
#include "drill/SheetState.h"
#include "foundations/RandomSource.h"
#include "layout/SheetView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bunsho {
struct ProblemSet;
struct SheetLayout;
struct WorksheetRequest;
enum class WorksheetField;
} // namespace bunsho

namespace bunsho::web {

// The listed set of that number; none for a number outside the list.
const ProblemSet *listedSet(int number);

// "Expression", "Answer", "Scratch" and back.
std::optional<InputBox> inputBoxNamed(std::u16string_view name);
std::u16string_view inputBoxName(InputBox box);

// [{ number, name, caption }], in the order of the list.
Value problemSetsValue();

// A window: { objectName, caption, width, height, background, foreground,
// font: { points, bold }, controls: [...] } (see Bindings.cpp); the table
// of contents also has its context menu, menu: [{ objectName, text,
// accessKey }].
Value contentsLayoutValue();
Value sheetLayoutValue(const ProblemSet &set);

// The same windows arranged for a phone held upright (layout/NarrowLayout.h):
// { width, height, font: { points, bold }, controls: [{ objectName, role,
// left, top, width, height, points, bold, centred, autoSize, growDown,
// wordWrap }] }, a control for each of the wide window's, by its
// objectName, the keys in their frame as there; what the page changes of a
// window's controls when the screen is narrow and upright.
Value narrowContentsLayoutValue();
Value narrowSheetLayoutValue(const ProblemSet &set);

// プリント's dialog (worksheet/WorksheetForm.h): { objectName, title,
// fields: [{ field, kind, objectName, label, accessKey, ... }], accept,
// reject } (see Bindings.cpp).
Value worksheetFormValue();
// A field as the page names it, composeWorksheet's member: "sets",
// "problems", "answers", "seed".
std::u16string_view worksheetFieldName(WorksheetField field);

// How a text reaches a box: a key typed, an input method's commit, a
// paste or a drop.
enum class Entry { Key, Composition, Paste, Drop };
std::optional<Entry> entryNamed(std::u16string_view name);

// The box's edit state after inserted arrives as entry says, under the
// rules of the desktop's boxes (drill/BoxText.h, drill/KeyboardText.h):
// { text, cursor, selectionStart, selectionLength, written, changed }.
Value typeInto(const KeyboardText &keyboard, const EditState &state, std::u16string_view inserted,
               Entry entry);

// { text, cursor, selectionStart, selectionLength }.
Value editStateValue(const EditState &state);

// { title, printTitle, seed, sets, problems: [{ number, set, type, prompt, listedSlots,
// promptRuns, listedRuns, modelExpression, modelAnswer, numberText,
// answerExpression, answerAnswer }], paper, pages, footer, score, words },
// as composeWorksheet composes it, paper (worksheet/WorksheetPages.h) pages
// it and draws each page in millimetres (worksheet/WorksheetDrawing.h).
Value worksheetValue(const WorksheetRequest &request);

// Every code point that a text of the core can show, on a window or on a
// worksheet, once each and in the order of their values.
std::u16string coreCharacters();

// A sheet's view as the page applies it: { controls: { [role]: { visible,
// enabled, text (only where it must be written now) } } for each role the
// layout binds; inputs: { Expression | Answer | Scratch: edit
// state }; focus: the box the focus goes to now, or "" }.
Value viewValue(const SheetLayout &layout, const SheetView &view);

// A sheet's first problem as a page's sheet of the set loads it from
// source: the reals the load took, in the order it took them, and the
// view it then shows (the drill's tally still empty). A sheet that loads
// on exactly these reals shows exactly this view.
struct FirstProblem
{
    std::vector<double> reals;
    Value view;
};
FirstProblem firstProblem(const ProblemSet &set, RandomSource &source);

// The first problem drawn from the seeded sequence of seed, each real cut
// to four decimal places (k / 10000): a real first problem whose reals a
// table writes in a few characters each, and reads back exactly.
FirstProblem firstProblemOfSeed(const ProblemSet &set, std::uint64_t seed);

// A sheet as a page holds it: the state, with the mirror of what the page
// was last shown.
class Sheet final : private SheetState::Listener
{
public:
    // tally: the drill's, which the sheet's Grades count into; none: the
    // sheet counts nothing and shows no tally. It must outlive the sheet.
    Sheet(const ProblemSet &set, RandomSource &random, Tally *tally = nullptr);
    ~Sheet() override;
    Sheet(const Sheet &) = delete;
    Sheet &operator=(const Sheet &) = delete;

    SheetState &state() { return m_state; }
    const SheetState &state() const { return m_state; }
    const ProblemSet &set() const { return m_set; }
    const KeyboardText &keyboard() const { return m_keyboard; }

    // The keypad's key of that objectName pressed; false where the sheet has
    // no such key.
    bool pressKeyNamed(std::u16string_view objectName);

    // The count of changed() heard so far.
    int changes() const { return m_changes; }

    // What the page shows now (viewValue); the page applies every view it
    // is given.
    Value view();

private:
    void changed() override;

    const ProblemSet &m_set;
    SheetState m_state;
    SheetMirror m_mirror;
    KeyboardText m_keyboard;
    int m_changes = 0;
};

} // namespace bunsho::web
