// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the modules' bindings (Bindings.cpp documents them) share: the page's
// errors, values as the page's own, and the checks of what the page names.

#include "drill/SheetTypes.h"
#include "web/WebValue.h"

#include <emscripten/val.h>

#include <string>

namespace bunsho {
struct ProblemSet;
}

namespace bunsho::web {

// Throws the page's own JavaScript error of that type ("RangeError",
// "TypeError") with message.
[[noreturn]] void throwError(const char *type, const std::string &message);
// The same with a message of the core's own words.
[[noreturn]] void throwErrorText(const char *type, const std::u16string &message);

// The value as the page's own, parsed from its JSON by the engine.
emscripten::val toJs(const Value &value);

// A plain object (not null, not an array's primitive).
bool isObject(const emscripten::val &value);

// The listed set of that number; else a RangeError.
const ProblemSet &setNumbered(int number);

// A pupil's box by its name; else a RangeError.
InputBox boxNamed(std::u16string_view name);

} // namespace bunsho::web
