// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's core: the embind bindings of bunsho-core.mjs. Every
// answer is a plain JavaScript value (objects, arrays, numbers, booleans,
// strings); strings are the core's UTF-16 code units exactly, lone halves
// of surrogate pairs included, both ways.
//
//   import createCore from './core/bunsho-core.mjs';
//   const core = await createCore();            // Node: createCore({ wasmBinary })
//
//   core.problemSets()     [{ number, name, caption }] from the one list of sets
//   core.contentsLayout()  the table of contents' window (目次)
//   core.sheetLayout(n)    set n's sheet window; a number outside the list throws
//     window:  { objectName, caption, width, height (client size, twips),
//                background, foreground, font: { points, bold }, controls }
//     control: { objectName, role, kind ("Label" | "TextBox" | "Button" |
//                "Frame"), caption, left, top, width, height (twips, in the
//                parent's client area), parent (the keypad frame's objectName
//                for keys, else ""), points, bold, background, foreground
//                ("#rrggbb", or "" for the platform's own), centred, autoSize,
//                growDown, wordWrap, borderless, singleBorder, tab (0: outside
//                the tab order), order (creation order: later ones lie on
//                top), layer (0 for labels, which lie under the other
//                controls, 1 for the rest), accessibleName,
//                accessibleDescription, maxLength (text boxes; 0 for others),
//                keyAction ("Insert" | "Clear" for keys, else ""), keyText,
//                visibleWhen ("always" | "never" | "prompt" | "slot" | "model"
//                | "marks": what view() tells of it), enabledWhen ("always" |
//                "showModelEnabled"), set (the set of a line on 目次, else 0) }
//     roles:   a sheet's roles are SheetRole's names ("FocusTracker",
//              "Prompt3", "SlotA", "Expression", "PoseButton", "Keypad", ...)
//              and "Key" for the keys; 目次 has "SetButton", "SetName",
//              "QuitButton" and "HomePageButton". A page finds a control by
//              its role, never by its objectName.
//
//   core.makeRandomSource()          real randomness: every reseed (each load
//                                    and Pose) takes crypto.getRandomValues
//   core.makeScriptedSource([0.5, 0.25, ...])
//                                    yields these reals (0 <= r < 1) in order,
//                                    then from the first again
//   core.makeSeededSource(seed)      the worksheets' generator from a seed
//   source.nextReal(), source.reseed(); source.delete() once no sheet uses it
//
//   const sheet = new core.Sheet(n, source);   sheet.delete() when done; the
//                                    source must outlive the sheet
//   sheet.load(); sheet.pose(); sheet.poseType(t /* 0..10 */); sheet.grade();
//   sheet.showModel(); sheet.hideModel();      while "答え合わせ" is held
//   sheet.boxFocused("Expression" | "Answer" | "Scratch");
//   sheet.pressKey(text); sheet.clearKey();    the keypad, by what a key does
//   sheet.pressKeyNamed(objectName)            a key of the layout, by its
//                                              objectName; false for none
//   sheet.setInput(box, { text, cursor, selectionStart, selectionLength })
//                                    every edit the page's box made (a text
//                                    alone puts the caret at its end)
//   sheet.input(box)                 { text, cursor, selectionStart, selectionLength }
//   sheet.changes()                  how often the sheet changed: re-render
//                                    when it differs from the last render's
//   sheet.takeFocusRequest()         the box the sheet asks the focus for
//                                    (after a Pose, after a key), or ""; taken once
//   sheet.listen(fn)                 fn("changed", "") and fn("focus", box)
//                                    as they happen; listen(null) stops
//   sheet.view()   everything the window mirrors:
//     { set, controls: { [objectName]: { role, text, visible, enabled } }
//       (every control of the layout, keys included),
//       roles: { [role]: objectName }, inputs: { Expression | Answer |
//       Scratch: edit state }, slots: { SlotA .. SlotE, WorkField1,
//       WorkField2: { text, visible } }, promptsVisible: [10 booleans],
//       model: { expression, answer, visible }, marks: { expression, answer,
//       visible }, focusTracker (box name or ""), focusTrackerCaption
//       ("Label1", "Text1".."Text3"), problemType (0..10 or null),
//       problemTypeCaption, problemsDrawn, showModelEnabled, focusRequest
//       (box name or ""), changes }
//     A value slot's box is written only when problemsDrawn changes, as the
//     desktop writes it: between two problems it keeps what was typed.
//
//   core.boxMaxLength                the most code units a pupil's box holds
//   core.typeInto(n, box, { text, cursor, selectionStart, selectionLength },
//                 inserted, how /* "key" | "composition" | "paste" | "drop" */)
//                 { text, cursor, selectionStart, selectionLength, written,
//                   changed }: the box after inserted arrives, as set n's
//                 boxes on the desktop write it ("=" as "＝", "*" as "×",
//                 "１" as "1", "㎝" as "ｃｍ"; a paste without line breaks and
//                 control characters; cut to the maximum length, never
//                 inside a surrogate pair). The page calls it on its
//                 beforeinput events and then sheet.setInput(box, result).
//
//   core.composeWorksheet({ sets: [1, 3], problems: 12, seed: 12345 })
//                 { title, seed, sets, problems: [{ number, set, type, prompt
//                   (values in the sentence), listedSlots ("（エ）　5"),
//                   promptRuns, listedRuns (the prompt and the listed
//                   values' line in runs a line never breaks inside),
//                   modelExpression, modelAnswer, and as paper prints them
//                   numberText "(1)", answerExpression "式　…",
//                   answerAnswer "答え　…" }],
//                   paper: { width, height, margin, contentWidth,
//                   contentHeight (mm: A4 portrait, its margins),
//                   lineSpacing (a wrapping run's, times the face's) },
//                   pages: [{ kind ("problems", then "answers"), number,
//                   pages (of its kind), heading, pageNumber ("1/3",
//                   "こたえ 1/1"), first, count (its problems), items
//                   (what is drawn on it, in the order it is drawn, in mm
//                   from the content box's top left: { kind: "rule", x1,
//                   y1, x2, y2, width, colour }, { kind: "box", left, top,
//                   width, height, lineWidth, colour }, { kind: "text",
//                   text, points, bold, left, top, width, anchor ("left"
//                   or "right": it ends at left + width), wraps (within
//                   width, then with runs, which a line never breaks
//                   inside), flowsAfter (it begins where the wrapping run
//                   before it ended), colour "#000000" }) }],
//                   footer "番号 12345", score "／ 12", words: { score,
//                   expression, answer, working, nameRow: [組, 番, なまえ,
//                   月, 日] } }, exactly as the desktop's worksheet composes
//                 and pages it; sets listed, each once
//                 (taken in the list's order), problems 1..40, seed
//                 0..2147483647, else it throws
//   core.newWorksheetSeed()          a seed from the clock
//   core.worksheetLimits()           { minProblems, maxProblems,
//                                    defaultProblems, maxSeed }
//   core.coreCharacters()            every character the core's texts can
//                                    show, as one string, sorted by code point

