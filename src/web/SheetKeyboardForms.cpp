// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet module's keyboards read the keypads' compatibility forms alone
// (drill/CompatibilityForms.h), which write every text as every form's
// table does (tests/sets/tst_keypadforms), and the module carries no other
// table: this definition stands instead of the library's
// (drill/KeyboardForms.cpp).
#include "drill/CompatibilityForms.h"

namespace bunsho {

const CompatibilityTable &keyboardCompatibilityForms()
{
    return keypadCompatibilityForms();
}

} // namespace bunsho
