// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Layouts are given in twips, 1/1440 inch. On a screen of logical DPI d a
// length of t twips takes t * d / 1440 logical pixels: 15 twips a pixel at
// 96 dpi. The product is formed in qreal and rounded once, so that text
// (sized in points against the same logical DPI) and geometry scale together.

#include <QtGlobal>

namespace bunsho {

constexpr int TwipsPerInch = 1440;

inline int twipsToPixels(int twips, qreal logicalDpi)
{
    return qRound(twips * logicalDpi / TwipsPerInch);
}

} // namespace bunsho
