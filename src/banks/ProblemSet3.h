// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Problem set 3 (文章問題3): whole numbers only; combined expressions, an
// unknown divisor written as "□", and cutting meat with a remainder. Every
// problem draws all the slots it shows.

namespace bunsho {

class ProblemBank;

const ProblemBank &problemSet3();

} // namespace bunsho
