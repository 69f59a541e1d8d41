// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's core: the bindings of its WebAssembly modules. Every
// answer is a plain JavaScript value (objects, arrays, numbers, booleans,
// strings); strings are the core's UTF-16 code units exactly, lone halves
// of surrogate pairs included, both ways.
//
// The page's first sheet needs the sheet module, core/bunsho-core.mjs +
// .wasm (SheetBindings.cpp and SheetBindings.js): the sources, the tally,
// the sheet, the boxes' rules on typed text and the testing surface, with
// only the compatibility forms that the keypads read
// (keypadCompatibilityForms(), drill/CompatibilityForms.h). プリント's
// worksheets come in the print module, core/bunsho-print.mjs + .wasm
// (PrintBindings.cpp and PrintBindings.js), which web/ui/print.js loads
// itself once the first sheet shows. The build's own module
// (bunsho-core-tables) and the tests' (bunsho-core-testing) have every
// binding below, the windows' layouts (LayoutBindings.cpp) among them.
//
//   import createCore from './core/bunsho-core.mjs';
//   const core = await createCore();            // Node: createCore({ wasmBinary })
//   import createPrint from './core/bunsho-print.mjs';
//   const print = await createPrint();
//
// Of the build's and the tests' modules alone:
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
// Of the sheet module (and the build's and the tests'):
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
//                                    (tally.delete() once no sheet uses it)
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
//   sheet.view()   what the page shows now (its JSON handed over as UTF-16
//                  code units and parsed by the engine); the page applies
//                  every view it is given, after each operation:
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
//                  recordingSource(seed) (the same, keeping what it yields:
//                  source.recorded(), the reals so far, which
//                  makeRandomSource(reals) replays),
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
//   Every function of the page's two modules is a plain function of the
//   module's, which SheetBindings.js and PrintBindings.js call on the
//   addresses of what they make (sources, tallies, sheets) and give this
//   API: embind's generic caller would cost a Pose as much again as the
//   core's own work, and its runtime would weigh on the first visit
//   twice. Only the build's and the tests' modules have embind, for the
//   layouts.
//
// Of the print module (and the build's and the tests'):
//   print.composeWorksheet({ sets: [1, 3], problems: 12, seed: 12345,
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
//   print.newWorksheetSeed()         a seed from the clock
//   print.worksheetForm()            プリント's dialog, to draw it from:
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
// Of the build's and the tests' modules alone:
//   core.coreCharacters()            every character the core's texts can
//                                    show, as one string, sorted by code point

#include "Bindings.h"

#include "foundations/Utf16.h"
#include "sets/ProblemSets.h"
#include "web/WebCore.h"

#include <emscripten.h>

namespace bunsho::web {

namespace {

// A JavaScript error of the page's own (RangeError, TypeError), thrown
// without building code at run time: the page's policy allows no eval.
EM_JS(void, throwPageError, (const char *type, const char *message),
      { throw new globalThis[UTF8ToString(type)](UTF8ToString(message)); });

// What the page hands over (texts one after another, or reals) and what it
// is answered (one text), as UTF-16 code units.
std::u16string input;
std::vector<double> reals;
std::u16string output;

} // namespace

void throwError(const char *type, const std::string &message)
{
    throwPageError(type, message.c_str());
    __builtin_unreachable();
}

void throwErrorText(const char *type, const std::u16string &message)
{
    throwError(type, utf8Text(message));
}

const ProblemSet &setNumbered(int number)
{
    const ProblemSet *set = listedSet(number);
    if (!set)
        throwError("RangeError", "no problem set " + std::to_string(number));
    return *set;
}

InputBox boxNamed(std::u16string_view name)
{
    const auto box = inputBoxNamed(name);
    if (!box)
        throwError("RangeError", "no such box (Expression, Answer or Scratch)");
    return *box;
}

std::u16string_view Inputs::next(int length)
{
    const std::u16string_view text = std::u16string_view(input).substr(m_at, length);
    m_at += length;
    return text;
}

std::span<const double> handedReals(int count)
{
    return std::span<const double>(reals).first(std::min(std::size_t(count), reals.size()));
}

int answerText(std::u16string_view text)
{
    output = text;
    return int(output.size());
}

int answerJson(const Value &value)
{
    const std::string json = toJson(value);
    output.clear();
    output.reserve(json.size());
    // toJson writes well-formed UTF-8, a lone half of a pair as its escape.
    for (std::size_t at = 0; at < json.size();) {
        const auto lead = static_cast<unsigned char>(json[at]);
        const int size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = size == 1 ? lead : lead & (0x7F >> size);
        for (int k = 1; k < size; ++k)
            c = (c << 6) | (static_cast<unsigned char>(json[at + k]) & 0x3F);
        at += size;
        if (c < 0x10000) {
            output += char16_t(c);
        } else {
            output += char16_t(0xD800 + ((c - 0x10000) >> 10));
            output += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return int(output.size());
}

} // namespace bunsho::web

// The buffers Buffers.js writes and reads.
extern "C" {

// The input buffer, room for length code units made.
EMSCRIPTEN_KEEPALIVE char16_t *bunsho_input(int length)
{
    bunsho::web::input.resize(std::size_t(length));
    return bunsho::web::input.data();
}

// The buffer of reals, room for count of them made.
EMSCRIPTEN_KEEPALIVE double *bunsho_reals(int count)
{
    bunsho::web::reals.resize(std::size_t(count));
    return bunsho::web::reals.data();
}

// The last answer's code units.
EMSCRIPTEN_KEEPALIVE const char16_t *bunsho_output()
{
    return bunsho::web::output.data();
}

} // extern "C"
