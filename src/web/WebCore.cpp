// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebCore.h"

#include "drill/BoxText.h"
#include "drill/Hint.h"
#include "drill/Keypad.h"
#include "drill/ProblemBank.h"
#include "drill/Tally.h"
#include "foundations/InternalError.h"
#include "foundations/Numbers.h"
#include "foundations/Utf16.h"
#include "layout/ContentsLayout.h"
#include "layout/SheetLayout.h"
#include "layout/SheetView.h"
#include "sets/ProblemSets.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetDrawing.h"
#include "worksheet/WorksheetForm.h"
#include "worksheet/WorksheetLines.h"
#include "worksheet/WorksheetPages.h"

#include <algorithm>
#include <array>
#include <set>
#include <variant>

namespace bunsho::web {

namespace {

// Builds the Value trees the page reads for the list of sets, the windows and a sheet's view, and
// works out what typed text does to a box. Layout rows pass through controlValue, which gives
// every member a neutral default; the two layout builders then overwrite the members that a role,
// a set or a key needs. A Sheet owns the drill's state, listens to it, and turns the mirror's view
// into the page's shape through viewValue. InputBoxNames is indexed by InputBox and runs parallel
// to the inputs of a SheetView, so its order must stay that of the enum.
constexpr std::u16string_view InputBoxNames[InputBoxCount] = {u"Expression", u"Answer", u"Scratch"};

// Frame leaves the switch by break and takes the last return, so every path returns a name. With
// no default label, a compiler can warn when a new kind is not handled here.
std::u16string_view kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return u"Label";
    case ControlKind::TextBox:
        return u"TextBox";
    case ControlKind::Button:
        return u"Button";
    case ControlKind::Frame:
        break;
    }
    return u"Frame";
}

// "#rrggbb", or "" for the platform's own colour.
std::u16string colourText(Rgb colour)
{
    if (colour == NoColour)
        return {};
    static constexpr char16_t hex[] = u"0123456789abcdef";
    std::u16string text = u"#";
    // Takes the six hex digits from the highest down: 0x1A2B3C gives 1 at shift 20, a at shift 16,
    // and so on to c at shift 0, so "#1a2b3c".
    for (int shift = 20; shift >= 0; shift -= 4)
        text += hex[(colour >> shift) & 0xF];
    return text;
}

Value fontValue(const FontStyle &font)
{
    Value value = Value::object();
    value.set("points", font.points);
    value.set("bold", font.bold);
    return value;
}

// What governs whether a role's control shows, as the window mirrors it.
std::u16string_view visibilityRule(SheetRole role)
{
    // Both range tests depend on the order of SheetRole: a role inserted between Prompt1 and
    // Prompt10, or between SlotCaptionA and SlotE, would silently take that range's rule.
    if (role >= SheetRole::Prompt1 && role <= SheetRole::Prompt10)
        return u"prompt";
    if (role >= SheetRole::SlotCaptionA && role <= SheetRole::SlotE)
        return u"slot";
    switch (role) {
    case SheetRole::WorkField1:
    case SheetRole::WorkField2:
        return u"never";
    case SheetRole::ModelCaption:
    case SheetRole::ModelExpression:
    case SheetRole::ModelAnswer:
        return u"model";
    case SheetRole::ExpressionMark:
    case SheetRole::AnswerMark:
        return u"marks";
    case SheetRole::Hint:
        return u"hint";
    // A role with no rule of its own lands here, so a newly added role shows at all times until it
    // gets a case above.
    default:
        return u"always";
    }
}

