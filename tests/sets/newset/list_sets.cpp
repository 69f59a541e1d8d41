// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Lists the sets of the list (sets/ProblemSets.h) as the front-ends find
// them, a line each: number, name, caption, window, keypad keys and the
// model of each of the ten problems, posed from a fixed seed; then the
// table of contents' lines. Ends with status 1 where a set's entry is
// incomplete.

#include "drill/SheetState.h"
#include "foundations/RandomSource.h"
#include "layout/ContentsLayout.h"
#include "layout/SheetLayout.h"
#include "sets/ProblemSets.h"

#include <cstdio>
#include <string>

namespace {

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        char32_t c = text[k];
        if (c >= 0xD800 && c < 0xDC00 && k + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++k] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

int main()
{
    using namespace bunsho;
    int status = 0;
    std::string numbers;
    for (const ProblemSet &set : problemSets()) {
        numbers += ' ' + std::to_string(set.number);
        const SheetLayout &layout = set.layout();
        std::printf("set %d %s %s %s keys %zu\n", set.number, utf8(set.name).c_str(),
                    utf8(set.windowCaption).c_str(), utf8(layout.objectName).c_str(),
                    set.keypadKeys().size());
        if (findProblemSet(set.number) != &set || set.keypadKeys().empty())
            status = 1;
        // Each of the ten problems posed on a sheet of the set, from a fixed
        // seed, its model written with the set's keypad.
        SeededRandomSource random(42);
        SheetState sheet(set.bank(), random);
        sheet.load();
        for (int type = 1; type <= PromptCount; ++type) {
            sheet.pose(type);
            std::printf("  problem %d: %s %s\n", type, utf8(sheet.modelExpression()).c_str(),
                        utf8(sheet.modelAnswer()).c_str());
            if (sheet.modelExpression().empty() || sheet.modelAnswer().empty())
                status = 1;
        }
    }
    std::printf("sets:%s\n", numbers.c_str());
    for (const auto &line : contentsLayout().sets)
        std::printf("contents %d %s %s\n", line.setNumber, utf8(line.button.caption).c_str(),
                    utf8(line.label.caption).c_str());
    return status;
}
