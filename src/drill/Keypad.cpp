// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keypad.h"

#include "SheetState.h"

namespace bunsho {

void press(SheetState &sheet, const Key &key)
{
    switch (key.action) {
    case KeyAction::Insert:
        sheet.pressKey(key.text);
        break;
    case KeyAction::Clear:
        sheet.clearKey();
        break;
    }
}

} // namespace bunsho
