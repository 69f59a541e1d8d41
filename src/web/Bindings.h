// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the module's bindings (Bindings.cpp) share with a module that adds
// bindings of its own to them (the tests' module).

#include <string>

namespace bunsho::web {

// Throws the page's own JavaScript error of that type ("RangeError",
// "TypeError") with message.
[[noreturn]] void throwError(const char *type, const std::string &message);

} // namespace bunsho::web