#include "WebCore.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"
#include "worksheet/Worksheet.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using emscripten::val;
using namespace bunsho;
using namespace bunsho::web;

namespace {

// A JavaScript error of the page's own (RangeError, TypeError), thrown
// without building code at run time: the page's policy allows no eval.
EM_JS(void, throwPageError, (const char *type, const char *message),
      { throw new globalThis[UTF8ToString(type)](UTF8ToString(message)); });

[[noreturn]] void throwError(const char *type, const std::string &message)
{
    throwPageError(type, message.c_str());
    __builtin_unreachable();
}

bool isObject(const val &value)
{
    return !value.isNull() && value.typeOf().as<std::string>() == "object";
}

// The value as the page's own: one JSON text parsed by the engine, which
// costs a fraction of building it member by member across the boundary,
// and carries a lone half of a surrogate pair as its escape.
val toJs(const Value &value)
{
    return val::global("JSON").call<val>("parse", toJson(value));
}

const ProblemSet &setNumbered(int number)
{
    const ProblemSet *set = listedSet(number);
    if (!set)
        throwError("RangeError", "no problem set " + std::to_string(number));
    return *set;
}

InputBox boxNamed(const std::u16string &name)
{
    const auto box = inputBoxNamed(name);
    if (!box)
        throwError("RangeError", "no such box (Expression, Answer or Scratch)");
    return *box;
}

int wholeMember(const val &object, const char *name, int fallback)
{
    const val member = object[name];
    if (member.isUndefined() || member.isNull())
        return fallback;
    const double number = member.as<double>();
    if (!std::isfinite(number) || number != std::floor(number))
        throwError("TypeError", std::string(name) + " must be a whole number");
    return int(std::clamp(number, -2147483648.0, 2147483647.0));
}

EditState editStateOf(const val &object)
{
    if (!isObject(object) && !object.isString())
        throwError("TypeError",
                   "an edit state is { text, cursor, selectionStart, selectionLength }");
    if (object.isString()) {
        EditState state;
        state.text = object.as<std::u16string>();
        state.cursor = state.selectionStart = int(state.text.size());
        return state;
    }
    EditState state;
    const val text = object["text"];
    if (!text.isUndefined())
        state.text = text.as<std::u16string>();
    const int size = int(state.text.size());
    state.cursor = wholeMember(object, "cursor", size);
    state.selectionStart = wholeMember(object, "selectionStart", state.cursor);
    state.selectionLength = wholeMember(object, "selectionLength", 0);
    return state;
}

// Two words of the page's own randomness.
EM_JS(unsigned, pageEntropyWord, (), {
    const words = new Uint32Array(1);
    if (globalThis.crypto && globalThis.crypto.getRandomValues)
        globalThis.crypto.getRandomValues(words);
    else
        words[0] = Math.floor(Math.random() * 4294967296);
    return words[0];
});

// The desktop's generator, reseeded from the page's randomness instead of
// the clock.
class PageRandomSource final : public RandomSource
{
public:
    PageRandomSource() { reseed(); }
    void reseed() override
    {
        const std::uint64_t high = pageEntropyWord();
        m_generator.seed((high << 32) | pageEntropyWord());
    }
    double nextReal() override { return m_generator.nextReal(); }

private:
    ClockRandomSource m_generator;
};

std::unique_ptr<RandomSource> makeRandomSource()
{
    return std::make_unique<PageRandomSource>();
}

std::unique_ptr<RandomSource> makeScriptedSource(const val &reals)
{
    std::vector<double> values;
    if (reals.isArray())
        values = emscripten::vecFromJSArray<double>(reals);
    if (!ScriptedSource::acceptable(values))
        throwError("RangeError", "a scripted source takes an array of reals, each 0 <= r < 1");
    return std::make_unique<ScriptedSource>(std::move(values));
}

std::unique_ptr<RandomSource> makeSeededSource(double seed)
{
    if (!(seed >= 0 && seed < 18446744073709551616.0) || seed != std::floor(seed))
        throwError("RangeError", "a seed is a whole number from 0");
    return std::make_unique<SeededRandomSource>(std::uint64_t(seed));
}

// A sheet for the page, with the page's callback as a further listener.
class PageSheet final : private SheetState::Listener
{
public:
    PageSheet(const ProblemSet &set, RandomSource &random)
        : m_sheet(set, random)
    {
    }
    ~PageSheet() override { m_sheet.setOuterListener(nullptr); }

