// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// leadingValue and strictValue on arbitrary UTF-16 text: no crash, no hang;
// strictValue either reads a value or raises its internal error, and where
// it reads one, leadingValue reads the same.

#include "foundations/InternalError.h"
#include "foundations/Numbers.h"

#include <QString>

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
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