// The row as the page's control: every member on every control, so that
// all controls share one shape.
Value controlValue(const ControlRow &row, std::u16string_view role, std::u16string_view parent,
                   TwipsRect place, int order)
{
    Value value = Value::object();
    value.set("objectName", row.objectName);
    value.set("role", role);
    value.set("kind", kindName(row.kind));
    value.set("caption", row.caption);
    value.set("left", place.left);
    value.set("top", place.top);
    value.set("width", place.width);
    value.set("height", place.height);
    value.set("parent", parent);
    value.set("points", row.font.points);
    value.set("bold", row.font.bold);
    value.set("background", colourText(row.background));
    value.set("foreground", colourText(row.foreground));
    // look is a set of bits; comparing the masked bit with 0 hands the page a true boolean instead
    // of the bit's number.
    value.set("centred", (row.look & Centred) != 0);
    value.set("autoSize", (row.look & AutoSize) != 0);
    value.set("growDown", (row.look & GrowDown) != 0);
    value.set("wordWrap", (row.look & WordWrap) != 0);
    value.set("borderless", (row.look & Borderless) != 0);
    value.set("singleBorder", (row.look & SingleBorder) != 0);
    value.set("tab", row.tab);
    value.set("order", order);
    // The desktop lowers every label of a window under its other controls.
    value.set("layer", row.kind == ControlKind::Label ? 0 : 1);
    value.set("accessibleName", u"");
    value.set("accessibleDescription", u"");
    // The letter that presses a button from the keyboard ("P"), or none.
    value.set("accessKey", u"");
    // The same limit that typeInto cuts to, so the page's own box and the core agree on the
    // longest text; 0 on a control that takes no text.
    value.set("maxLength", row.kind == ControlKind::TextBox ? BoxMaxLength : 0);
    value.set("keyAction", u"");
    value.set("keyText", u"");
    // From here on the members are defaults. sheetLayoutValue replaces visibleWhen for each
    // control of its layout, while the keypad's keys and the contents window's controls keep
    // "always".
    value.set("visibleWhen", u"always");
    value.set("enabledWhen", u"always");
    value.set("inputBox", u"");
    value.set("live", false);
    value.set("spoken", Value::array());
    value.set("hiddenState", false);
    value.set("captionRuns", Value::array());
    // 0 means that the control belongs to no set; contentsLayoutValue writes the set's number on
    // the buttons, names and tallies.
    value.set("set", 0);
    return value;
}

// The controls array starts empty but must be present, because controlsOf looks it up and the
// callers push into it.
Value windowValue(std::u16string_view objectName, std::u16string_view caption, int width,
                  int height, Rgb background, const FontStyle &font)
{
    Value value = Value::object();
    value.set("objectName", objectName);
    value.set("caption", caption);
    value.set("width", width);
    value.set("height", height);
    value.set("background", colourText(background));
    value.set("foreground", u"");
    value.set("font", fontValue(font));
    value.set("controls", Value::array());
    return value;
}

// The cast is sound because window itself is not const; find merely returns a pointer to const.
// The result is dereferenced without a test, so window must come from windowValue. Callers finish
// with the reference before they give the window any further member.
Value &controlsOf(Value &window)
{
    return const_cast<Value &>(*window.find("controls"));
}

// A key as the page names it: "P", or "" for none.
std::u16string keyText(const KeyedWords &words)
{
    // The two-argument constructor makes a string of one character from the key.
    return words.accessKey == NoAccessKey ? std::u16string() : std::u16string(1, words.accessKey);
}

// The pointer leads into layout.controls, so it is valid only while that layout lives unchanged.
// It is null when no control has the role.
const SheetControl *controlOfRole(const SheetLayout &layout, SheetRole role)
{
    const auto found = std::ranges::find(layout.controls, role, &SheetControl::role);
    return found == layout.controls.end() ? nullptr : &*found;
}

} // namespace

const ProblemSet *listedSet(int number)
{
    return findProblemSet(number);
}

// The match is exact, case included: "Answer" gives InputBox(1), while "answer" gives nothing.
std::optional<InputBox> inputBoxNamed(std::u16string_view name)
{
    for (int k = 0; k < InputBoxCount; ++k) {
        if (InputBoxNames[k] == name)
            return InputBox(k);
    }
    return std::nullopt;
}

std::u16string_view inputBoxName(InputBox box)
{
    return InputBoxNames[index(box)];
}