    static PageSheet *create(int number, RandomSource &random)
    {
        return new PageSheet(setNumbered(number), random);
    }

    void load() { m_sheet.state().load(); }
    void pose() { m_sheet.state().pose(); }
    void poseType(int type)
    {
        if (type < 0 || type > 10)
            throwError("RangeError", "a problem type is 0 to 10");
        m_sheet.state().pose(type);
    }
    void grade() { m_sheet.state().grade(); }
    void showModel() { m_sheet.state().showModel(); }
    void hideModel() { m_sheet.state().hideModel(); }
    void boxFocused(const std::u16string &box) { m_sheet.state().boxFocused(boxNamed(box)); }
    void pressKey(const std::u16string &text) { m_sheet.state().pressKey(text); }
    bool pressKeyNamed(const std::u16string &name) { return m_sheet.pressKeyNamed(name); }
    void clearKey() { m_sheet.state().clearKey(); }
    void setInput(const std::u16string &box, const val &state)
    {
        m_sheet.state().setInput(boxNamed(box), editStateOf(state));
    }
    val input(const std::u16string &box) const
    {
        return toJs(editStateValue(m_sheet.state().input(boxNamed(box))));
    }
    int changes() const { return m_sheet.changes(); }
    std::u16string takeFocusRequest()
    {
        const auto box = m_sheet.takeFocusRequest();
        return box ? std::u16string(inputBoxName(*box)) : std::u16string();
    }
    void listen(const val &callback)
    {
        m_callback = callback;
        m_sheet.setOuterListener(callback.isNull() || callback.isUndefined() ? nullptr : this);
    }
    val view() const { return toJs(m_sheet.view()); }

private:
    void changed() override { m_callback(val("changed"), val("")); }
    void focusRequested(InputBox box) override
    {
        m_callback(val("focus"), val(std::u16string(inputBoxName(box))));
    }

