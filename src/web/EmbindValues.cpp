// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmbindValues.h"

#include <string>

using emscripten::val;

namespace bunsho::web {

val toJs(const Value &value)
{
    // Relies on toJson giving valid JSON, since JSON.parse throws a SyntaxError on anything else.
    return val::global("JSON").call<val>("parse", toJson(value));
}

bool isObject(const val &value)
{
    // JavaScript's typeof gives "object" for null too, so null is ruled out first.
    return !value.isNull() && value.typeOf().as<std::string>() == "object";
}

} // namespace bunsho::web
