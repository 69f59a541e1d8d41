// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every character the core's texts can show, for the face the page ships.
#include "WebCore.h"
#include "drill/Hint.h"
#include "drill/Tally.h"
#include "foundations/Numbers.h"
#include "foundations/RandomSource.h"
#include "foundations/Utf16.h"
#include "sets/ProblemSets.h"
#include "worksheet/Worksheet.h"

#include <algorithm>
#include <set>
#include <span>
#include <string_view>

namespace bunsho::web {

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
            // numbers, the footers, the score box and the paper's words).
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

} // namespace bunsho::web
