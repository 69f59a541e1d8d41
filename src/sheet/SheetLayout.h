// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout of the three sheet windows as data: every control's name,
// kind, caption, place and size in twips for each sheet, colours, font and
// look, and the tab order. The window builds its widgets from these tables;
// the keys come from the keypad tables and the prompt captions from the
// banks.

#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <array>
#include <span>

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
    const char16_t *caption; // nullptr: from the bank (the prompts)
    std::array<TwipsRect, 3> place; // Form1, Form2, Form3
    std::array<FontStyle, 3> font;
    Rgb background;
    Rgb foreground;
    unsigned look;
    unsigned sheets; // bit k set: present on sheet k + 1

    bool onSheet(int setNumber) const { return sheets & (1u << (setNumber - 1)); }
};

struct SheetFrame
{
    int setNumber;
    int clientWidth;  // twips
    int clientHeight; // twips
};

inline constexpr Rgb SheetBackground = 0xFFC0FFFF;
inline constexpr FontStyle WindowFont{9, true};

SheetFrame sheetFrame(int setNumber);

// Every control but the keys, in creation order (later ones lie on top).
std::span<const ControlRow> sheetControls();

// Names of the focusable controls in tab order, for one sheet.
QStringList tabOrder(int setNumber);

} // namespace bunsho