Value problemSetsValue()
{
    Value sets = Value::array();
    for (const ProblemSet &set : problemSets()) {
        Value value = Value::object();
        value.set("number", set.number);
        value.set("name", set.name);
        // The page's caption is the set's windowCaption, the same text that sheetLayoutValue puts
        // on the sheet's window; the shorter key "name" carries set.name.
        value.set("caption", set.windowCaption);
        sets.push(std::move(value));
    }
    return sets;
}

Value contentsLayoutValue()
{
    const ContentsLayout layout = contentsLayout();
    Value window = windowValue(layout.objectName, layout.caption, layout.clientWidth,
                               layout.clientHeight, layout.background, layout.windowFont);
    Value &controls = controlsOf(window);
    // The counter runs on through all the loops and single buttons, so it equals each control's
    // index in the array. With three sets the buttons are 0 to 2, the names 3 to 5, the tallies 6
    // to 8, and the last three buttons 9 to 11.
    int order = 0;
    // Made in the order the desktop makes them: the sets' buttons, their
    // names, then "終了", "ホームページへようこそ" and "プリント(P)…".
    for (const ContentsLayout::SetRows &set : layout.sets) {
        // push returns the element now in the array, so the members set below change the stored
        // control. The reference is dropped before the next push.
        Value &button =
            controls.push(controlValue(set.button, u"SetButton", u"", set.button.place, order++));
        button.set("set", set.setNumber);
        button.set("accessibleDescription", set.buttonDescription);
    }
    for (const ContentsLayout::SetRows &set : layout.sets) {
        Value &label =
            controls.push(controlValue(set.label, u"SetName", u"", set.label.place, order++));
        label.set("set", set.setNumber);
    }
    // Each set's tally, which the page writes from the drill's tally.
    for (const ContentsLayout::SetRows &set : layout.sets) {
        Value &tally =
            controls.push(controlValue(set.tally, u"SetTally", u"", set.tally.place, order++));
        tally.set("set", set.setNumber);
    }
    controls.push(controlValue(layout.quit, u"QuitButton", u"", layout.quit.place, order++));
    controls.push(
        controlValue(layout.homePage, u"HomePageButton", u"", layout.homePage.place, order++));
    // "プリント(P)…", by the words and key of the menu's item.
    const ContentsLayout::KeyedButton &printButton = layout.printButton;
    Value &print = controls.push(
        controlValue(printButton.row, u"PrintButton", u"", printButton.row.place, order++));
    // Replaces the caption that controlValue took from the row, so that the button's text and its
    // accessKey both come from printButton.words.
    print.set("caption", withAccessKey(printButton.words, u""));
    print.set("accessKey", keyText(printButton.words));
    print.set("accessibleName", printButton.accessibleName);
    print.set("accessibleDescription", printButton.accessibleDescription);
    // The context menu, as the page shows its items: "プリント(P)…".
    Value menu = Value::array();
    Value item = Value::object();
    item.set("objectName", layout.printWorksheet.objectName);
    item.set("text", withAccessKey(layout.printWorksheet.words, u""));
    item.set("accessKey", keyText(layout.printWorksheet.words));
    menu.push(std::move(item));
    window.set("menu", std::move(menu));
    return window;
}

