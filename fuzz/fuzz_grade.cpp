// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Grade of arbitrary pupil texts against the model texts of every set: no
// crash, and "○" exactly when a text equals its model.

#include "banks/ProblemSets.h"
#include "drill/ProblemBank.h"
#include "drill/SheetState.h"
#include "foundations/RandomSource.h"

#include <QString>

#include <cstdlib>
#include <cstring>

namespace {

// Reseeded from the input, so that each input meets one problem.
class InputSeededSource final : public bunsho::RandomSource
{
public:
    explicit InputSeededSource(quint64 seed)
        : m_seed(seed)
    {
    }
    void reseed() override { m_inner.seed(m_seed); }
    double nextReal() override { return m_inner.nextReal(); }

private:
    bunsho::ClockRandomSource m_inner;
    quint64 m_seed;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9)
        return 0;
    quint64 seed = 0;
    std::memcpy(&seed, data, sizeof seed);
    const int set = data[8] % 3 + 1;
    const char16_t *units = reinterpret_cast<const char16_t *>(data + 9);
    const qsizetype count = qsizetype((size - 9) / 2);
    // The pupil's texts: the input split at its first U+0000, or, with a
    // leading unit of 1, the model text with the input after it.
    const QString input = QString::fromUtf16(units, count);
    const qsizetype split = input.indexOf(QChar(0));
    QString expression = split < 0 ? input : input.left(split);
    QString answer = split < 0 ? QString() : input.mid(split + 1);

    const bunsho::ProblemBank &bank = bunsho::problemSet(set);
    InputSeededSource random(seed);
    bunsho::SheetState sheet(bank, random);
    sheet.load();
    if (expression.startsWith(QChar(1)))
        expression = sheet.modelExpression() + expression.mid(1);
    if (answer.startsWith(QChar(1)))
        answer = sheet.modelAnswer() + answer.mid(1);
    sheet.setInputText(bunsho::InputBox::Expression, expression);
    sheet.setInputText(bunsho::InputBox::Answer, answer);
    sheet.grade();
    const QString right = QStringLiteral("○");
    if ((sheet.expressionMark() == right) != (expression == sheet.modelExpression()))
        std::abort();
    if ((sheet.answerMark() == right) != (answer == sheet.modelAnswer()))
        std::abort();
    return 0;
}
