// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout of the three sheet windows as data: every control's name,
// kind, caption, place and size in twips for each sheet, colours, font and
// look, and the tab order. The window builds its widgets from these tables;
// the keys come from the keypad tables and the prompt captions from the
// banks.

#include "kit/ControlRow.h"

#include <QString>
#include <QStringList>

#include <span>

namespace bunsho {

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
