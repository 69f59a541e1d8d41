// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window's control as a row of data: name, kind, caption, place and size
// in twips on each sheet, font, colours and look. The sheets and the table
// of contents are tables of such rows; the control factory makes and places
// the widgets they describe.

#include <QtGlobal>

#include <array>

namespace bunsho {

// 0xAARRGGBB, as QRgb; kept in QtCore terms.
using Rgb = quint32;

struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};

struct FontStyle
{
    qreal points;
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

inline constexpr Rgb NoColour = 0; // the platform's own

struct ControlRow
{
    const char16_t *name;
    ControlKind kind;
    const char16_t *caption;        // nullptr: from the bank (the prompts)
    std::array<TwipsRect, 3> place; // Form1, Form2, Form3
    std::array<FontStyle, 3> font;
    Rgb background;
    Rgb foreground;
    unsigned look;
    unsigned sheets; // bit k set: present on sheet k + 1

    bool onSheet(int setNumber) const { return sheets & (1u << (setNumber - 1)); }
};

} // namespace bunsho
