// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The native side of the comparison of the web edition's core: runs the
// steps of the table of cases (cases.json, flattened by cases.mjs into one
// step a line on standard input) against the native core and writes, for
// each step, the full observable state after it as a JSON line, exactly as
// node_runner.mjs writes it from the WebAssembly module.
//
// A step's line: its operation, case and step number, then its arguments,
// separated by tabs; texts as their UTF-16 code units, four hex digits
// each ("-" for the empty text), so that lone surrogates come through.

#include "drill/SheetState.h"
#include "foundations/RandomSource.h"
#include "sets/ProblemSets.h"
#include "testing/ScriptedSource.h"
#include "web/WebCore.h"
#include "web/WebValue.h"
#include "worksheet/Worksheet.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace bunsho;
using namespace bunsho::web;

namespace {

[[noreturn]] void fail(const std::string &message)
{
    std::cerr << "native_runner: " << message << '\n';
    std::exit(2);
}

std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        out.push_back(field);
    return out;
}

std::u16string text(const std::string &hex)
{
    if (hex == "-")
        return {};
    if (hex.size() % 4 != 0)
        fail("a text of hex code units: " + hex);
    std::u16string out;
    for (std::size_t at = 0; at < hex.size(); at += 4)
        out += char16_t(std::stoul(hex.substr(at, 4), nullptr, 16));
    return out;
}

int number(const std::string &field)
{
    return std::stoi(field);
}

std::vector<double> reals(const std::string &list)
{
    std::vector<double> out;
    std::string item;
    std::istringstream in(list);
    while (std::getline(in, item, ','))
        out.push_back(std::strtod(item.c_str(), nullptr));
    return out;
}

InputBox box(const std::string &name)
{
    const auto found = inputBoxNamed(std::u16string(name.begin(), name.end()));
    if (!found)
        fail("no box " + name);
    return *found;
}

Entry entry(const std::string &name)
{
    const auto found = entryNamed(std::u16string(name.begin(), name.end()));
    if (!found)
        fail("no way of entry " + name);
    return *found;
}

const ProblemSet &set(const std::string &field)
{
    const ProblemSet *found = listedSet(number(field));
    if (!found)
        fail("no set " + field);
    return *found;
}

EditState editState(const std::string &hex, const std::string &cursor, const std::string &start,
                    const std::string &length)
{
    return {text(hex), number(cursor), number(start), number(length)};
}

} // namespace

int main()
{
    std::unique_ptr<RandomSource> source;
    std::unique_ptr<Sheet> sheet;
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> f = fields(line);
        if (f.size() < 3)
            fail("a step of fewer than three fields: " + line);
        const std::string &op = f[0];
        const auto needSheet = [&]() -> Sheet & {
            if (!sheet)
                fail(op + " before a sheet");
            return *sheet;
        };
        const auto arg = [&](std::size_t k) -> const std::string & {
            if (f.size() <= 3 + k)
                fail(op + ": missing argument");
            return f[3 + k];
        };
        Value result;
        if (op == "sheet") {
            sheet.reset();
            if (arg(1) == "scripted")
                source = std::make_unique<web::test::ScriptedSource>(reals(arg(2)));
            else
                source = std::make_unique<SeededRandomSource>(std::stoull(arg(2)));
            sheet = std::make_unique<Sheet>(set(arg(0)), *source);
            result = sheet->view();
        } else if (op == "typeInto") {
            result =
                typeInto(KeyboardText(set(arg(0)).keypadKeys()),
                         editState(arg(3), arg(4), arg(5), arg(6)), text(arg(7)), entry(arg(2)));
        } else if (op == "worksheet") {
            WorksheetRequest request;
            request.seed = std::uint32_t(std::stoul(arg(0)));
            request.problems = number(arg(1));
            request.setNumbers.clear();
            std::istringstream in(arg(2));
            std::string item;
            while (std::getline(in, item, ','))
                request.setNumbers.push_back(number(item));
            result = worksheetValue(request);
        } else if (op == "sets") {
            result = problemSetsValue();
        } else if (op == "contents") {
            result = contentsLayoutValue();
        } else if (op == "worksheetForm") {
            result = worksheetFormValue();
        } else if (op == "layout") {
            result = sheetLayoutValue(set(arg(0)));
        } else if (op == "narrowContents") {
            result = narrowContentsLayoutValue();
        } else if (op == "narrowLayout") {
            result = narrowSheetLayoutValue(set(arg(0)));
        } else if (op == "characters") {
            result = coreCharacters();
        } else {
            Sheet &s = needSheet();
            SheetState &state = s.state();
            if (op == "load") {
                state.load();
            } else if (op == "pose") {
                state.pose();
            } else if (op == "poseType") {
                state.pose(number(arg(0)));
            } else if (op == "grade") {
                state.grade();
            } else if (op == "showModel") {
                state.showModel();
            } else if (op == "hideModel") {
                state.hideModel();
            } else if (op == "focus") {
                state.boxFocused(box(arg(0)));
            } else if (op == "key") {
                state.pressKey(text(arg(0)));
            } else if (op == "press") {
                if (!s.pressKeyNamed(text(arg(0))))
                    fail("no key " + arg(0));
            } else if (op == "clearKey") {
                state.clearKey();
            } else if (op == "setInput") {
                state.setInput(box(arg(0)), editState(arg(1), arg(2), arg(3), arg(4)));
            } else if (op == "type") {
                // As the page does on a text input event: the box's rules,
                // then the new state reported to the sheet.
                const InputBox which = box(arg(0));
                const Value typed =
                    typeInto(s.keyboard(), state.input(which), text(arg(2)), entry(arg(1)));
                state.setInput(which,
                               {typed.find("text")->toText(), int(typed.find("cursor")->toNumber()),
                                int(typed.find("selectionStart")->toNumber()),
                                int(typed.find("selectionLength")->toNumber())});
            } else if (op == "enterModel") {
                const std::u16string expression = state.modelExpression();
                const std::u16string answer = state.modelAnswer();
                state.setInput(InputBox::Expression,
                               {expression, int(expression.size()), int(expression.size()), 0});
                state.setInput(InputBox::Answer,
                               {answer, int(answer.size()), int(answer.size()), 0});
            } else if (op == "view") {
                // Only the view, once more, as a page that shows the sheet again.
            } else {
                fail("no operation " + op);
            }
            if (result.isNull())
                result = s.view();
        }
        Value out = Value::object();
        out.set("case", std::u16string(f[1].begin(), f[1].end()));
        out.set("step", number(f[2]));
        out.set("op", std::u16string(op.begin(), op.end()));
        out.set("result", std::move(result));
        std::cout << toJson(out) << '\n';
    }
    return 0;
}
