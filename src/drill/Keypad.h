// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer keypad of each set, as data: every key's number (Command1 ...),
// the text it inserts, its place and size in twips in the window, its colour
// and font. "クリア" (Command16) clears instead of inserting. Set 1 has 25
// keys, set 2 adds the rope words, set 3 the vehicle, box and sheet keys.

#include <QString>
#include <QStringList>

#include <span>

namespace bunsho {

enum class KeyColour { Green, Pink, Yellow };     // #00FF00, #FF8080, #FFFF00
enum class KeyFont { Key, Point, Clear, Window }; // 11.25 bold, 20.25 bold, 9 regular, 9 bold

struct KeyDefinition
{
    int command; // Command<number>
    const char16_t *text;
    int left;
    int top;
    int width;
    int height;
    KeyColour colour;
    KeyFont font;

    QString caption() const { return QString::fromUtf16(text); }
    bool clears() const { return command == ClearCommand; }

    static constexpr int ClearCommand = 16;
};

std::span<const KeyDefinition> keypadOf(int setNumber);

// The texts that the keys of a set insert (every key but "クリア").
QStringList keyTexts(int setNumber);

} // namespace bunsho
