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

constexpr std::u16string_view InputBoxNames[InputBoxCount] = {u"Expression", u"Answer", u"Scratch"};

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
    case SheetRole::Hint:
        return u"hint";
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
    // The letter that presses a button from the keyboard ("P"), or none.
    value.set("accessKey", u"");
    value.set("maxLength", row.kind == ControlKind::TextBox ? BoxMaxLength : 0);
    value.set("keyAction", u"");
    value.set("keyText", u"");
    value.set("visibleWhen", u"always");
    value.set("enabledWhen", u"always");
    value.set("inputBox", u"");
    value.set("live", false);
    value.set("spoken", Value::array());
    value.set("hiddenState", false);
    value.set("captionRuns", Value::array());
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

// A key as the page names it: "P", or "" for none.
std::u16string keyText(const KeyedWords &words)
{
    return words.accessKey == NoAccessKey ? std::u16string() : std::u16string(1, words.accessKey);
}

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
    // names, then "終了", "ホームページへようこそ" and "プリント(P)…".
    for (const ContentsLayout::SetRows &set : layout.sets) {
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

std::u16string_view worksheetFieldName(WorksheetField field)
{
    switch (field) {
    case WorksheetField::Sets:
        return u"sets";
    case WorksheetField::Problems:
        return u"problems";
    case WorksheetField::PerPage:
        return u"perPage";
    case WorksheetField::Paper:
        return u"paper";
    case WorksheetField::Answers:
        return u"answers";
    case WorksheetField::Pupils:
        return u"pupils";
    case WorksheetField::Seed:
        break;
    }
    return u"seed";
}

namespace {

std::u16string_view fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Choices:
        return u"choices";
    case FieldKind::Whole:
        return u"whole";
    case FieldKind::OneOf:
        return u"oneOf";
    case FieldKind::Check:
        break;
    }
    return u"check";
}

Value namedWords(std::u16string_view objectName, std::u16string_view words)
{
    Value value = Value::object();
    value.set("objectName", objectName);
    value.set("text", words);
    return value;
}

} // namespace

