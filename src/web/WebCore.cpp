// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebCore.h"

#include "drill/BoxText.h"
#include "drill/Keypad.h"
#include "drill/ProblemBank.h"
#include "foundations/InternalError.h"
#include "foundations/Numbers.h"
#include "foundations/Utf16.h"
#include "layout/ContentsLayout.h"
#include "layout/SheetLayout.h"
#include "sets/ProblemSets.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetDrawing.h"
#include "worksheet/WorksheetLines.h"
#include "worksheet/WorksheetPages.h"

#include <algorithm>
#include <array>
#include <set>
#include <variant>

namespace bunsho::web {

namespace {

// The roles' names, in the order of SheetRole.
constexpr std::u16string_view RoleNames[] = {
    u"FocusTracker",      u"ProblemType",   u"Prompt1",        u"Prompt2",      u"Prompt3",
    u"Prompt4",           u"Prompt5",       u"Prompt6",        u"Prompt7",      u"Prompt8",
    u"Prompt9",           u"Prompt10",      u"SlotCaptionA",   u"SlotCaptionI", u"SlotCaptionU",
    u"SlotCaptionE",      u"SlotA",         u"SlotI",          u"SlotU",        u"SlotE",
    u"WorkField1",        u"WorkField2",    u"Expression",     u"Answer",       u"Scratch",
    u"ExpressionCaption", u"AnswerCaption", u"ExpressionMark", u"AnswerMark",   u"ModelCaption",
    u"ModelExpression",   u"ModelAnswer",   u"PoseButton",     u"GradeButton",  u"ShowModelButton",
    u"QuitButton",        u"Keypad",
};
static_assert(std::size(RoleNames) == SheetRoleCount, "a name for every role");

constexpr std::u16string_view InputBoxNames[InputBoxCount] = {u"Expression", u"Answer", u"Scratch"};

std::u16string_view roleName(SheetRole role)
{
    return RoleNames[int(role)];
}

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
    value.set("maxLength", row.kind == ControlKind::TextBox ? BoxMaxLength : 0);
    value.set("keyAction", u"");
    value.set("keyText", u"");
    value.set("visibleWhen", u"always");
    value.set("enabledWhen", u"always");
    value.set("set", 0);
    return value;
}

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

Value &controlsOf(Value &window)
{
    return const_cast<Value &>(*window.find("controls"));
}

const SheetControl *controlOfRole(const SheetLayout &layout, SheetRole role)
{
    const auto found = std::ranges::find(layout.controls, role, &SheetControl::role);
    return found == layout.controls.end() ? nullptr : &*found;
}

} // namespace

ScriptedSource::ScriptedSource(std::vector<double> reals)
    : m_reals(std::move(reals))
{
    if (!acceptable(m_reals))
        throw InternalError("a scripted source needs reals, each 0 <= r < 1");
}

bool ScriptedSource::acceptable(const std::vector<double> &reals)
{
    return !reals.empty() && std::ranges::all_of(reals, [](double r) { return r >= 0 && r < 1; });
}

double ScriptedSource::nextReal()
{
    const double real = m_reals[m_next];
    m_next = (m_next + 1) % m_reals.size();
    ++m_drawn;
    return real;
}

