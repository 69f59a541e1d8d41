// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a key of the answer keypad does. Every key but "クリア" inserts its
// text at the caret of the box the FocusTracker names; "クリア" empties that
// box. Where each key stands and how it looks is the sheet layout's.

#include <string_view>

namespace bunsho {

class SheetState;

enum class KeyAction { Insert, Clear };

struct Key
{
    std::u16string_view text; // its caption, and what an Insert key writes
    KeyAction action;
};

// The key's press on a sheet.
void press(SheetState &sheet, const Key &key);

} // namespace bunsho
