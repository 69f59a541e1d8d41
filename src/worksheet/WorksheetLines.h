// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a worksheet's texts go into lines, on every front-end's paper: a
// line never ends inside a number or between a number and what follows it
// ("98ｃｍ", "8円", "2.7㎏" stay whole), nor inside a unit in full-width
// letters ("ｃｍ"); and a problem's listed values stand on one line of
// their own, two wide spaces apart.

#include "Worksheet.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bunsho {

// Whether a line may not end before text[at] (a UTF-16 index).
bool keptTogether(std::u16string_view text, std::size_t at);

// text cut where a line may end: each run is kept whole, and a line may
// end between any two of them.
std::vector<std::u16string> unbrokenRuns(std::u16string_view text);

// The problem's listed values as one line ("（エ）　5　　（ア）　3").
std::u16string listedText(const WorksheetProblem &problem);

} // namespace bunsho