Value worksheetFormValue()
{
    const WorksheetForm form = worksheetForm();
    Value value = Value::object();
    value.set("objectName", form.objectName);
    value.set("title", form.title);
    Value fields = Value::array();
    for (const FormField &field : form.fields) {
        Value item = Value::object();
        item.set("field", worksheetFieldName(field.field));
        item.set("kind", fieldKindName(field.kind));
        item.set("objectName", field.objectName);
        item.set("label", field.label.words);
        item.set("accessKey", keyText(field.label));
        switch (field.kind) {
        case FieldKind::Choices: {
            Value choices = Value::array();
            for (const FormChoice &choice : field.choices) {
                Value box = namedWords(choice.objectName, choice.words);
                box.set("value", choice.value);
                box.set("checked", choice.checked);
                choices.push(std::move(box));
            }
            item.set("choices", std::move(choices));
            item.set("leastChecked", field.leastChecked);
            break;
        }
        case FieldKind::Whole:
            item.set("minimum", double(field.minimum));
            item.set("maximum", double(field.maximum));
            // null: a new sheet number each time the dialog opens.
            item.set("initial", field.initial ? Value(double(*field.initial)) : Value());
            item.set("renew",
                     field.renew ? namedWords(field.renew->objectName, field.renew->words)
                                 : Value());
            item.set("note",
                     field.note ? namedWords(field.note->objectName, field.note->words) : Value());
            // Less by the other field's value less one.
            item.set("maximumLessBy",
                     field.maximumLessBy
                         ? Value(std::u16string(worksheetFieldName(*field.maximumLessBy)))
                         : Value());
            break;
        case FieldKind::OneOf: {
            Value options = Value::array();
            for (const FormOption &option : field.options) {
                Value button = namedWords(option.objectName, option.words);
                button.set("name", option.name);
                button.set("checked", option.value == field.chosen);
                options.push(std::move(button));
            }
            item.set("options", std::move(options));
            break;
        }
        case FieldKind::Check:
            item.set("checked", field.checked);
            break;
        }
        fields.push(std::move(item));
    }
    value.set("fields", std::move(fields));
    value.set("accept", namedWords(form.accept.objectName, form.accept.words));
    value.set("reject", namedWords(form.reject.objectName, form.reject.words));
    return value;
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
        if (control.role == SheetRole::ShowModelButton)
            value.set("enabledWhen", u"showModelEnabled");
        if (isInputBox(control.role))
            value.set(
                "inputBox",
                inputBoxName(InputBox(int(control.role) - int(inputRole(InputBox::Expression)))));
        // The marks and the hint are told to assistive technology as they
        // are given; the marks each by its spoken name: [{ shown, spoken }].
        if (isLive(control.role))
            value.set("live", true);
        if (isMark(control.role)) {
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
    const EditState state = fittedEditState(given, BoxMaxLength);

    const bool pasted = entry == Entry::Paste || entry == Entry::Drop;
    const std::u16string written = fittingText(
        state, keyboard.written(pasted ? pastedText(inserted) : std::u16string(inserted)),
        BoxMaxLength);

    // Nothing written leaves the box as it is; a paste of nothing over a
    // selection removes it.
    const bool changes = !written.empty() || (pasted && state.selectionLength > 0);
    const EditState after = changes ? insertedInto(state, written, BoxMaxLength) : state;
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

namespace {

// A worksheet's problems, as paper prints them.
Value problemsValue(const Worksheet &worksheet)
{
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
    return problems;
}

std::u16string_view pageKindName(paper::PageKind kind)
{
    switch (kind) {
    case paper::PageKind::Problems:
        return u"problems";
    case paper::PageKind::Answers:
        return u"answers";
    case paper::PageKind::Key:
        break;
    }
    return u"key";
}

} // namespace

Value worksheetValue(const WorksheetRequest &request)
{
    const Printout printout = composePrintout(request);
    const Worksheet &worksheet = printout.sheets.front();
    Value value = Value::object();
    value.set("title", worksheet.title);
    value.set("printTitle", paper::printTitle(printout));
    value.set("seed", double(worksheet.request.seed));
    Value sets = Value::array();
    for (int number : worksheet.request.setNumbers)
        sets.push(number);
    value.set("sets", std::move(sets));
    value.set("pupils", request.pupils);
    value.set("perPage", request.perPage);
    value.set("problems", problemsValue(worksheet));
    // A class set's sheets, each pupil's; a worksheet's alone.
    Value sheets = Value::array();
    for (const Worksheet &sheet : printout.sheets) {
        Value item = Value::object();
        item.set("seed", double(sheet.request.seed));
        item.set("pupil", sheet.pupil);
        item.set("footer", paper::footer(sheet));
        item.set("problems", problemsValue(sheet));
        sheets.push(std::move(item));
    }
    value.set("sheets", std::move(sheets));
    // Its pages and the words on them, as the desktop's paper has them,
    // each with what is drawn on it where.
    const paper::Paper &sheet = paper::paperOf(request.paper);
    Value paperValue = Value::object();
    paperValue.set("size", request.paper == PaperSize::B5 ? u"b5" : u"a4");
    paperValue.set("width", sheet.width);
    paperValue.set("height", sheet.height);
    paperValue.set("margin", sheet.margin);
    paperValue.set("contentWidth", sheet.contentWidth());
    paperValue.set("contentHeight", sheet.contentHeight());
    paperValue.set("lineSpacing", paper::WrappedLineSpacing);
    value.set("paper", std::move(paperValue));
    const std::vector<paper::PageDrawing> drawn = paper::drawing(printout);
    Value pages = Value::array();
    std::size_t pageIndex = 0;
    for (const paper::Page &page : paper::pages(printout)) {
        Value item = Value::object();
        item.set("items", drawingValue(drawn[pageIndex++]));
        item.set("kind", pageKindName(page.kind));
        item.set("number", page.number);
        item.set("pages", page.pages);
        item.set("heading", page.heading);
        item.set("pageNumber", page.pageNumber);
        item.set("footer", page.footer);
        item.set("sheet", double(page.sheet));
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
            // and rules; a worksheet's words are (its print's title, a
            // problem's number and answer lines, its pages' headings and
            // numbers, the footer, the score box and the paper's words).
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
                                                         "label",
                                                         "problems",
                                                         "controls",
                                                         "font",
                                                         "shown",
                                                         "spoken",
                                                         "printTitle",
                                                         "numberText",
                                                         "answerExpression",
                                                         "answerAnswer",
                                                         "heading",
                                                         "pageNumber",
                                                         "footer",
                                                         "score",
                                                         "expression",
                                                         "answer",
                                                         "working"};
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

// Every character a worksheet's paper can print, every text of the values
// of printouts: each choice of the listed sets at the most problems, with
// answers, under several numbers (so every digit); a class set with its
// key for every count of problems (each score and each problem's points);
// and every count a page on every paper. So the paper's own words, the
// title and the print's, the score box, the footers, the pages' numbers
// and headings, the key's pupils, and each problem and answer as the paper
// draws it.
void collectWorksheetTexts(std::set<char32_t> &characters)
{
    const std::span sets = problemSets();
    constexpr std::uint32_t seeds[] = {WorksheetRequest::MinSeed, 1234567890, 98765,
                                       WorksheetRequest::MaxSeed};
    for (std::size_t choice = 1; choice < (std::size_t(1) << sets.size()); ++choice) {
        WorksheetRequest request;
        request.setNumbers.clear();
        for (std::size_t k = 0; k < sets.size(); ++k) {
            if (choice & (std::size_t(1) << k))
                request.setNumbers.push_back(sets[k].number);
        }
        request.problems = WorksheetRequest::MaxProblems;
        request.answers = true;
        for (std::uint32_t seed : seeds) {
            request.seed = seed;
            collectTexts(worksheetValue(request), characters);
        }
    }
    WorksheetRequest request;
    request.setNumbers = {sets.front().number};
    request.answers = true;
    request.seed = WorksheetRequest::MaxNewSeed - 1;
    request.pupils = 2;
    for (int problems = WorksheetRequest::MinProblems; problems <= WorksheetRequest::MaxProblems;
         ++problems) {
        request.problems = problems;
        collectTexts(worksheetValue(request), characters);
    }
    request.pupils = 1;
    for (int perPage : WorksheetRequest::PerPageChoices) {
        request.perPage = perPage;
        for (PaperSize paper : {PaperSize::A4, PaperSize::B5}) {
            request.paper = paper;
            collectTexts(worksheetValue(request), characters);
        }
    }
}

} // namespace

std::u16string coreCharacters()
{
    std::set<char32_t> characters;
    collectTexts(problemSetsValue(), characters);
    collectTexts(contentsLayoutValue(), characters);
    collectTexts(worksheetFormValue(), characters);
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
    // The tally's line and every word of praise it can give.
    collectText(tallyText(SetTally{}), characters);
    for (int right : {10, 7, 0})
        collectText(praiseText(SetTally{10, right, 0, right}), characters);
    // The hints after a Grade.
    for (const Hint hint : Hints)
        collectText(hintText(hint), characters);
    // Every digit, sign and point a number can be written with.
    for (int digit = -9; digit <= 9; ++digit)
        collectText(numberText(digit + 0.5), characters);
    collectWorksheetTexts(characters);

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

Sheet::Sheet(const ProblemSet &set, RandomSource &random, Tally *tally)
    : m_set(set)
    , m_state(set.bank(), random)
    , m_mirror(set.layout(), m_state)
    , m_keyboard(set.keypadKeys())
{
    m_state.setTally(tally, set.number);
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
        if (control.rewrite)
            entry.set("text", control.text);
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
    value.set("focus", view.focus ? inputBoxName(*view.focus) : std::u16string_view());
    return value;
}

} // namespace bunsho::web
