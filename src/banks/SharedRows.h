// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Problems that sets 1 and 2 pose alike, for a circle and for a sphere: the
// diameter from the radius (ウ), and the radius from the diameter (イ).

#include "sheet/SheetTypes.h"

namespace bunsho {

class BankPage;

// (ウ)×2＝2(ウ), "ｃｍ". The double is computed as (ウ) + (ウ).
void diameterFromRadius(BankPage &page, Occasion occasion);

// (イ)÷2＝(イ)/2, "ｃｍ". (イ) is a multiple of 10, so the half is whole.
void radiusFromDiameter(BankPage &page, Occasion occasion);

} // namespace bunsho
