// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompatibilityForms.h"

#include <algorithm>

namespace bunsho {

std::optional<std::u16string_view> CompatibilityTable::formOf(char32_t codePoint) const
{
    const auto found =
        std::ranges::lower_bound(entries, codePoint, {}, &CompatibilityEntry::codePoint);
    if (found == entries.end() || found->codePoint != codePoint)
        return std::nullopt;
    return pool.substr(found->start, found->length);
}

} // namespace bunsho
