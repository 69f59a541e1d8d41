// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The contract between a sheet and its problem bank. The sheet's load and
// every Pose draw ProblemType and the four value slots, then call the bank's
// step once. The step reads ProblemType, shows one prompt and the slots its
// problem names, may redraw slots and work fields, and writes the model
// expression and answer. It works on the problem through a BankPage, which
// offers exactly what a bank may touch; the sheet keeps what was written.

#include "SheetTypes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace bunsho {

class RandomSource;

// What one problem puts on a sheet: the texts of the value slots and work
// fields, which prompt and which slots show, and the model texts.
struct ProblemContent
{
    std::array<std::u16string, BoxCount> boxes;
    std::array<bool, SlotCount> slotVisible{};
    std::array<bool, PromptCount> promptVisible{};
    std::u16string modelExpression;
    std::u16string modelAnswer;
};

class BankPage
{
public:
    // problemType: 0 to 10, as the sheet drew it.
    BankPage(int problemType, ProblemContent &problem, RandomSource &random);

    int problemType() const { return m_problemType; }

    const std::u16string &text(Box box) const { return m_problem.boxes[index(box)]; }
    void setText(Box box, std::u16string text) { m_problem.boxes[index(box)] = std::move(text); }

    // The number a box's text begins with (leadingValue), and the number
    // its whole text must be (strictValue).
    double leadingValue(Box box) const;
    double strictValue(Box box) const;

    // randomWhole(k), and the text of such a draw.
    std::int16_t draw(int k);
    std::u16string drawText(int k);

    void showPrompt(Prompt prompt) { m_problem.promptVisible[index(prompt)] = true; }
    void showSlot(Box slot);

    // The model expression and answer, each written as its pieces in order.
    void setModel(std::initializer_list<std::u16string_view> expression,
                  std::initializer_list<std::u16string_view> answer);

    // Both model texts for a division that comes out even, its quotient
    // drawn first into Text10: dividend ÷ divisor ＝ Text10, and Text10
    // followed by the unit.
    void setExactDivisionModel(Box dividend, Box divisor, std::u16string_view unit);

private:
    const int m_problemType;
    ProblemContent &m_problem;
    RandomSource &m_random;
};

// A mask over the boxes, the first bit Box::A's.
constexpr std::uint8_t boxMask(std::initializer_list<Box> boxes)
{
    std::uint8_t mask = 0;
    for (Box box : boxes)
        mask |= std::uint8_t(1u << index(box));
    return mask;
}

// The slots a problem shows, as a mask over Box::A to Box::E.
constexpr std::uint8_t slotMask(std::initializer_list<Box> boxes)
{
    return boxMask(boxes);
}

// A mask over the numbers the model answer writes, in their order, the
// first bit the first: "3本できて5ｃｍあまる" writes 3 (0) and 5 (1).
constexpr std::uint8_t answerNumbers(std::initializer_list<int> places)
{
    std::uint8_t mask = 0;
    for (int place : places)
        mask |= std::uint8_t(1u << place);
    return mask;
}

// What a problem's numbers stand for, as its sentence reads, so that a
// worksheet prints only numbers a teacher would set (keepsValueRule in
// ValueRule.h). An amount (a price, a weight, a length, a count, the
// change, a remainder that あまる) is never 0: no 「0円おつり」, no
// 「0ｃｍあまる」. What the sentence divides or shares by (the people who
// share, the things to a group, the side of a known area, a divisor) is
// never 1: no 「1人で分けました」, no 「…を1でわると」. Boxes are the
// slots and work fields (boxMask); the model answer's numbers are its
// results (answerNumbers). The sheet on screen poses what it draws; only a
// worksheet draws again.
struct ValueRule
{
    std::uint8_t amounts = 0;        // boxes that are never 0
    std::uint8_t divisors = 0;       // boxes that are never 1
    std::uint8_t answerAmounts = 0;  // the model answer's numbers never 0
    std::uint8_t answerDivisors = 0; // the model answer's numbers never 1
};

// One problem of a set: its prompt, the slots it shows (slotMask), its
// redraw and model texts, and the rule its numbers keep on paper.
struct ProblemRow
{
    using Run = void (*)(BankPage &page, Occasion occasion);

    Prompt prompt;
    std::uint8_t shownSlots;
    Run run;
    ValueRule rule;
};

struct ProblemBankData
{
    bool hasWorkFields;
    // Captions of Label2, Label5, ..., Label16, in Prompt order.
    std::array<const char16_t *, PromptCount> promptCaptions;
    // Problems 1 to 9, then the problem of ProblemType 0 and 10.
    std::array<ProblemRow, PromptCount> rows;
};

class ProblemBank
{
public:
    explicit constexpr ProblemBank(const ProblemBankData &data)
        : m_data(data)
    {
    }

    bool hasWorkFields() const { return m_data.hasWorkFields; }
    std::u16string_view promptCaption(Prompt prompt) const
    {
        return m_data.promptCaptions[index(prompt)];
    }

    // The row of a ProblemType: 1 to 9 the rows 1 to 9, 0 and 10 the last;
    // none for another.
    const ProblemRow *row(int problemType) const;

    // The bank's step: picks the row of ProblemType, shows its prompt and
    // slots in the order (ア) to (エ), and runs it.
    void step(BankPage &page, Occasion occasion) const;

private:
    const ProblemBankData &m_data;
};

} // namespace bunsho
