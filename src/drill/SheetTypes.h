// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bunsho {

// When the bank's step runs: as the sheet loads, or at a Pose.
enum class Occasion { Load, Pose };

// The boxes a bank may read and write: the four value slots (ア), (イ), (ウ),
// (エ) (Text4 to Text7) and, on sets 2 and 3, the two hidden work fields
// (Text10 and Text11).
enum class Box { A, I, U, E, WorkField1, WorkField2 };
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

// The ten prompts, one for each problem of a set: problem 1 (Label2) to
// problem 9 (Label15), and problem 10 (Label16), which ProblemType 0 and 10
// both pose.
enum class Prompt {
    Problem1,
    Problem2,
    Problem3,
    Problem4,
    Problem5,
    Problem6,
    Problem7,
    Problem8,
    Problem9,
    Problem10
};
inline constexpr int PromptCount = 10;

constexpr int index(Prompt prompt)
{
    return static_cast<int>(prompt);
}

// The three boxes the keypad serves: the expression (Text1), the answer
// (Text2) and the borderless scratch box (Text3).
enum class InputBox { Expression, Answer, Scratch };
inline constexpr int InputBoxCount = 3;

constexpr int index(InputBox box)
{
    return static_cast<int>(box);
}

} // namespace bunsho
