// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetLines.h"

namespace bunsho {

namespace {

// White space as Unicode has it (separators of spaces, lines and
// paragraphs, and the controls that space text).
bool isSpace(char16_t c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f
        || c == 0x3000;
}

bool inNumber(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

bool fullWidthLetter(char16_t c)
{
    return c >= u'\uff21' && c <= u'\uff5a';
}

} // namespace

bool keptTogether(std::u16string_view text, std::size_t at)
{
    if (at == 0 || at >= text.size() || isSpace(text[at]))
        return false;
    return inNumber(text[at - 1]) || (fullWidthLetter(text[at - 1]) && fullWidthLetter(text[at]));
}

std::vector<std::u16string> unbrokenRuns(std::u16string_view text)
{
    std::vector<std::u16string> runs;
    std::size_t start = 0;
    for (std::size_t at = 1; at <= text.size(); ++at) {
        if (at == text.size() || !keptTogether(text, at)) {
            runs.emplace_back(text.substr(start, at - start));
            start = at;
        }
    }
    return runs;
}

std::u16string listedText(const WorksheetProblem &problem)
{
    std::u16string line;
    for (const std::u16string &slot : problem.listedSlots) {
        if (!line.empty())
            line += u"　　";
        line += slot;
    }
    return line;
}

} // namespace bunsho
