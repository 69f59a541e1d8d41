// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Problem set 2 (文章問題2): divisions built backwards so that they come out
// whole (the answer is drawn into the hidden work field Text10 first), a
// difference and a triangle in tenths, and a rope cut with a remainder.

namespace bunsho {

class ProblemBank;

const ProblemBank &problemSet2();

} // namespace bunsho
