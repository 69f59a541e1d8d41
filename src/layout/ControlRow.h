// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window's control as a row of data: its objectName, kind, caption, place
// and size in twips, font, colours, look and place in the tab order. Every
// front-end draws the same rows: the desktop's widget kit makes and places
// widgets from them, at the screen's logical DPI.

#include <cstdint>
#include <string_view>

namespace bunsho {

// 0xAARRGGBB, alpha always 0xFF; NoColour is the platform's own.
using Rgb = std::uint32_t;
inline constexpr Rgb NoColour = 0;

// Left and top in the parent's client area, width and height; in twips,
// 1/1440 inch (15 twips a pixel at 96 dpi).
struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;

    friend constexpr bool operator==(const TwipsRect &, const TwipsRect &) = default;
};

struct FontStyle
{
    double points;
    bool bold;
};

enum class ControlKind { Label, TextBox, Button, Frame };

// Looks beyond kind, colours and font.
enum ControlLook : unsigned {
    Plain = 0,
    Centred = 1u << 0,     // text centred in the control
    AutoSize = 1u << 1,    // sized to its caption
    GrowDown = 1u << 2,    // keeps its width, grows downward to fit (wraps)
    WordWrap = 1u << 3,    // wraps inside its fixed size
    Borderless = 1u << 4,  // a text box without its border
    SingleBorder = 1u << 5 // a label with a single-line border
};

// A control's place in its window's tab order: 1 first, 2 next and so on;
// NoTab for one outside it.
inline constexpr int NoTab = 0;

struct ControlRow
{
    std::u16string_view objectName;
    ControlKind kind;
    std::u16string_view caption; // a text box's initial text
    TwipsRect place;
    FontStyle font;
    Rgb background;
    Rgb foreground;
    unsigned look;
    int tab = NoTab;
};

} // namespace bunsho