const ProblemSet *listedSet(int number)
{
    return findProblemSet(number);
}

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
    int order = 0;
    // Made in the order the desktop makes them: the sets' buttons, their
    // names, then "終了" and "ホームページへようこそ".
    for (const ContentsLayout::SetRows &set : layout.sets) {
        Value &button =
            controls.push(controlValue(set.button, u"SetButton", u"", set.button.place, order++));
        button.set("set", set.setNumber);
    }
    for (const ContentsLayout::SetRows &set : layout.sets) {
        Value &label =
            controls.push(controlValue(set.label, u"SetName", u"", set.label.place, order++));
        label.set("set", set.setNumber);
    }
    controls.push(controlValue(layout.quit, u"QuitButton", u"", layout.quit.place, order++));
    controls.push(
        controlValue(layout.homePage, u"HomePageButton", u"", layout.homePage.place, order++));
    return window;
}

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
        if (control.role >= SheetRole::Prompt1 && control.role <= SheetRole::Prompt10)
            value.set("caption",
                      bank.promptCaption(Prompt(int(control.role) - int(SheetRole::Prompt1))));
        value.set("visibleWhen", visibilityRule(control.role));
        if (control.role == SheetRole::ShowModelButton)
            value.set("enabledWhen", u"showModelEnabled");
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
    for (const KeyRow &key : layout.keys) {
        const ControlRow row = key.control();
        const TwipsRect place{row.place.left - frame->row.place.left,
                              row.place.top - frame->row.place.top, row.place.width,
                              row.place.height};
        Value &value =
            controls.push(controlValue(row, u"Key", frame->row.objectName, place, order++));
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
    EditState state = given;
    const int size = int(state.text.size());
    state.cursor = std::clamp(state.cursor, 0, size);
    state.selectionStart = std::clamp(state.selectionStart, 0, size);
    state.selectionLength = std::clamp(state.selectionLength, 0, size - state.selectionStart);

    // What is left of the maximum length once the selection is replaced.
    const int room = std::max(0, BoxMaxLength - (size - state.selectionLength));
    const bool pasted = entry == Entry::Paste || entry == Entry::Drop;
    const std::u16string written =
        cutToFit(keyboard.written(pasted ? pastedText(inserted) : std::u16string(inserted)),
                 std::size_t(room));

    // Nothing written leaves the box as it is; a paste of nothing over a
    // selection removes it.
    const bool changes = !written.empty() || (pasted && state.selectionLength > 0);
    EditState after = state;
    if (changes) {
        int at = state.cursor;
        if (state.selectionLength > 0) {
            at = state.selectionStart;
            after.text.erase(std::size_t(at), std::size_t(state.selectionLength));
        }
        after.text.insert(std::size_t(at), written);
        after.cursor = at + int(written.size());
        after.selectionStart = after.cursor;
        after.selectionLength = 0;
    }
    Value value = editStateValue(after);
    value.set("written", written);
    value.set("changed", after != given);
    return value;
}

namespace {

// "#rrggbb", as CSS writes a colour.
std::u16string colourText(paper::Colour colour)
{
    static constexpr char16_t digits[] = u"0123456789abcdef";
    std::u16string text = u"#";
    for (std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
        text += digits[channel >> 4];
        text += digits[channel & 0xf];
    }
    return text;
}

// A page's drawing: { kind: "rule", x1, y1, x2, y2, width, colour },
// { kind: "box", left, top, width, height, lineWidth, colour } and
// { kind: "text", text, points, bold, left, top, width, anchor ("left",
// "right"), wraps, flowsAfter, colour, and where it wraps its runs }.
Value drawingValue(const paper::PageDrawing &page)
{
    Value items = Value::array();
    for (const paper::Item &drawn : page.items) {
        Value item = Value::object();
        if (const auto *rule = std::get_if<paper::Rule>(&drawn)) {
            item.set("kind", u"rule");
            item.set("x1", rule->x1);
            item.set("y1", rule->y1);
            item.set("x2", rule->x2);
            item.set("y2", rule->y2);
            item.set("width", rule->width);
            item.set("colour", colourText(rule->colour));
        } else if (const auto *box = std::get_if<paper::Box>(&drawn)) {
            item.set("kind", u"box");
            item.set("left", box->left);
            item.set("top", box->top);
            item.set("width", box->width);
            item.set("height", box->height);
            item.set("lineWidth", box->lineWidth);
            item.set("colour", colourText(box->colour));
        } else {
            const auto &run = std::get<paper::TextRun>(drawn);
            item.set("kind", u"text");
            item.set("text", run.text);
            item.set("points", run.points);
            item.set("bold", run.bold);
            item.set("left", run.left);
            item.set("top", run.top);
            item.set("width", run.width);
            item.set("anchor", run.anchor == paper::Anchor::Right ? u"right" : u"left");
            item.set("wraps", run.wraps);
            item.set("flowsAfter", run.flowsAfter);
            item.set("colour", colourText(run.colour));
            // Runs a line never breaks inside.
            if (run.wraps) {
                Value runs = Value::array();
                for (const std::u16string &piece : unbrokenRuns(run.text))
                    runs.push(piece);
                item.set("runs", std::move(runs));
            }
        }
        items.push(std::move(item));
    }
    return items;
}

} // namespace

