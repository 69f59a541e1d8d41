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
//                accessibleDescription, accessKey (the letter that presses
//                a button from the keyboard, "P", else ""), maxLength (text
//                boxes; 0 for others),
//                keyAction ("Insert" | "Clear" for keys, else ""), keyText,
//                visibleWhen ("always" | "never" | "prompt" | "slot" | "model"
//                | "marks": what view() tells of it), enabledWhen ("always" |
//                "showModelEnabled"), inputBox (a pupil's box: "Expression" |
//                "Answer" | "Scratch", else ""), live (a mark, told to
//                assistive technology as it is given), set (the set of a
//                line on 目次, else 0) }
//     roles:   a sheet's roles are SheetRole's names ("FocusTracker",
//              "Prompt3", "SlotA", "Expression", "PoseButton", "Keypad", ...)
//              and "Key" for the keys; 目次 has "SetButton", "SetName",
//              "SetTally", "QuitButton", "HomePageButton" and "PrintButton"
//              (the menu's item on the window, "プリント(P)…"). A page finds
//              a control by its role, never by its objectName.
//     目次's window also has menu: [{ objectName, text ("プリント(P)…"),
//              accessKey ("P") }], its context menu's items; its
//              SetButtons' accessibleDescription says what they open.
//
//   core.makeRandomSource()          real randomness: every reseed (each load
//                                    and Pose) takes crypto.getRandomValues
//   core.makeRandomSource([0.5, 0.25, ...])   the same after these reals
//                                    (each 0 <= r < 1, else a RangeError):
//                                    it yields them first, in order, and a
//                                    reseed while any remain starts nothing
//                                    new; then it is the page's own source,
//                                    reseeded as above at its next reseed. A
//                                    sheet loaded on the reals a load took
//                                    loads that same problem.
//   source.nextReal(), source.reseed(); source.delete() once no sheet uses it
//
//   const tally = new core.Tally();  the problems graded since the page
//                                    started, for every sheet; kept nowhere
//   const sheet = new core.Sheet(n, source, tally);   sheet.delete() when
//                                    done; the source and the tally must
//                                    outlive the sheet (new core.Sheet(n,
//                                    source): a sheet that counts nothing)
//   core.tallyText(tally, n)         set n's line, "きょう 7もん中 5もん ○"
//   sheet.load(); sheet.pose(); sheet.grade();
//   sheet.showModel(); sheet.hideModel();      while "答え合わせ" is held
//   sheet.boxFocused("Expression" | "Answer" | "Scratch");
//   sheet.pressKey(text); sheet.clearKey();    the keypad, by what a key does
//   sheet.setInput(box, { text, cursor, selectionStart, selectionLength })
//                                    every edit the page's box made (a text
//                                    alone puts the caret at its end); a text
//                                    longer than boxMaxLength is cut
//   sheet.view()   what the page shows now; the page applies every view it
//                  is given, after each operation:
//     { controls: { [role]: { visible, enabled, text } } (each role the
//       layout binds; text only where the control must be written now: at
//       the first view every control's, at a new problem the boxes the
//       problem fills, always the labels that follow the state; never a
//       pupil's box), inputs: { Expression | Answer | Scratch: { text,
//       cursor, selectionStart, selectionLength } }, focus: the box the
//       focus goes to now (after a Pose, after a key), or "" }
//
//   core.Testing   the tests' and benchmarks' surface, which a page never
//                  uses: seededSource(seed) (the worksheets' generator),
//                  poseType(sheet, t /* 0..10 */), pressKeyNamed(sheet,
//                  objectName) (false for no such key), input(sheet, box)
//                  (its edit state), changes(sheet) (how often it changed)
//                  The tests' own module (bunsho-core-testing.mjs, built from
//                  tests/web/core/testing/, never deployed) has the same
//                  bindings and scriptedSource([0.5, 0.25, ...]): a source
//                  that yields these reals (0 <= r < 1) in order, then from
//                  the first again.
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
//   core.composeWorksheet({ sets: [1, 3], problems: 12, seed: 12345,
//                           pupils: 1, paper: "a4", perPage: 3 })
//                 { title, printTitle (the print's, "小4文章問題①③ 12345":
//                   a PDF saved from it is offered under it), seed, sets,
//                   pupils, perPage, problems (the first sheet's):
//                   [{ number, set, type, prompt
//                   (values in the sentence), listedSlots ("（エ）　5"),
//                   promptRuns, listedRuns (the prompt and the listed
//                   values' line in runs a line never breaks inside),
//                   modelExpression, modelAnswer, and as paper prints them
//                   numberText "(1)", answerExpression "式　…",
//                   answerAnswer "答え　…" }], sheets (each pupil's of a
//                   class set, one alone): [{ seed, pupil (its 番, 0
//                   alone), footer, problems }],
//                   paper: { size ("a4" | "b5"), width, height, margin,
//                   contentWidth, contentHeight (mm: the paper portrait,
//                   its margins), lineSpacing (a wrapping run's, times the
//                   face's) },
//                   pages: [{ kind ("problems" and "answers" a sheet's,
//                   then a class set's "key"), number, pages (of its kind
//                   and sheet), heading, pageNumber ("1/3", "こたえ 1/1"),
//                   footer ("番号 12345", a key's "番号 12345〜12379"),
//                   sheet (its sheet's index; a key page's first pupil's),
//                   first, count (its problems; a key page's pupils), items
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
//                 and pages it. The request is checked as the desktop's
//                 dialog and command line check theirs (worksheetForm()'s
//                 ranges: sets listed, each once, taken in the list's
//                 order; problems, pupils and seed whole and in range, the
//                 seed no further than the last pupil's number allows;
//                 paper "a4" or "b5"; perPage 3, 4 or 6); a member left
//                 out is its default, the seed a new one; else it
//                 throws a RangeError that says what is wanted ("problems
//                 takes a number of problems from …")
//   core.newWorksheetSeed()          a seed from the clock
//   core.worksheetForm()             プリント's dialog, to draw it from:
//     { objectName, title, fields, accept, reject (buttons: { objectName,
//       text }) }; fields from the top, each { field ("sets" | "problems"
//       | "perPage" | "paper" | "answers" | "pupils" | "seed":
//       composeWorksheet's member it fills), kind,
//       objectName, label, accessKey ("S", or "" for none) } and by kind:
//       "choices": choices [{ objectName, text, value, checked }] and
//         leastChecked (to print);
//       "whole": minimum, maximum, initial (null: a new seed, from
//         newWorksheetSeed()), renew and note ({ objectName, text } or
//         null: a button that puts a new seed in, words under the field),
//         maximumLessBy (null, or the field whose value less one the
//         maximum is less by: the seed's, by the pupils);
//       "oneOf": options [{ objectName, text, name, value (what
//         composeWorksheet takes), checked }], a radio button each;
//       "check": checked (label: the box's own words)
//   core.coreCharacters()            every character the core's texts can
//                                    show, as one string, sorted by code point

