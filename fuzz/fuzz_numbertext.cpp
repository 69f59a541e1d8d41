// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// numberText of any finite double reads back with leadingValue as that
// double rounded to 15 significant digits, and its short cuts agree with
// the general formatting.

#include "foundations/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <locale.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < sizeof(double))
        return 0;
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    if (!std::isfinite(x))
        return 0;
    const std::u16string text = bunsho::numberText(x);
    if (text != bunsho::numberTextReference(x))
        std::abort();
    // x rounded to 15 significant digits, as the nearest double: infinity
    // where the rounding passes the largest double.
    char buffer[40];
    *std::to_chars(buffer, buffer + sizeof buffer - 1, x, std::chars_format::scientific, 14).ptr =
        0;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const double rounded = strtod_l(buffer, nullptr, cLocale);
    if (bunsho::leadingValue(text) != rounded)
        std::abort();
    return 0;
}
