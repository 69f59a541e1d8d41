// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// プリント's values for the page: its dialog's description and the
// worksheets, with their pages as the core draws them.
#include "WebCore.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetDrawing.h"
#include "worksheet/WorksheetForm.h"
#include "worksheet/WorksheetLines.h"
#include "worksheet/WorksheetPages.h"

#include <string>
#include <variant>

namespace bunsho::web {

// Turns the print dialog's description and a composed printout into Value trees for the page.
// worksheetFormValue writes each field's common members and then those its kind needs.
// worksheetValue composes the printout once and takes the problems, the sheets, the pages and
// their drawings from that single result, so all of them describe the same problems. Pages and
// drawings come as two lists that are joined by position. The small naming functions give enum
// values the strings the page knows, with the last case falling out of the switch to the final
// return.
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

// The name tells the page which further members the field has, so it must agree with the switch in
// worksheetFormValue.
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

// The common shape for choices, options, the renew and note parts and the two closing buttons;
// choices and options get further members from the caller.
Value namedWords(std::u16string_view objectName, std::u16string_view words)
{
    Value value = Value::object();
    value.set("objectName", objectName);
    value.set("text", words);
    return value;
}

} // namespace

// Describes the dialog without enforcing anything: limits such as leastChecked, minimum and
// maximum are passed on as data.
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
        item.set("accessKey",
                 field.label.accessKey == NoAccessKey ? std::u16string()
                                                      : std::u16string(1, field.label.accessKey));
        // The members added here depend on the kind, so a reader must look at "kind" before it
        // asks for "choices", "options" or "minimum". There is no default, so a new kind would get
        // the common members alone.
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
            // The smallest number of choices that may stay checked, handed on for the page to
            // apply.
            item.set("leastChecked", field.leastChecked);
            break;
        }
        case FieldKind::Whole:
            // Numbers go over as doubles, JavaScript's number type, which holds whole numbers
            // exactly up to 2^53.
            item.set("minimum", double(field.minimum));
            item.set("maximum", double(field.maximum));
            // null: a new sheet number each time the dialog opens.
            item.set("initial", field.initial ? Value(double(*field.initial)) : Value());
            // An absent part is sent as an empty Value and not left out, so every whole-number
            // field has the same members. Both branches must be a Value for the conditional to
            // have one type.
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
                // What composeWorksheet takes for it: a paper by its name,
                // a number by itself.
                button.set("value",
                           field.field == WorksheetField::Paper ? Value(option.name)
                                                                : Value(option.value));
                // The checked option is found by comparing values, so exactly one is checked as
                // long as the options' values differ and one of them equals chosen.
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

namespace {

// "#rrggbb", as CSS writes a colour.
std::u16string colourText(paper::Colour colour)
{
    static constexpr char16_t digits[] = u"0123456789abcdef";
    std::u16string text = u"#";
    for (std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
        // Each channel is one byte, written as its high and then its low four bits: 26 is 0x1a, so
        // it adds "1" and "a". Both indexes stay within the sixteen digits.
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
    // The items keep the order of page.items, so whoever draws them one after another paints them
    // in the same sequence.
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
            // get throws std::bad_variant_access if the item is no TextRun, so a further kind of
            // drawing needs its own branch before this one.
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
                // A text that does not wrap has no "runs" member at all, so the page must check
                // "wraps" first.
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
    // Used for the first sheet at the top level and again for every sheet in "sheets", so both
    // places have problems of one shape.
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
        // The runs are cut from the single line that listedText makes of the problem, while
        // listedSlots above keeps the values apart.
        item.set("listedRuns", runsOf(listedText(problem)));
        item.set("modelExpression", problem.modelExpression);
        item.set("modelAnswer", problem.modelAnswer);
        // These three texts come from the paper functions and are not put together here, so the
        // page need not rebuild the printed wording from the number and the model answer.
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
    // The printout must hold at least one sheet, as front() on an empty list is undefined. The
    // top-level title, seed, sets, problems, footer and score are all this first sheet's.
    const Worksheet &worksheet = printout.sheets.front();
    Value value = Value::object();
    value.set("title", worksheet.title);
    value.set("printTitle", paper::printTitle(printout));
    // Read from the composed sheet's own request and not from the caller's, so it is the seed that
    // this sheet really carries. As a double it is exact up to 2^53.
    value.set("seed", double(worksheet.request.seed));
    Value sets = Value::array();
    for (int number : worksheet.request.setNumbers)
        sets.push(number);
    value.set("sets", std::move(sets));
    // pupils and perPage come from the caller's request, since they concern the whole printout and
    // not one sheet.
    value.set("pupils", request.pupils);
    value.set("perPage", request.perPage);
    value.set("problems", problemsValue(worksheet));
    // A class set's sheets, each pupil's; a worksheet's alone.
    Value sheets = Value::array();
    // The first entry repeats the problems given at the top level, so a single worksheet appears
    // here as a list of one.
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
    // Every size other than B5 is named "a4", so a new PaperSize needs its own name here, although
    // the measurements below would follow paperOf.
    paperValue.set("size", request.paper == PaperSize::B5 ? u"b5" : u"a4");
    paperValue.set("width", sheet.width);
    paperValue.set("height", sheet.height);
    paperValue.set("margin", sheet.margin);
    paperValue.set("contentWidth", sheet.contentWidth());
    paperValue.set("contentHeight", sheet.contentHeight());
    paperValue.set("lineSpacing", paper::WrappedLineSpacing);
    value.set("paper", std::move(paperValue));
    // Made from the same printout as paper::pages below. The two lists must have the same length
    // and order, because they are matched by position alone.
    const std::vector<paper::PageDrawing> drawn = paper::drawing(printout);
    Value pages = Value::array();
    std::size_t pageIndex = 0;
    for (const paper::Page &page : paper::pages(printout)) {
        Value item = Value::object();
        // The index moves on once per page, so the third page takes drawn[2]. Skipping a page in
        // this loop without advancing it would give every later page the wrong drawing.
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
    // The same text as the footer of the first entry in "sheets"; each page also carries its own.
    value.set("footer", paper::footer(worksheet));
    value.set("score", paper::score(worksheet));
    // The fixed words go along with the values, so the page can label its parts with the paper's
    // wording and needs no copy of its own.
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
} // namespace bunsho::web
