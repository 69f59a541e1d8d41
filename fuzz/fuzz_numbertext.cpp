// SPDX-License-Identifier: GPL-3.0-or-later
// NumberText of any finite double reads back with LeadingValue as that
// double rounded to 15 significant digits, and its short cuts agree with
// the general formatting.

#include "foundations/Numbers.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < sizeof(double))
        return 0;
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    if (!std::isfinite(x))
        return 0;
    const QString text = bunsho::NumberText(x);
    if (text != bunsho::NumberTextReference(x))
        std::abort();
    // x rounded to 15 significant digits, as the nearest double.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14).ptr;
    double rounded = 0;
    std::from_chars(buffer, end, rounded);
    if (bunsho::LeadingValue(text) != rounded && !(rounded == 0 && bunsho::LeadingValue(text) == 0))
        std::abort();
    return 0;
}
