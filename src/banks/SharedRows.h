// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Problems that two sets pose alike: the diameter from the radius (ウ) and
// the radius from the diameter (イ), for a circle (set 1) and a sphere
// (set 2); and cutting a length or a weight (ア) into equal pieces with a
// remainder, a rope (set 2) or meat (set 3).

#include "drill/SheetTypes.h"

namespace bunsho {

class BankPage;

// (ウ)×2＝2(ウ), "ｃｍ". The double is computed as (ウ) + (ウ).
void diameterFromRadius(BankPage &page, Occasion occasion);

// (イ)÷2＝(イ)/2, "ｃｍ". (イ) is a multiple of 10, so the half is whole.
void radiusFromDiameter(BankPage &page, Occasion occasion);

// (ア) ← drawText(1000) and the piece ← drawText(100) until (ア) > 100 and the piece is
// more than pieceAbove; then Text10 and Text11 take the whole quotient and
// the remainder. (ア)÷(piece)＝Text10あまりText11 and, for the answer,
// Text10 + pieces + "できて" + Text11 + unit + "あまる".
struct Cutting
{
    Box piece;
    int pieceAbove;
    const char16_t *pieces; // "本", "枚"
    const char16_t *unit;   // "ｃｍ", "ｋｇ"
};
void cutWithRemainder(BankPage &page, const Cutting &cutting);

} // namespace bunsho
