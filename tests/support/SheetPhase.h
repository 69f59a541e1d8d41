// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a sheet stands in its cycle, as the tests name it: posed (no marks,
// no model), graded (marks shown) or with the model shown.

#include "drill/SheetState.h"

namespace bunsho::test {

enum class Phase { Posed, Graded, ModelShown };

inline Phase phaseOf(const SheetState &sheet)
{
    if (sheet.modelVisible())
        return Phase::ModelShown;
    return sheet.marksVisible() ? Phase::Graded : Phase::Posed;
}

} // namespace bunsho::test
