// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Problem set 1 (文章問題1): prices times counts, circles, weights and
// distances in tenths, perimeters and areas. Whole numbers from the common
// first draw; problems 5 and 6 turn their slots into tenths.

namespace bunsho {

class ProblemBank;

const ProblemBank &problemSet1();

} // namespace bunsho
