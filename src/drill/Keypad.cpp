// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keypad.h"

#include "foundations/InternalError.h"

#include <array>
#include <string>

namespace bunsho {

namespace {

using C = KeyColour;
using F = KeyFont;

constexpr int S = 495; // single key
constexpr int ClearWidth = 1095;
constexpr int WordWidth = 855;
constexpr int WordHeight = 375;

constexpr std::array set1Keys{
    KeyDefinition{1, u"1", 6960, 1800, S, S, C::Green, F::Key},
    KeyDefinition{2, u"2", 7440, 1800, S, S, C::Green, F::Key},
    KeyDefinition{3, u"3", 7920, 1800, S, S, C::Green, F::Key},
    KeyDefinition{4, u"4", 6960, 2280, S, S, C::Green, F::Key},
    KeyDefinition{5, u"5", 7440, 2280, S, S, C::Green, F::Key},
    KeyDefinition{6, u"6", 7920, 2280, S, S, C::Green, F::Key},
    KeyDefinition{7, u"7", 6960, 2760, S, S, C::Green, F::Key},
    KeyDefinition{8, u"8", 7440, 2760, S, S, C::Green, F::Key},
    KeyDefinition{9, u"9", 7920, 2760, S, S, C::Green, F::Key},
    KeyDefinition{10, u"0", 7440, 3240, S, S, C::Green, F::Key},
    KeyDefinition{11, u"＋", 8520, 1800, S, S, C::Green, F::Key},
    KeyDefinition{12, u"－", 8520, 2280, S, S, C::Green, F::Key},
    KeyDefinition{13, u"×", 8520, 2760, S, S, C::Green, F::Key},
    KeyDefinition{14, u"÷", 8520, 3240, S, S, C::Green, F::Key},
    KeyDefinition{15, u"＝", 7920, 3240, S, S, C::Green, F::Key},
    KeyDefinition{16, u"クリア", 7200, 3840, ClearWidth, S, C::Green, F::Clear},
    KeyDefinition{17, u"円", 7920, 4920, S, S, C::Pink, F::Key},
    KeyDefinition{18, u"個", 8400, 4920, S, S, C::Pink, F::Key},
    KeyDefinition{19, u"ｃ㎡", 8400, 4440, S, S, C::Pink, F::Key},
    KeyDefinition{20, u"ｃｍ", 7920, 4440, S, S, C::Pink, F::Key},
    KeyDefinition{21, u"ｋｇ", 7440, 4920, S, S, C::Pink, F::Key},
    KeyDefinition{22, u"ｋｍ", 6960, 4920, S, S, C::Pink, F::Key},
    KeyDefinition{23, u"(", 6960, 4440, S, S, C::Pink, F::Key},
    KeyDefinition{24, u")", 7440, 4440, S, S, C::Pink, F::Key},
    KeyDefinition{25, u".", 6960, 3240, S, S, C::Green, F::Point},
};

// Sets 2 and 3 share one arrangement; set 3 has three keys more.
constexpr std::array set3Keys{
    KeyDefinition{1, u"1", 6960, 1080, S, S, C::Green, F::Key},
    KeyDefinition{2, u"2", 7440, 1080, S, S, C::Green, F::Key},
    KeyDefinition{3, u"3", 7920, 1080, S, S, C::Green, F::Key},
    KeyDefinition{4, u"4", 6960, 1560, S, S, C::Green, F::Key},
    KeyDefinition{5, u"5", 7440, 1560, S, S, C::Green, F::Key},
    KeyDefinition{6, u"6", 7920, 1560, S, S, C::Green, F::Key},
    KeyDefinition{7, u"7", 6960, 2040, S, S, C::Green, F::Key},
    KeyDefinition{8, u"8", 7440, 2040, S, S, C::Green, F::Key},
    KeyDefinition{9, u"9", 7920, 2040, S, S, C::Green, F::Key},
    KeyDefinition{10, u"0", 7440, 2520, S, S, C::Green, F::Key},
    KeyDefinition{11, u"＋", 8520, 1080, S, S, C::Green, F::Key},
    KeyDefinition{12, u"－", 8520, 1560, S, S, C::Green, F::Key},
    KeyDefinition{13, u"×", 8520, 2040, S, S, C::Green, F::Key},
    KeyDefinition{14, u"÷", 8520, 2520, S, S, C::Green, F::Key},
    KeyDefinition{15, u"＝", 7920, 2520, S, S, C::Green, F::Key},
    KeyDefinition{16, u"クリア", 7920, 5880, ClearWidth, S, C::Green, F::Clear},
    KeyDefinition{17, u"円", 8040, 3720, S, S, C::Pink, F::Key},
    KeyDefinition{18, u"個", 8520, 3720, S, S, C::Pink, F::Key},
    KeyDefinition{19, u"ｃ㎡", 8520, 3240, S, S, C::Pink, F::Key},
    KeyDefinition{20, u"ｃｍ", 8040, 3240, S, S, C::Pink, F::Key},
    KeyDefinition{21, u"ｋｇ", 7560, 3720, S, S, C::Pink, F::Key},
    KeyDefinition{22, u"ｋｍ", 7080, 3720, S, S, C::Pink, F::Key},
    KeyDefinition{23, u"(", 7080, 3240, S, S, C::Pink, F::Key},
    KeyDefinition{24, u")", 7560, 3240, S, S, C::Pink, F::Key},
    KeyDefinition{25, u".", 6960, 2520, S, S, C::Green, F::Point},
    KeyDefinition{26, u"本", 7080, 4200, S, S, C::Pink, F::Window},
    KeyDefinition{27, u"あまる", 7080, 4800, WordWidth, WordHeight, C::Yellow, F::Window},
    KeyDefinition{28, u"あまり", 7920, 4800, WordWidth, WordHeight, C::Yellow, F::Window},
    KeyDefinition{33, u"できて", 7080, 5160, WordWidth, WordHeight, C::Yellow, F::Window},
    KeyDefinition{34, u"台", 7560, 4200, S, S, C::Pink, F::Window},
    KeyDefinition{35, u"□", 8040, 4200, S, S, C::Pink, F::Window},
    KeyDefinition{36, u"枚", 8520, 4200, S, S, C::Pink, F::Window},
};

constexpr std::size_t Set2KeyCount = set3Keys.size() - 3;

} // namespace

std::span<const KeyDefinition> keypadOf(int setNumber)
{
    switch (setNumber) {
    case 1:
        return set1Keys;
    case 2:
        return std::span<const KeyDefinition>(set3Keys).first(Set2KeyCount);
    case 3:
        return set3Keys;
    default:
        throw InternalError("no keypad for set " + std::to_string(setNumber));
    }
}

QStringList keyTexts(int setNumber)
{
    QStringList texts;
    for (const KeyDefinition &key : keypadOf(setNumber)) {
        if (!key.clears())
            texts.append(key.caption());
    }
    return texts;
}

} // namespace bunsho
