// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// プリント's dialog as data, described once and drawn the same way by
// every front-end (the desktop's widgets, the page's form): its title, its
// fields in order with their words, access keys, object names, ranges and
// defaults, and its buttons. What a dialog, the command line or the page
// was given becomes a WorksheetRequest through the one checked
// constructor, makeWorksheetRequest, or else the field that is wrong,
// which each caller tells in the words of wrongFieldMessage under the name
// it gives the field ("--problems", "problems").

#include "Worksheet.h"
#include "layout/KeyedWords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bunsho {

// The part of a request a field fills in, in the dialog's order.
enum class WorksheetField { Sets, Problems, PerPage, Paper, Answers, Pupils, Seed };

// How a front-end draws a field.
enum class FieldKind {
    Choices, // a check box for each choice, under the field's label
    Whole,   // a whole number from minimum to maximum, after the label
    Check,   // one check box; the label is its own words
    OneOf,   // a radio button for each option, in a row after the label
};

// One check box of a Choices field: a listed set.
struct FormChoice
{
    int value;                 // the set's number
    std::u16string objectName; // "set1"
    std::u16string_view words; // the set's name, "小4文章問題①"
    bool checked;              // to begin with
};

// One option of a OneOf field.
struct FormOption
{
    int value;                      // the paper size's index, the problems a page
    std::u16string_view name;       // as the command line and the page give it: "b5", "4"
    std::u16string_view objectName; // "paperB5"
    std::u16string_view words;      // "B5"
};

struct FormButton
{
    std::u16string_view objectName;
    std::u16string_view words;
};

// Words under a field.
struct FormNote
{
    std::u16string_view objectName;
    std::u16string_view words;
};

struct FormField
{
    WorksheetField field;
    FieldKind kind;
    std::u16string_view objectName; // the control's; a Choices field's boxes have their own
    KeyedWords label;               // its label's words and key; a check box's own words
    // Choices: the boxes, in the order of the list of sets, and how many
    // must be checked for a print.
    std::vector<FormChoice> choices{};
    int leastChecked = 0;
    // Whole: the range, and the value it opens with; none where the field
    // opens with a new sheet number (newWorksheetSeed()).
    long long minimum = 0;
    long long maximum = 0;
    std::optional<long long> initial{};
    // Check: checked to begin with.
    bool checked = false;
    // OneOf: the options, and the value chosen to begin with.
    std::vector<FormOption> options{};
    int chosen = 0;
    // Whole: where the range's maximum is less by another field's value
    // less one (a class's sheet numbers run on from the first).
    std::optional<WorksheetField> maximumLessBy{};
    // A button beside the field that puts a new sheet number in it, and
    // words under it.
    std::optional<FormButton> renew{};
    std::optional<FormNote> note{};
};

struct WorksheetForm
{
    std::u16string_view objectName; // "WorksheetDialog"
    std::u16string_view title;      // "プリント"
    std::vector<FormField> fields;  // from the top
    FormButton accept;              // "印刷…", the default button
    FormButton reject;              // "キャンセル"
};

// The dialog, its sets from the list of sets.
WorksheetForm worksheetForm();

// What a dialog, the command line or the page was given, as given: set
// numbers in any order, maybe unlisted or repeated; numbers maybe out of
// range or not whole, NaN for what is no number at all.
struct WorksheetEntries
{
    std::vector<double> setNumbers;
    double problems = WorksheetRequest::DefaultProblems;
    double seed = 0;
    bool answers = true;
    double pupils = WorksheetRequest::MinPupils;
    std::u16string paper = u"a4"; // an option's name, in any case
    double perPage = WorksheetRequest::DefaultPerPage;
};

// A request, or the first field (in the dialog's order) that is wrong.
struct CheckedWorksheetRequest
{
    std::optional<WorksheetRequest> request;
    WorksheetField wrong = WorksheetField::Sets; // where there is no request
};

// The request of entries: the sets listed, each once, at least one (taken
// in the order of the list of sets), the problems MinProblems to
// MaxProblems, the problems a page one of PerPageChoices, the paper one of
// the Paper field's options, the pupils MinPupils to MaxPupils and the
// seed 0 to MaxSeed less the pupils after the first, all whole.
CheckedWorksheetRequest makeWorksheetRequest(const WorksheetEntries &entries);

struct WorksheetMessage
{
    std::u16string japanese;
    std::u16string english;
};

// What is wanted of a wrong field (answers are never wrong), the field
// called by name, with the range of WorksheetRequest: "NAME には
// MinProblems から MaxProblems までの問題の数を書いてください" / "NAME takes a
// number of problems from MinProblems to MaxProblems", each bound written
// in digits; the seed's, for a class of pupils, to MaxSeed less pupils − 1.
WorksheetMessage wrongFieldMessage(WorksheetField field, std::u16string_view name,
                                   int pupils = WorksheetRequest::MinPupils);

// The paper size of an option's name ("a4", "B5"), none for another.
std::optional<PaperSize> paperNamed(std::u16string_view name);

// The numbers of the listed sets: "1、2、3", with lastSeparator before the
// last one where it is given ("1, 2 or 3").
std::u16string listedSetNumbers(std::u16string_view separator,
                                std::u16string_view lastSeparator = {});

} // namespace bunsho