// Goes through the layout's controls first and its keys second, with one running order number.
// Each control starts from controlValue's defaults and is then adjusted by tests on its role, so a
// role that meets none of the tests keeps the defaults.
Value sheetLayoutValue(const ProblemSet &set)
{
    const SheetLayout &layout = set.layout();
    const ProblemBank &bank = set.bank();
    Value window = windowValue(layout.objectName, set.windowCaption, layout.clientWidth,
                               layout.clientHeight, layout.background, layout.windowFont);
    Value &controls = controlsOf(window);
    int order = 0;
    for (const SheetControl &control : layout.controls) {
        Value &value = controls.push(
            controlValue(control.row, roleName(control.role), u"", control.row.place, order++));
        // The role's distance from Prompt1 is the Prompt's number: Prompt1 gives 0 and Prompt3
        // gives 2. This needs both enums to list the prompts in the same order without gaps. The
        // bank's caption then replaces the row's.
        if (control.role >= SheetRole::Prompt1 && control.role <= SheetRole::Prompt10) {
            const std::u16string_view caption =
                bank.promptCaption(Prompt(int(control.role) - int(SheetRole::Prompt1)));
            value.set("caption", caption);
            // Runs that a line of the prompt never breaks inside, as on
            // paper: a number with what follows it, a unit in full-width
            // letters.
            Value runs = Value::array();
            for (const std::u16string &run : unbrokenRuns(caption))
                runs.push(run);
            value.set("captionRuns", std::move(runs));
        }
        value.set("visibleWhen", visibilityRule(control.role));
        // The one control whose enabledWhen differs from "always"; the page gets a rule's name
        // here, and the current state with each view.
        if (control.role == SheetRole::ShowModelButton)
            value.set("enabledWhen", u"showModelEnabled");
        // Numbers the box by its role's distance from the Expression box's role, so the input
        // roles must follow one another in the order of InputBoxNames: one past Expression gives
        // 1, "Answer".
        if (isInputBox(control.role))
            value.set(
                "inputBox",
                inputBoxName(InputBox(int(control.role) - int(inputRole(InputBox::Expression)))));
        // The marks and the hint are told to assistive technology as they
        // are given; the marks each by its spoken name: [{ shown, spoken }].
        if (isLive(control.role))
            value.set("live", true);
        if (isMark(control.role)) {
            // Each mark's control carries the whole table, because which mark it will show is not
            // known when the layout is built.
            Value spoken = Value::array();
            for (const SpokenText &mark : SpokenMarks) {
                Value item = Value::object();
                item.set("shown", mark.shown);
                item.set("spoken", mark.spoken);
                spoken.push(std::move(item));
            }
            value.set("spoken", std::move(spoken));
        }
        value.set("hiddenState", holdsHiddenState(control.role));
        // A role without an entry keeps the empty name and description. The loop does not stop at
        // a match, so with two entries for one role the later would win.
        for (const AccessibleText &text : AccessibleTexts) {
            if (text.role == control.role) {
                value.set("accessibleName", text.name);
                value.set("accessibleDescription", text.description);
            }
        }
    }
    // The keys lie in the keypad's frame; their rows place them in the
    // window, the page in the frame as the desktop does.
    const SheetControl *frame = controlOfRole(layout, SheetRole::Keypad);
    // A layout with keys must also bind SheetRole::Keypad: frame is null otherwise, and it is
    // dereferenced for each key.
    for (const KeyRow &key : layout.keys) {
        const ControlRow row = key.control();
        // Subtracting the frame's corner makes the place relative to the frame, with the size
        // unchanged: a key at left 3240 in a frame at left 3000 gets left 240.
        const TwipsRect place{row.place.left - frame->row.place.left,
                              row.place.top - frame->row.place.top, row.place.width,
                              row.place.height};
        Value &value =
            controls.push(controlValue(row, u"Key", frame->row.objectName, place, order++));
        // Any action other than Clear is named "Insert", so a new KeyAction needs its own name
        // here.
        value.set("keyAction", key.key.action == KeyAction::Clear ? u"Clear" : u"Insert");
        value.set("keyText", key.key.text);
        value.set("accessibleDescription", keyDescription(key.key.action));
    }
    return window;
}

std::optional<Entry> entryNamed(std::u16string_view name)
{
    if (name == u"key")
        return Entry::Key;
    if (name == u"composition")
        return Entry::Composition;
    if (name == u"paste")
        return Entry::Paste;
    if (name == u"drop")
        return Entry::Drop;
    return std::nullopt;
}

// typeInto and viewValue share this shape, so the page can read a box's state in the same way from
// both; typeInto adds its two further members afterwards.
Value editStateValue(const EditState &state)
{
    Value value = Value::object();
    value.set("text", state.text);
    value.set("cursor", state.cursor);
    value.set("selectionStart", state.selectionStart);
    value.set("selectionLength", state.selectionLength);
    return value;
}

