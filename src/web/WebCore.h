// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the web edition's page asks of the core, in portable C++: the list
// of sets, every window's layout rows, a sheet with everything its window
// mirrors, the boxes' rules on typed text, worksheets and the characters
// that the core's texts can show. Every answer is a plain Value
// (WebValue.h), shaped as the page receives it; the WebAssembly module
// (Bindings.cpp) hands these values over to JavaScript, and the native
// test runner writes them as JSON, so the two can be compared line by line.

#include "WebValue.h"
#include "drill/KeyboardText.h"
#include "drill/SheetState.h"
#include "foundations/RandomSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bunsho {
struct ProblemSet;
struct WorksheetRequest;
} // namespace bunsho

namespace bunsho::web {

// The most code units a pupil's box holds: the desktop's line edits keep
// their default maximum length, and the page's boxes take the same.
inline constexpr int BoxMaxLength = 32767;

// A source that yields the given reals (each 0 <= r < 1) in order and, once
// they are used up, from the first again; a reseed starts nothing new. Tests
// script every draw of a load or a Pose with it.
class ScriptedSource final : public RandomSource
{
public:
    // An empty list, or a real outside [0, 1), is an InternalError; the
    // bindings refuse them before.
    explicit ScriptedSource(std::vector<double> reals);

    void reseed() override {}
    double nextReal() override;

    // How many reals it has yielded.
    long long drawn() const { return m_drawn; }

    static bool acceptable(const std::vector<double> &reals);

private:
    std::vector<double> m_reals;
    std::size_t m_next = 0;
    long long m_drawn = 0;
};

// The listed set of that number; none for a number outside the list.
const ProblemSet *listedSet(int number);

// "Expression", "Answer", "Scratch" and back.
std::optional<InputBox> inputBoxNamed(std::u16string_view name);
std::u16string_view inputBoxName(InputBox box);

// [{ number, name, caption }], in the order of the list.
Value problemSetsValue();

// A window: { objectName, caption, width, height, background, foreground,
// font: { points, bold }, controls: [...] } (see Bindings.cpp).
Value contentsLayoutValue();
Value sheetLayoutValue(const ProblemSet &set);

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

// { title, seed, sets, problems: [{ number, set, type, prompt, listedSlots,
// promptRuns, listedRuns, modelExpression, modelAnswer, numberText,
// answerExpression, answerAnswer }], paper, pages, footer, score, words },
// as composeWorksheet composes it, paper (worksheet/WorksheetPages.h) pages
// it and draws each page in millimetres (worksheet/WorksheetDrawing.h).
Value worksheetValue(const WorksheetRequest &request);

// Every code point that a text of the core can show, on a window or on a
// worksheet, once each and in the order of their values.
std::u16string coreCharacters();

// A sheet as a page holds it: the state, what the page must hear (how
// often it changed, the box the sheet asks the focus for) and the view of
// everything the window mirrors.
class Sheet final : private SheetState::Listener
{
public:
    Sheet(const ProblemSet &set, RandomSource &random);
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
    // The box the sheet last asked the focus for, until the page takes it.
    std::optional<InputBox> focusRequest() const { return m_focusRequest; }
    std::optional<InputBox> takeFocusRequest();

    // Whoever listens besides (the bindings' JavaScript callback).
    void setOuterListener(SheetState::Listener *listener) { m_outer = listener; }

    Value view() const;

private:
    void changed() override;
    void focusRequested(InputBox box) override;

    const ProblemSet &m_set;
    SheetState m_state;
    KeyboardText m_keyboard;
    int m_changes = 0;
    std::optional<InputBox> m_focusRequest;
    SheetState::Listener *m_outer = nullptr;
};

} // namespace bunsho::web
