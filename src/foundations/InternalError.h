// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace bunsho {

// Raised when a caller breaks a contract of the number rules: a text that
// strictValue cannot read, a zero divisor, a whole number outside its range,
// a random source that yields a real outside [0, 1). No path of the program
// produces these; they mark a programming fault and are never turned into a
// number silently.
class InternalError : public std::logic_error
{
public:
    explicit InternalError(const std::string &what)
        : std::logic_error("bunsho-mondai internal error: " + what)
    {
    }
};

} // namespace bunsho