Value typeInto(const KeyboardText &keyboard, const EditState &given, std::u16string_view inserted,
               Entry entry)
{
    // The state as a box holds it: caret and selection inside the text.
    const EditState state = fittedEditState(given, BoxMaxLength);

    // What a paste, a drop or an input method brings is cleaned alike: no
    // line breaks, no control characters.
    const bool pasted = entry == Entry::Paste || entry == Entry::Drop;
    // A typed key is the one entry passed on as it came; the other three go through pastedText
    // first.
    const bool cleaned = pasted || entry == Entry::Composition;
    // The order matters: the text is cleaned, then converted by the keyboard, and cut to length
    // last, so that the limit counts the characters that would really go into the box.
    const std::u16string written = fittingText(
        state, keyboard.written(cleaned ? pastedText(inserted) : std::u16string(inserted)),
        BoxMaxLength);

    // Nothing written leaves the box as it is; a paste of nothing over a
    // selection removes it.
    const bool changes = !written.empty() || (pasted && state.selectionLength > 0);
    // With three characters selected, a paste that cleans to nothing still counts as a change and
    // inserts an empty text over them. A key or a composition that writes nothing keeps the fitted
    // state, selection included.
    const EditState after = changes ? insertedInto(state, written, BoxMaxLength) : state;
    Value value = editStateValue(after);
    value.set("written", written);
    // Compared with given and not with the fitted state, so a caret or selection that had to be
    // moved inside the text also counts as changed, even when nothing was written.
    value.set("changed", after != given);
    return value;
}

// Members are initialised in the order the class declares them, and m_mirror takes m_state, so
// m_state must stay declared before it. m_set is a reference, so the set must outlive the sheet.
// The listener is registered last, so changes() counts nothing from the construction of the
// members.
Sheet::Sheet(const ProblemSet &set, RandomSource &random, Tally *tally)
    : m_set(set)
    , m_state(set.bank(), random)
    , m_mirror(set.layout(), m_state)
    , m_keyboard(set.keypadKeys())
{
    m_state.setTally(tally, set.number);
    m_state.setListener(this);
}

// m_state is destroyed after this body has run; detaching first keeps it from calling changed() on
// a Sheet that is already partly gone.
Sheet::~Sheet()
{
    m_state.setListener(nullptr);
}

// True says that a key of that name was found and pressed, not that the press altered anything.
bool Sheet::pressKeyNamed(std::u16string_view objectName)
{
    for (const KeyRow &key : m_set.keys()) {
        if (key.objectName == objectName) {
            press(m_state, key.key);
            return true;
        }
    }
    return false;
}

// Called by m_state as its listener. A caller can compare changes() before and after an action to
// learn whether the state reported something.
void Sheet::changed()
{
    ++m_changes;
}

Value Sheet::view()
{
    return viewValue(m_set.layout(), m_mirror.view());
}

Value viewValue(const SheetLayout &layout, const SheetView &view)
{
    Value controls = Value::object();
    for (const SheetControl &bound : layout.controls) {
        const ControlView &control = view[bound.role];
        const std::u16string_view role = roleName(bound.role);
        Value entry = Value::object();
        entry.set("visible", control.visible);
        entry.set("enabled", control.enabled);
        // A missing text tells the page to leave the control's text alone, which differs from an
        // empty text that is to be written.
        if (control.rewrite)
            entry.set("text", control.text);
        // Narrows the name one code unit at a time, which is right for ASCII alone, so role names
        // must stay ASCII; the same holds for the box names below.
        controls.set(std::string(role.begin(), role.end()), std::move(entry));
    }
    Value inputs = Value::object();
    for (int k = 0; k < InputBoxCount; ++k) {
        const std::u16string_view name = InputBoxNames[k];
        inputs.set(std::string(name.begin(), name.end()), editStateValue(view.inputs[k]));
    }
    Value value = Value::object();
    value.set("controls", std::move(controls));
    value.set("inputs", std::move(inputs));
    // The empty view is spelled out so that both branches have one type; it reaches the page as
    // "", meaning that the focus stays where it is.
    value.set("focus", view.focus ? inputBoxName(*view.focus) : std::u16string_view());
    return value;
}

} // namespace bunsho::web
