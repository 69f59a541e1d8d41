// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bank of a set by its number, 1 to 3.

namespace bunsho {

class ProblemBank;

const ProblemBank &problemSet(int setNumber);

} // namespace bunsho
