// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table a KeyboardText reads by default: every form. It is alone in its
// file, so that a program that defines keyboardCompatibilityForms() itself
// links its own table and not this one (nor the table of every form).
#include "CompatibilityForms.h"

namespace bunsho {

const CompatibilityTable &keyboardCompatibilityForms()
{
    return allCompatibilityForms();
}

} // namespace bunsho
