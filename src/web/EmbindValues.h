// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Values as the page's own, for the bindings that embind makes.

#include "web/WebValue.h"

#include <emscripten/val.h>

namespace bunsho::web {

// The value parsed from its JSON by the engine, which costs a fraction of
// building it member by member across the boundary, and carries a lone half
// of a surrogate pair as its escape.
emscripten::val toJs(const Value &value);

// A plain object (not null).
bool isObject(const emscripten::val &value);

} // namespace bunsho::web
