// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The contract between a sheet and its problem bank. The sheet's load and
// every Pose draw ProblemType and the four value slots, then call the bank's
// step once. The step reads ProblemType, shows one prompt and the slots its
// problem names, may redraw slots and work fields, and writes the model
// expression and answer. It reaches the sheet only through a BankPage,
// which offers exactly what a bank may touch.

#include "SheetTypes.h"

#include <QString>

#include <array>
#include <initializer_list>

namespace bunsho {

class RandomSource;
class SheetState;

class BankPage
{
public:
    BankPage(SheetState &sheet, RandomSource &random);

    // ProblemType, read only: 0 to 10 once drawn.
    int problemType() const;

    QString text(Box box) const;
    void setText(Box box, const QString &text);

    // n(X) and s(X): leadingValue and strictValue of the current text.
    double n(Box box) const;
    double s(Box box) const;

    // randomWhole(k), and W(k), its text.
    qint16 draw(int k);
    QString W(int k);

    void showPrompt(Prompt prompt);
    void showSlot(Box slot);

    void setModel(const QString &expression, const QString &answer);

private:
    SheetState &m_sheet;
    RandomSource &m_random;
};

// One problem of a set: its prompt, the slots it shows (a mask over
// Box::A to Box::E) and its redraw and model texts.
struct ProblemRow
{
    using Run = void (*)(BankPage &page, Occasion occasion);

    Prompt prompt;
    quint8 shownSlots;
    Run run;
};

constexpr quint8 slotMask(std::initializer_list<Box> boxes)
{
    quint8 mask = 0;
    for (Box box : boxes)
        mask |= quint8(1u << index(box));
    return mask;
}

struct ProblemBankData
{
    int setNumber;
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

    int setNumber() const { return m_data.setNumber; }
    bool hasWorkFields() const { return m_data.hasWorkFields; }
    QString promptCaption(Prompt prompt) const;

    // The window caption: "文章問題1" and so on.
    QString windowCaption() const;

    // The bank's step: picks the row of ProblemType, shows its prompt and
    // slots in the order (ア) to (エ), and runs it.
    void step(BankPage &page, Occasion occasion) const;

private:
    const ProblemBankData &m_data;
};

} // namespace bunsho