    Sheet m_sheet;
    val m_callback = val::null();
};

val problemSetsJs()
{
    return toJs(problemSetsValue());
}

val contentsLayoutJs()
{
    return toJs(contentsLayoutValue());
}

val sheetLayoutJs(int number)
{
    return toJs(sheetLayoutValue(setNumbered(number)));
}

val typeIntoJs(int number, const std::u16string &box, const val &state,
               const std::u16string &inserted, const std::u16string &how)
{
    const ProblemSet &set = setNumbered(number);
    boxNamed(box);
    const auto entry = entryNamed(how);
    if (!entry)
        throwError("RangeError", "how is \"key\", \"composition\", \"paste\" or \"drop\"");
    return toJs(typeInto(KeyboardText(set.keypadKeys()), editStateOf(state), inserted, *entry));
}

val composeWorksheetJs(const val &options)
{
    if (!isObject(options))
        throwError("TypeError", "a worksheet is asked for as { sets, problems, seed }");
    WorksheetRequest request;
    const val sets = options["sets"];
    if (!sets.isArray())
        throwError("TypeError", "sets is an array of set numbers");
    std::vector<int> numbers;
    for (double number : emscripten::vecFromJSArray<double>(sets)) {
        if (number != std::floor(number) || !listedSet(int(number)))
            throwError("RangeError", "sets are listed set numbers");
        if (std::ranges::find(numbers, int(number)) != numbers.end())
            throwError("RangeError", "a set twice on a worksheet");
        numbers.push_back(int(number));
    }
    if (numbers.empty())
        throwError("RangeError", "a worksheet of no set");
    // In the order of the list of sets, as the desktop's dialog gives them.
    std::ranges::sort(numbers);
    request.setNumbers = numbers;
    request.problems = wholeMember(options, "problems", WorksheetRequest::DefaultProblems);
    if (request.problems < WorksheetRequest::MinProblems
        || request.problems > WorksheetRequest::MaxProblems)
        throwError("RangeError", "problems is 1 to 40");
    const val seed = options["seed"];
    const double seedValue = seed.isUndefined() ? double(newWorksheetSeed()) : seed.as<double>();
    if (!(seedValue >= 0 && seedValue <= WorksheetRequest::MaxSeed)
        || seedValue != std::floor(seedValue))
        throwError("RangeError", "seed is 0 to 2147483647");
    request.seed = std::uint32_t(seedValue);
    return toJs(worksheetValue(request));
}

double newWorksheetSeedJs()
{
    return double(newWorksheetSeed());
}

// What a worksheet may be asked for: its number of problems and its seed.
val worksheetLimitsJs()
{
    Value limits = Value::object();
    limits.set("minProblems", WorksheetRequest::MinProblems);
    limits.set("maxProblems", WorksheetRequest::MaxProblems);
    limits.set("defaultProblems", WorksheetRequest::DefaultProblems);
    limits.set("maxSeed", double(WorksheetRequest::MaxSeed));
    return toJs(limits);
}

} // namespace

EMSCRIPTEN_BINDINGS(bunsho_core)
{
    using namespace emscripten;
    class_<RandomSource>("RandomSource")
        .function("nextReal", &RandomSource::nextReal)
        .function("reseed", &RandomSource::reseed);
    function("makeRandomSource", &makeRandomSource);
    function("makeScriptedSource", &makeScriptedSource);
    function("makeSeededSource", &makeSeededSource);

    class_<PageSheet>("Sheet")
        .constructor(&PageSheet::create, allow_raw_pointers())
        .function("load", &PageSheet::load)
        .function("pose", &PageSheet::pose)
        .function("poseType", &PageSheet::poseType)
        .function("grade", &PageSheet::grade)
        .function("showModel", &PageSheet::showModel)
        .function("hideModel", &PageSheet::hideModel)
        .function("boxFocused", &PageSheet::boxFocused)
        .function("pressKey", &PageSheet::pressKey)
        .function("pressKeyNamed", &PageSheet::pressKeyNamed)
        .function("clearKey", &PageSheet::clearKey)
        .function("setInput", &PageSheet::setInput)
        .function("input", &PageSheet::input)
        .function("changes", &PageSheet::changes)
        .function("takeFocusRequest", &PageSheet::takeFocusRequest)
        .function("listen", &PageSheet::listen)
        .function("view", &PageSheet::view);

    function("problemSets", &problemSetsJs);
    function("contentsLayout", &contentsLayoutJs);
    function("sheetLayout", &sheetLayoutJs);
    constant("boxMaxLength", BoxMaxLength);
    function("typeInto", &typeIntoJs);
    function("composeWorksheet", &composeWorksheetJs);
    function("newWorksheetSeed", &newWorksheetSeedJs);
    function("worksheetLimits", &worksheetLimitsJs);
    function("coreCharacters", &coreCharacters);
}