#include "Bindings.h"
#include "WebCore.h"
#include "drill/Tally.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetForm.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using emscripten::val;
using namespace bunsho;
using namespace bunsho::web;

namespace bunsho::web {

// A JavaScript error of the page's own (RangeError, TypeError), thrown
// without building code at run time: the page's policy allows no eval.
EM_JS(void, throwPageError, (const char *type, const char *message),
      { throw new globalThis[UTF8ToString(type)](UTF8ToString(message)); });

// The same with a message of the core's own words.
EM_JS(void, throwPageErrorText, (const char *type, const char16_t *message),
      { throw new globalThis[UTF8ToString(type)](UTF16ToString(message)); });

void throwError(const char *type, const std::string &message)
{
    throwPageError(type, message.c_str());
    __builtin_unreachable();
}

} // namespace bunsho::web

namespace {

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
    return int(std::clamp(number, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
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

// The page's source after a given list of reals: it yields them first, in
// order, and a reseed while any of them remain starts nothing new; once they
// are used it is the page's own source. So a sheet loaded on the reals that
// drew a problem before the core came loads that same problem, and every
// Pose after it draws from the page's randomness.
class ReplayingRandomSource final : public RandomSource
{
public:
    explicit ReplayingRandomSource(std::vector<double> reals)
        : m_reals(std::move(reals))
    {
    }
    void reseed() override
    {
        if (m_next == m_reals.size())
            m_page.reseed();
    }
    double nextReal() override
    {
        return m_next < m_reals.size() ? m_reals[m_next++] : m_page.nextReal();
    }

private:
    std::vector<double> m_reals;
    std::size_t m_next = 0;
    PageRandomSource m_page;
};

std::unique_ptr<RandomSource> makeRandomSource()
{
    return std::make_unique<PageRandomSource>();
}

std::unique_ptr<RandomSource> makeReplayingSource(const val &reals)
{
    if (reals.isUndefined())
        return makeRandomSource();
    if (!reals.isArray())
        throwError("TypeError", "makeRandomSource takes an array of reals, each 0 <= r < 1");
    std::vector<double> values;
    const int length = reals["length"].as<int>();
    values.reserve(length);
    for (int k = 0; k < length; ++k) {
        const val real = reals[k];
        const double value =
            real.typeOf().as<std::string>() == "number" ? real.as<double>() : std::nan("");
        if (!(value >= 0 && value < 1))
            throwError("RangeError", "makeRandomSource takes reals, each 0 <= r < 1");
        values.push_back(value);
    }
    return std::make_unique<ReplayingRandomSource>(std::move(values));
}

// A sheet for the page.
class PageSheet
{
public:
    PageSheet(const ProblemSet &set, RandomSource &random, Tally *tally)
        : m_sheet(set, random, tally)
    {
    }

    static PageSheet *create(int number, RandomSource &random)
    {
        return new PageSheet(setNumbered(number), random, nullptr);
    }

    static PageSheet *createCounted(int number, RandomSource &random, Tally *tally)
    {
        return new PageSheet(setNumbered(number), random, tally);
    }

    void load() { m_sheet.state().load(); }
    void pose() { m_sheet.state().pose(); }
    void grade() { m_sheet.state().grade(); }
    void showModel() { m_sheet.state().showModel(); }
    void hideModel() { m_sheet.state().hideModel(); }
    void boxFocused(const std::u16string &box) { m_sheet.state().boxFocused(boxNamed(box)); }
    void pressKey(const std::u16string &text) { m_sheet.state().pressKey(text); }
    void clearKey() { m_sheet.state().clearKey(); }
    void setInput(const std::u16string &box, const val &state)
    {
        m_sheet.state().setInput(boxNamed(box), editStateOf(state));
    }
    val view() { return toJs(m_sheet.view()); }

    Sheet &sheet() { return m_sheet; }

private:
    Sheet m_sheet;
};

// The testing surface, for the tests and benchmarks alone: the worksheets'
// generator as a sheet's source, so that a test or a benchmark draws the
// same problems as the native core, and what a page never asks of a sheet.
struct Testing
{
    static std::unique_ptr<RandomSource> seededSource(double seed)
    {
        if (!(seed >= 0 && seed < 18446744073709551616.0) || seed != std::floor(seed))
            throwError("RangeError", "a seed is a whole number from 0");
        return std::make_unique<SeededRandomSource>(std::uint64_t(seed));
    }

    static void poseType(PageSheet &sheet, int type)
    {
        if (type < 0 || type > 10)
            throwError("RangeError", "a problem type is 0 to 10");
        sheet.sheet().state().pose(type);
    }

    static bool pressKeyNamed(PageSheet &sheet, const std::u16string &name)
    {
        return sheet.sheet().pressKeyNamed(name);
    }

    static val input(PageSheet &sheet, const std::u16string &box)
    {
        return toJs(editStateValue(sheet.sheet().state().input(boxNamed(box))));
    }

    static int changes(PageSheet &sheet) { return sheet.sheet().changes(); }
};

// The line of set number's tally, as 目次 and the sheet show it.
std::u16string tallyTextJs(const Tally &tally, int number)
{
    return tallyText(tally.of(setNumbered(number).number));
}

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

// A member as given: a number, NaN for what is none, fallback where it is
// left out.
double numberMember(const val &object, const char *name, double fallback)
{
    const val member = object[name];
    if (member.isUndefined() || member.isNull())
        return fallback;
    return member.typeOf().as<std::string>() == "number" ? member.as<double>() : std::nan("");
}

val composeWorksheetJs(const val &options)
{
    if (!isObject(options))
        throwError("TypeError", "a worksheet is asked for as { sets, problems, seed }");
    const val sets = options["sets"];
    if (!sets.isArray())
        throwError("TypeError", "sets is an array of set numbers");
    WorksheetEntries entries;
    for (double number : emscripten::vecFromJSArray<double>(sets))
        entries.setNumbers.push_back(number);
    entries.problems = numberMember(options, "problems", WorksheetRequest::DefaultProblems);
    entries.seed = numberMember(options, "seed", double(newWorksheetSeed()));
    entries.pupils = numberMember(options, "pupils", WorksheetRequest::MinPupils);
    entries.perPage = numberMember(options, "perPage", WorksheetRequest::DefaultPerPage);
    const val paper = options["paper"];
    if (!paper.isUndefined() && !paper.isNull())
        entries.paper = paper.typeOf().as<std::string>() == "string" ? paper.as<std::u16string>()
                                                                     : std::u16string();
    const CheckedWorksheetRequest checked = makeWorksheetRequest(entries);
    if (!checked.request) {
        // The seed's range, for as many pupils as were asked for.
        const int pupils = std::isfinite(entries.pupils)
            ? int(std::clamp(entries.pupils, double(WorksheetRequest::MinPupils),
                             double(WorksheetRequest::MaxPupils)))
            : WorksheetRequest::MinPupils;
        throwPageErrorText(
            "RangeError",
            wrongFieldMessage(checked.wrong, worksheetFieldName(checked.wrong), pupils)
                .english.c_str());
    }
    return toJs(worksheetValue(*checked.request));
}

double newWorksheetSeedJs()
{
    return double(newWorksheetSeed());
}

val worksheetFormJs()
{
    return toJs(worksheetFormValue());
}

} // namespace

EMSCRIPTEN_BINDINGS(bunsho_core)
{
    using namespace emscripten;
    class_<RandomSource>("RandomSource")
        .function("nextReal", &RandomSource::nextReal)
        .function("reseed", &RandomSource::reseed);
    function("makeRandomSource", &makeRandomSource);
    function("makeRandomSource", &makeReplayingSource);

    class_<PageSheet>("Sheet")
        .constructor(&PageSheet::create, allow_raw_pointers())
        .constructor(&PageSheet::createCounted, allow_raw_pointers())
        .function("load", &PageSheet::load)
        .function("pose", &PageSheet::pose)
        .function("grade", &PageSheet::grade)
        .function("showModel", &PageSheet::showModel)
        .function("hideModel", &PageSheet::hideModel)
        .function("boxFocused", &PageSheet::boxFocused)
        .function("pressKey", &PageSheet::pressKey)
        .function("clearKey", &PageSheet::clearKey)
        .function("setInput", &PageSheet::setInput)
        .function("view", &PageSheet::view);

    class_<Testing>("Testing")
        .class_function("seededSource", &Testing::seededSource)
        .class_function("poseType", &Testing::poseType)
        .class_function("pressKeyNamed", &Testing::pressKeyNamed)
        .class_function("input", &Testing::input)
        .class_function("changes", &Testing::changes);

    class_<Tally>("Tally").constructor<>();
    function("tallyText", &tallyTextJs);

    function("problemSets", &problemSetsJs);
    function("contentsLayout", &contentsLayoutJs);
    function("sheetLayout", &sheetLayoutJs);
    constant("boxMaxLength", BoxMaxLength);
    function("typeInto", &typeIntoJs);
    function("composeWorksheet", &composeWorksheetJs);
    function("newWorksheetSeed", &newWorksheetSeedJs);
    function("worksheetForm", &worksheetFormJs);
    function("coreCharacters", &coreCharacters);
}