Value worksheetValue(const WorksheetRequest &request)
{
    const Worksheet worksheet = composeWorksheet(request);
    Value value = Value::object();
    value.set("title", worksheet.title);
    value.set("seed", double(worksheet.request.seed));
    Value sets = Value::array();
    for (int number : worksheet.request.setNumbers)
        sets.push(number);
    value.set("sets", std::move(sets));
    Value problems = Value::array();
    for (const WorksheetProblem &problem : worksheet.problems) {
        Value item = Value::object();
        item.set("number", problem.number);
        item.set("set", problem.kind.setNumber);
        item.set("type", problem.kind.problemType);
        item.set("prompt", problem.prompt);
        Value listed = Value::array();
        for (const std::u16string &slot : problem.listedSlots)
            listed.push(slot);
        item.set("listedSlots", std::move(listed));
        // The prompt and the listed values' line as paper sets them: runs
        // that a line never breaks inside.
        const auto runsOf = [](std::u16string_view text) {
            Value runs = Value::array();
            for (const std::u16string &run : unbrokenRuns(text))
                runs.push(run);
            return runs;
        };
        item.set("promptRuns", runsOf(problem.prompt));
        item.set("listedRuns", runsOf(listedText(problem)));
        item.set("modelExpression", problem.modelExpression);
        item.set("modelAnswer", problem.modelAnswer);
        item.set("numberText", paper::problemNumber(problem));
        item.set("answerExpression", paper::answerExpression(problem));
        item.set("answerAnswer", paper::answerAnswer(problem));
        problems.push(std::move(item));
    }
    value.set("problems", std::move(problems));
    // Its pages and the words on them, as the desktop's paper has them,
    // each with what is drawn on it where.
    const paper::Paper &sheet = paper::A4Portrait;
    Value paperValue = Value::object();
    paperValue.set("width", sheet.width);
    paperValue.set("height", sheet.height);
    paperValue.set("margin", sheet.margin);
    paperValue.set("contentWidth", sheet.contentWidth());
    paperValue.set("contentHeight", sheet.contentHeight());
    paperValue.set("lineSpacing", paper::WrappedLineSpacing);
    value.set("paper", std::move(paperValue));
    const std::vector<paper::PageDrawing> drawn = paper::drawing(worksheet);
    Value pages = Value::array();
    std::size_t pageIndex = 0;
    for (const paper::Page &page : paper::pages(worksheet)) {
        Value item = Value::object();
        item.set("items", drawingValue(drawn[pageIndex++]));
        item.set("kind", page.kind == paper::PageKind::Answers ? u"answers" : u"problems");
        item.set("number", page.number);
        item.set("pages", page.pages);
        item.set("heading", page.heading);
        item.set("pageNumber", page.pageNumber);
        item.set("first", double(page.first));
        item.set("count", double(page.count));
        pages.push(std::move(item));
    }
    value.set("pages", std::move(pages));
    value.set("footer", paper::footer(worksheet));
    value.set("score", paper::score(worksheet));
    Value words = Value::object();
    words.set("score", paper::ScoreWord);
    words.set("expression", paper::ExpressionWord);
    words.set("answer", paper::AnswerWord);
    words.set("working", paper::WorkingWord);
    Value nameRow = Value::array();
    for (std::u16string_view word : paper::NameRowWords)
        nameRow.push(word);
    words.set("nameRow", std::move(nameRow));
    value.set("words", std::move(words));
    return value;
}

namespace {

// Every text of a value, members' names aside.
void collectTexts(const Value &value, std::set<char32_t> &characters);

void collectText(std::u16string_view text, std::set<char32_t> &characters)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            characters.insert(codePointOf(unit, text[at + 1]));
            ++at;
        } else {
            characters.insert(unit);
        }
    }
}

void collectTexts(const Value &value, std::set<char32_t> &characters)
{
    if (value.isText()) {
        collectText(value.toText(), characters);
    } else if (value.isArray()) {
        for (const Value &element : value.toArray())
            collectTexts(element, characters);
    } else if (value.isObject()) {
        for (const auto &[name, member] : value.toObject()) {
            // Colours are no text on screen, nor the names of roles, kinds
            // and rules.
            static constexpr std::string_view shown[] = {"caption",
                                                         "name",
                                                         "keyText",
                                                         "title",
                                                         "prompt",
                                                         "listedSlots",
                                                         "modelExpression",
                                                         "modelAnswer",
                                                         "text",
                                                         "accessibleName",
                                                         "accessibleDescription",
                                                         "problems",
                                                         "controls",
                                                         "font"};
            if (member.isArray() || member.isObject()
                || std::ranges::find(shown, name) != std::end(shown))
                collectTexts(member, characters);
        }
    }
}

