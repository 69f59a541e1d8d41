// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the modules' bindings (Bindings.cpp documents them) share: the page's
// errors, the checks of what the page names, and the buffers in the
// module's memory through which a module's plain functions take texts and
// reals and give their answers (Buffers.js writes and reads them).

#include "drill/SheetTypes.h"
#include "web/WebValue.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace bunsho {
struct ProblemSet;
}

namespace bunsho::web {

// Throws the page's own JavaScript error of that type ("RangeError",
// "TypeError") with message.
[[noreturn]] void throwError(const char *type, const std::string &message);
// The same with a message of the core's own words.
[[noreturn]] void throwErrorText(const char *type, const std::u16string &message);

// The listed set of that number; else a RangeError.
const ProblemSet &setNumbered(int number);

// A pupil's box by its name; else a RangeError.
InputBox boxNamed(std::u16string_view name);

// The input buffer's texts, one after another, of the lengths given.
class Inputs
{
public:
    std::u16string_view next(int length);

private:
    std::size_t m_at = 0;
};

// The first count reals of the buffer of reals.
std::span<const double> handedReals(int count);

// The answer in the output buffer: its length in code units. A value goes
// as its JSON, which the page parses.
int answerText(std::u16string_view text);
int answerJson(const Value &value);

} // namespace bunsho::web
