// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemSets.h"

#include "ProblemSet1.h"
#include "ProblemSet2.h"
#include "ProblemSet3.h"
#include "foundations/InternalError.h"

#include <string>

namespace bunsho {

const ProblemBank &problemSet(int setNumber)
{
    switch (setNumber) {
    case 1:
        return problemSet1();
    case 2:
        return problemSet2();
    case 3:
        return problemSet3();
    default:
        throw InternalError("no problem set " + std::to_string(setNumber));
    }
}

} // namespace bunsho