// Poses of every problem type of a set, each several times, loads among
// them: every piece of every model text, every prompt and every mark.
void collectSheetTexts(const ProblemSet &set, std::set<char32_t> &characters)
{
    SeededRandomSource random(std::uint64_t(set.number));
    Sheet sheet(set, random);
    sheet.state().load();
    collectTexts(sheet.view(), characters);
    for (int type = 0; type <= 10; ++type) {
        for (int round = 0; round < 8; ++round) {
            sheet.state().pose(type);
            collectTexts(sheet.view(), characters);
        }
        // A wrong answer, then the model's, each graded.
        sheet.state().grade();
        collectTexts(sheet.view(), characters);
        sheet.state().setInputText(InputBox::Expression, sheet.state().modelExpression());
        sheet.state().setInputText(InputBox::Answer, sheet.state().modelAnswer());
        sheet.state().grade();
        collectTexts(sheet.view(), characters);
    }
}

} // namespace

std::u16string coreCharacters()
{
    std::set<char32_t> characters;
    collectTexts(problemSetsValue(), characters);
    collectTexts(contentsLayoutValue(), characters);
    for (const ProblemSet &set : problemSets()) {
        collectTexts(sheetLayoutValue(set), characters);
        collectSheetTexts(set, characters);
    }
    // The captions of the problem type and the focus tracker, whatever the
    // state.
    collectText(problemTypeCaption(std::nullopt), characters);
    for (int type = 0; type <= 10; ++type)
        collectText(problemTypeCaption(type), characters);
    collectText(focusTrackerCaption(std::nullopt), characters);
    for (int k = 0; k < InputBoxCount; ++k)
        collectText(focusTrackerCaption(InputBox(k)), characters);
    // Every digit, sign and point a number can be written with.
    for (int digit = -9; digit <= 9; ++digit)
        collectText(numberText(digit + 0.5), characters);
    // Worksheets: every title of one or more sets, with their problems.
    std::vector<int> numbers;
    for (const ProblemSet &set : problemSets()) {
        numbers.push_back(set.number);
        WorksheetRequest request;
        request.setNumbers = {set.number};
        request.problems = WorksheetRequest::MaxProblems;
        collectTexts(worksheetValue(request), characters);
    }
    for (std::size_t first = 0; first < numbers.size(); ++first) {
        for (std::size_t second = first + 1; second < numbers.size(); ++second)
            collectText(worksheetTitle({numbers[first], numbers[second]}), characters);
    }
    collectText(worksheetTitle(numbers), characters);

    std::u16string text;
    for (char32_t c : characters) {
        // Line breaks and other controls are no characters of a face.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            continue;
        if (c >= 0x10000) {
            text += char16_t(0xD800 + ((c - 0x10000) >> 10));
            text += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += char16_t(c);
        }
    }
    return text;
}

Sheet::Sheet(const ProblemSet &set, RandomSource &random)
    : m_set(set)
    , m_state(set.bank(), random)
    , m_keyboard(set.keypadKeys())
{
    m_state.setListener(this);
}

Sheet::~Sheet()
{
    m_state.setListener(nullptr);
}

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

std::optional<InputBox> Sheet::takeFocusRequest()
{
    return std::exchange(m_focusRequest, std::nullopt);
}

void Sheet::changed()
{
    ++m_changes;
    if (m_outer)
        m_outer->changed();
}

void Sheet::focusRequested(InputBox box)
{
    m_focusRequest = box;
    if (m_outer)
        m_outer->focusRequested(box);
}

