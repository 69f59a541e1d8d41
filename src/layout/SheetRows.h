// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the sheets' layout tables share: their colours, fonts and key sizes,
// and the shape of a prompt's row. Only the tables include it.

#include "SheetLayout.h"

namespace bunsho {

using K = ControlKind;
using R = SheetRole;
inline constexpr KeyAction Insert = KeyAction::Insert;
inline constexpr KeyAction Clear = KeyAction::Clear;

inline constexpr Rgb SheetBackground = 0xFFC0FFFF;
inline constexpr Rgb Cyan = SheetBackground;
inline constexpr Rgb White = 0xFFFFFFFF;
inline constexpr Rgb Red = 0xFFFF0000;
inline constexpr Rgb PaleGreen = 0xFFC0FFC0;
inline constexpr Rgb Pink = 0xFFFFC0C0;

inline constexpr FontStyle WindowFont{9, true};
inline constexpr FontStyle Regular9{9, false};
inline constexpr FontStyle Slot{14.25, true};

// Keys: single keys, "クリア" and the word keys "あまる", "あまり", "できて".
inline constexpr int S = 495;
inline constexpr int ClearWidth = 1095;
inline constexpr int WordWidth = 855;
inline constexpr int WordHeight = 375;
inline constexpr Rgb GreenKey = 0xFF00FF00;  // digits, operators, "." and "クリア"
inline constexpr Rgb PinkKey = 0xFFFF8080;   // brackets, units, "本", "台", "□", "枚"
inline constexpr Rgb YellowKey = 0xFFFFFF00; // the word keys
inline constexpr FontStyle KeyFont{11.25, true};
inline constexpr FontStyle PointKeyFont{20.25, true};
inline constexpr FontStyle ClearKeyFont{9, false};
inline constexpr FontStyle WordKeyFont = WindowFont;

// Prompts: all #FFC0C0, 14.25 bold, wrapping; their captions are the bank's.
constexpr SheetControl prompt(SheetRole role, std::u16string_view name, TwipsRect place,
                              unsigned look)
{
    return {role, {name, K::Label, {}, place, Slot, Pink, NoColour, look}};
}

} // namespace bunsho
