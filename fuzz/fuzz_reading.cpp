// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// leadingValue and strictValue on arbitrary UTF-16 text: no crash, no hang;
// strictValue either reads a value or raises its internal error, and where
// it reads one, leadingValue reads the same.

#include "foundations/InternalError.h"
#include "foundations/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes as UTF-16 code units, unaligned as they come.
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
    const double lenient = bunsho::leadingValue(text);
    if (std::isnan(lenient))
        std::abort();
    try {
        const double strict = bunsho::strictValue(text);
        if (!std::isfinite(strict) || strict != lenient)
            std::abort();
    } catch (const bunsho::InternalError &) {
        // not a number: the one failure strictValue has
    }
    return 0;
}