Value Sheet::view() const
{
    const SheetState &state = m_state;
    const SheetLayout &layout = m_set.layout();
    const ProblemBank &bank = m_set.bank();

    Value controls = Value::object();
    Value roles = Value::object();
    for (const SheetControl &control : layout.controls) {
        const SheetRole role = control.role;
        std::u16string text(control.row.caption);
        bool visible = true;
        bool enabled = true;
        if (role >= SheetRole::Prompt1 && role <= SheetRole::Prompt10) {
            const Prompt prompt = Prompt(int(role) - int(SheetRole::Prompt1));
            text = bank.promptCaption(prompt);
            visible = state.promptVisible(prompt);
        } else if (role >= SheetRole::SlotCaptionA && role <= SheetRole::SlotCaptionE) {
            visible = state.slotVisible(Box(int(role) - int(SheetRole::SlotCaptionA)));
        } else if (role >= SheetRole::SlotA && role <= SheetRole::WorkField2) {
            const Box box = Box(int(role) - int(SheetRole::SlotA));
            text = state.boxText(box);
            visible = state.slotVisible(box);
        } else if (isInputBox(role)) {
            text = state.inputText(InputBox(int(role) - int(SheetRole::Expression)));
        } else {
            switch (role) {
            case SheetRole::FocusTracker:
                text = focusTrackerCaption(state.focusTracker());
                break;
            case SheetRole::ProblemType:
                text = problemTypeCaption(state.problemType());
                break;
            case SheetRole::ExpressionMark:
                text = state.expressionMark();
                visible = state.marksVisible();
                break;
            case SheetRole::AnswerMark:
                text = state.answerMark();
                visible = state.marksVisible();
                break;
            case SheetRole::ModelCaption:
                visible = state.modelVisible();
                break;
            case SheetRole::ModelExpression:
                text = state.modelExpression();
                visible = state.modelVisible();
                break;
            case SheetRole::ModelAnswer:
                text = state.modelAnswer();
                visible = state.modelVisible();
                break;
            case SheetRole::ShowModelButton:
                enabled = state.showModelEnabled();
                break;
            default:
                break;
            }
        }
        Value entry = Value::object();
        entry.set("role", roleName(role));
        entry.set("text", std::move(text));
        entry.set("visible", visible);
        entry.set("enabled", enabled);
        controls.set(std::string(control.row.objectName.begin(), control.row.objectName.end()),
                     std::move(entry));
        roles.set(std::string(roleName(role).begin(), roleName(role).end()),
                  control.row.objectName);
    }

    // The keys stand as they are laid out.
    for (const KeyRow &key : layout.keys) {
        Value entry = Value::object();
        entry.set("role", u"Key");
        entry.set("text", key.key.text);
        entry.set("visible", true);
        entry.set("enabled", true);
        controls.set(std::string(key.objectName.begin(), key.objectName.end()), std::move(entry));
    }

    Value inputs = Value::object();
    for (int k = 0; k < InputBoxCount; ++k) {
        const std::u16string_view name = InputBoxNames[k];
        inputs.set(std::string(name.begin(), name.end()), editStateValue(state.input(InputBox(k))));
    }
    Value slots = Value::object();
    for (Box box : {Box::A, Box::I, Box::U, Box::E, Box::WorkField1, Box::WorkField2}) {
        const std::u16string_view name = roleName(boxRole(box));
        Value slot = Value::object();
        slot.set("text", state.boxText(box));
        slot.set("visible", state.slotVisible(box));
        slots.set(std::string(name.begin(), name.end()), std::move(slot));
    }
    Value prompts = Value::array();
    for (int k = 0; k < PromptCount; ++k)
        prompts.push(state.promptVisible(Prompt(k)));

    Value view = Value::object();
    view.set("set", m_set.number);
    view.set("controls", std::move(controls));
    view.set("roles", std::move(roles));
    view.set("inputs", std::move(inputs));
    view.set("slots", std::move(slots));
    view.set("promptsVisible", std::move(prompts));
    Value model = Value::object();
    model.set("expression", state.modelExpression());
    model.set("answer", state.modelAnswer());
    model.set("visible", state.modelVisible());
    view.set("model", std::move(model));
    Value marks = Value::object();
    marks.set("expression", state.expressionMark());
    marks.set("answer", state.answerMark());
    marks.set("visible", state.marksVisible());
    view.set("marks", std::move(marks));
    view.set("focusTracker",
             state.focusTracker() ? inputBoxName(*state.focusTracker()) : std::u16string_view());
    view.set("focusTrackerCaption", focusTrackerCaption(state.focusTracker()));
    view.set("problemType", state.problemType() ? Value(*state.problemType()) : Value());
    view.set("problemTypeCaption", problemTypeCaption(state.problemType()));
    view.set("problemsDrawn", state.problemsDrawn());
    view.set("showModelEnabled", state.showModelEnabled());
    view.set("focusRequest",
             m_focusRequest ? inputBoxName(*m_focusRequest) : std::u16string_view());
    view.set("changes", m_changes);
    return view;
}

} // namespace bunsho::web
