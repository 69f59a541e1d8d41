// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

namespace bunsho {

// When the bank's step runs: as the sheet loads, or at a Pose.
enum class Occasion { Load, Pose };

// The boxes a bank may read and write: the four value slots (ア), (イ), (ウ),
// (エ) (Text4 to Text7) and, on sets 2 and 3, the hidden work fields Text10
// and Text11.
enum class Box { A, I, U, E, Text10, Text11 };
inline constexpr int SlotCount = 4;
inline constexpr int BoxCount = 6;

constexpr int index(Box box)
{
    return static_cast<int>(box);
}

constexpr bool isSlot(Box box)
{
    return index(box) < SlotCount;
}

// The ten prompt labels, in the order of the problems they pose: problem 1
// is Label2, problem 9 is Label15, problem 0 or 10 is Label16.
enum class Prompt { Label2, Label5, Label7, Label9, Label11, Label12, Label13, Label14, Label15, Label16 };
inline constexpr int PromptCount = 10;

constexpr int index(Prompt prompt)
{
    return static_cast<int>(prompt);
}

// The three boxes the keypad serves: the expression, the answer and the
// borderless scratch box.
enum class InputBox { Text1, Text2, Text3 };
inline constexpr int InputBoxCount = 3;

constexpr int index(InputBox box)
{
    return static_cast<int>(box);
}

// The widget names that the state refers to by text.
QString widgetName(Box box);
QString widgetName(Prompt prompt);
QString widgetName(InputBox box);

} // namespace bunsho
