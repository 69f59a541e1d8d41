// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hint.h"

#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>

namespace bunsho {

namespace {

constexpr char16_t Plus = u'＋';   // U+FF0B
constexpr char16_t Minus = u'－';  // U+FF0D
constexpr char16_t Times = u'×';   // U+00D7
constexpr char16_t Divide = u'÷';  // U+00F7
constexpr char16_t Equals = u'＝'; // U+FF1D
constexpr char16_t Unknown = u'□'; // U+25A1
constexpr std::u16string_view RemainderWord = u"あまり";
constexpr std::u16string_view Operators = u"＋－×÷";

// Every integer here lies in -Limit..Limit: the negation of each is one
// too, and std::gcd never sees the one value it cannot take.
constexpr std::int64_t Limit = std::numeric_limits<std::int64_t>::max();

bool add(std::int64_t a, std::int64_t b, std::int64_t &sum)
{
    if ((b > 0 && a > Limit - b) || (b < 0 && a < -Limit - b))
        return false;
    sum = a + b;
    return true;
}

bool multiply(std::int64_t a, std::int64_t b, std::int64_t &product)
{
    if (a == 0 || b == 0) {
        product = 0;
        return true;
    }
    const std::int64_t ua = a < 0 ? -a : a;
    const std::int64_t ub = b < 0 ? -b : b;
    if (ua > Limit / ub)
        return false;
    product = a * b;
    return true;
}

// An exact rational in lowest terms, its denominator positive.
struct Rational
{
    std::int64_t num = 0;
    std::int64_t den = 1;

    friend bool operator==(const Rational &, const Rational &) = default;
    bool isWhole() const { return den == 1; }
};

// The reduced num/den; none for a zero denominator.
std::optional<Rational> reduced(std::int64_t num, std::int64_t den)
{
    if (den == 0)
        return std::nullopt;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t g = std::gcd(num, den);
    return Rational{num / g, den / g};
}

std::optional<Rational> sum(Rational x, Rational y)
{
    const std::int64_t g = std::gcd(x.den, y.den);
    std::int64_t left = 0, right = 0, num = 0, den = 0;
    if (!multiply(x.num, y.den / g, left) || !multiply(y.num, x.den / g, right)
        || !add(left, right, num) || !multiply(x.den / g, y.den, den))
        return std::nullopt;
    return reduced(num, den);
}

std::optional<Rational> negated(Rational x)
{
    return Rational{-x.num, x.den};
}

std::optional<Rational> difference(Rational x, Rational y)
{
    return sum(x, *negated(y));
}

std::optional<Rational> product(Rational x, Rational y)
{
    // Cross-reduced first, so that a product in range is never refused.
    const std::int64_t g1 = std::gcd(x.num, y.den);
    const std::int64_t g2 = std::gcd(y.num, x.den);
    const std::int64_t d1 = g1 == 0 ? 1 : g1;
    const std::int64_t d2 = g2 == 0 ? 1 : g2;
    std::int64_t num = 0, den = 0;
    if (!multiply(x.num / d1, y.num / d2, num) || !multiply(x.den / d2, y.den / d1, den))
        return std::nullopt;
    return reduced(num, den);
}

std::optional<Rational> quotient(Rational x, Rational y)
{
    if (y.num == 0)
        return std::nullopt;
    return product(x, *reduced(y.den, y.num));
}

// A side's value as a function of □, which may stand in it once:
// (a□ + b) / (c□ + d). Without □ it is the constant b (a = c = 0, d = 1).
struct Value
{
    bool hasUnknown = false;
    Rational a{0, 1}, b{0, 1}, c{0, 1}, d{1, 1};

    static Value constant(Rational k) { return {false, {0, 1}, k, {0, 1}, {1, 1}}; }
    static Value unknown() { return {true, {1, 1}, {0, 1}, {0, 1}, {1, 1}}; }
};

// An optional Rational through a chain of operations: the first failure
// sticks.
struct Exact
{
    bool ok = true;

    Rational take(std::optional<Rational> x)
    {
        if (!x) {
            ok = false;
            return {};
        }
        return *x;
    }
};

enum class Operation { Add, Subtract, Multiply, Divide };

// x op y, each side a function of □ or a constant; □ on both sides is not
// read (no problem writes it twice).
std::optional<Value> combined(const Value &x, Operation op, const Value &y)
{
    if (x.hasUnknown && y.hasUnknown)
        return std::nullopt;
    Exact e;
    if (!x.hasUnknown && !y.hasUnknown) {
        std::optional<Rational> r;
        switch (op) {
        case Operation::Add:
            r = sum(x.b, y.b);
            break;
        case Operation::Subtract:
            r = difference(x.b, y.b);
            break;
        case Operation::Multiply:
            r = product(x.b, y.b);
            break;
        case Operation::Divide:
            r = quotient(x.b, y.b);
            break;
        }
        if (!r)
            return std::nullopt;
        return Value::constant(*r);
    }
    Value f = x.hasUnknown ? x : y;
    const Rational k = x.hasUnknown ? y.b : x.b;
    const bool unknownLeft = x.hasUnknown;
    switch (op) {
    case Operation::Add:
        f.a = e.take(sum(f.a, e.take(product(k, f.c))));
        f.b = e.take(sum(f.b, e.take(product(k, f.d))));
        break;
    case Operation::Subtract:
        if (unknownLeft) { // f - k
            f.a = e.take(difference(f.a, e.take(product(k, f.c))));
            f.b = e.take(difference(f.b, e.take(product(k, f.d))));
        } else { // k - f
            f.a = e.take(difference(e.take(product(k, f.c)), f.a));
            f.b = e.take(difference(e.take(product(k, f.d)), f.b));
        }
        break;
    case Operation::Multiply:
        f.a = e.take(product(k, f.a));
        f.b = e.take(product(k, f.b));
        break;
    case Operation::Divide:
        if (unknownLeft) { // f / k
            if (k.num == 0)
                return std::nullopt;
            f.c = e.take(product(k, f.c));
            f.d = e.take(product(k, f.d));
        } else { // k / f
            const Rational a = f.a, b = f.b;
            f.a = e.take(product(k, f.c));
            f.b = e.take(product(k, f.d));
            f.c = a;
            f.d = b;
        }
        break;
    }
    if (!e.ok)
        return std::nullopt;
    return f;
}

// The □ for which f gives target: a□ + b = t(c□ + d), where the function is
// defined.
std::optional<Rational> solved(const Value &f, Rational target)
{
    Exact e;
    const Rational num = e.take(difference(e.take(product(target, f.d)), f.b));
    const Rational den = e.take(difference(f.a, e.take(product(target, f.c))));
    if (!e.ok || den.num == 0)
        return std::nullopt;
    const Rational x = e.take(quotient(num, den));
    const Rational at = e.take(sum(e.take(product(f.c, x)), f.d));
    if (!e.ok || at.num == 0)
        return std::nullopt;
    return x;
}

// The division a side ends in at its top level ("1000÷30", "(58－2)÷7"):
// what is divided and by what.
struct Division
{
    Rational dividend;
    Rational divisor;
};

// Recursive descent over one side of ＝:
//   sum    := term (("＋" | "－") term)*
//   term   := factor (("×" | "÷") factor)*
//   factor := number | "(" sum ")" | □
//   number := digits ("." digits)?
class Reader
{
public:
    Reader(std::u16string_view text, bool unknownAllowed)
        : m_text(text)
        , m_unknownAllowed(unknownAllowed)
    {
    }

    // The whole text as a sum, and the division it ends in if it is one.
    std::optional<Value> whole(std::optional<Division> *division = nullptr)
    {
        std::optional<Value> value = readSum(0, division);
        if (!value || m_at != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    bool next(char16_t c)
    {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

    std::optional<Value> readNumber()
    {
        std::int64_t num = 0;
        std::int64_t den = 1;
        int digits = 0;
        bool point = false;
        while (m_at < m_text.size()) {
            const char16_t c = m_text[m_at];
            if (isDigit(c)) {
                if (!multiply(num, 10, num) || !add(num, c - u'0', num))
                    return std::nullopt;
                if (point && !multiply(den, 10, den))
                    return std::nullopt;
                ++digits;
            } else if (c == u'.' && !point && digits > 0) {
                point = true;
                digits = 0;
            } else {
                break;
            }
            ++m_at;
        }
        if (digits == 0)
            return std::nullopt;
        return Value::constant(*reduced(num, den));
    }

    // A bracket around the whole side keeps the division inside it:
    // "(1000÷30)" divides as "1000÷30" does.
    std::optional<Value> readFactor(int depth, std::optional<Division> *division)
    {
        if (next(u'(')) {
            if (depth >= MaxNesting)
                return std::nullopt;
            std::optional<Value> inner = readSum(depth + 1, division);
            if (!inner || !next(u')'))
                return std::nullopt;
            return inner;
        }
        if (next(Unknown)) {
            if (!m_unknownAllowed)
                return std::nullopt;
            return Value::unknown();
        }
        return readNumber();
    }

    std::optional<Value> readTerm(int depth, std::optional<Division> *division)
    {
        std::optional<Value> value = readFactor(depth, division);
        while (value) {
            Operation op;
            if (next(Times))
                op = Operation::Multiply;
            else if (next(Divide))
                op = Operation::Divide;
            else
                break;
            const std::optional<Value> factor = readFactor(depth, nullptr);
            if (!factor)
                return std::nullopt;
            if (division) {
                if (op == Operation::Divide && !value->hasUnknown && !factor->hasUnknown)
                    *division = Division{value->b, factor->b};
                else
                    division->reset();
            }
            value = combined(*value, op, *factor);
        }
        return value;
    }

    std::optional<Value> readSum(int depth, std::optional<Division> *division)
    {
        std::optional<Value> value = readTerm(depth, division);
        while (value) {
            Operation op;
            if (next(Plus))
                op = Operation::Add;
            else if (next(Minus))
                op = Operation::Subtract;
            else
                break;
            // A sum of terms is no division at its top level.
            if (division)
                division->reset();
            const std::optional<Value> term = readTerm(depth, nullptr);
            if (!term)
                return std::nullopt;
            value = combined(*value, op, *term);
        }
        return value;
    }

    std::u16string_view m_text;
    bool m_unknownAllowed;
    std::size_t m_at = 0;
};

// An expression as the boxes hold one: a left side, ＝ once, and a right
// side that is a value or a quotient and its remainder ("33あまり10").
struct Reading
{
    Value left;
    std::optional<Division> division; // the left side's, at its top level
    Rational right;                   // the quotient where there is a remainder
    std::optional<Rational> remainder;
};

std::optional<Rational> constantOf(std::u16string_view text)
{
    const std::optional<Value> value = Reader(text, false).whole();
    if (!value)
        return std::nullopt;
    return value->b;
}

std::optional<Reading> read(std::u16string_view text)
{
    const std::size_t equals = text.find(Equals);
    if (equals == std::u16string_view::npos
        || text.find(Equals, equals + 1) != std::u16string_view::npos)
        return std::nullopt;
    Reading reading;
    const std::optional<Value> left = Reader(text.substr(0, equals), true).whole(&reading.division);
    if (!left)
        return std::nullopt;
    reading.left = *left;
    std::u16string_view right = text.substr(equals + 1);
    const std::size_t word = right.find(RemainderWord);
    std::optional<Rational> value;
    if (word == std::u16string_view::npos) {
        value = constantOf(right);
    } else {
        value = constantOf(right.substr(0, word));
        reading.remainder = constantOf(right.substr(word + RemainderWord.size()));
        if (!reading.remainder)
            return std::nullopt;
    }
    if (!value)
        return std::nullopt;
    reading.right = *value;
    return reading;
}

// Whether dividend = divisor × quotient + remainder, all whole, the
// remainder below the divisor; none where divisor × quotient leaves the
// range.
std::optional<bool> dividesWithRemainder(const Division &division, Rational quotient,
                                         Rational remainder)
{
    if (!division.dividend.isWhole() || !division.divisor.isWhole() || !quotient.isWhole()
        || !remainder.isWhole())
        return false;
    if (division.divisor.num <= 0 || quotient.num < 0 || remainder.num < 0
        || remainder.num >= division.divisor.num)
        return false;
    std::int64_t whole = 0;
    if (!multiply(division.divisor.num, quotient.num, whole) || !add(whole, remainder.num, whole))
        return std::nullopt;
    return whole == division.dividend.num;
}

// What the model calculates: a value (the result, or what □ stands for),
// or a division with a remainder.
struct Calculation
{
    std::optional<Rational> value;
    std::optional<Division> division;
};

Calculation calculationOf(std::u16string_view model)
{
    Calculation calculation;
    const std::optional<Reading> reading = read(model);
    if (!reading)
        return calculation;
    if (reading->remainder) {
        if (!reading->left.hasUnknown && reading->division)
            calculation.division = reading->division;
    } else if (reading->left.hasUnknown) {
        calculation.value = solved(reading->left, reading->right);
    } else {
        calculation.value = reading->right;
    }
    return calculation;
}

bool isNumberCharacter(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// The next run of digits and points from at, or an empty view at the end.
std::u16string_view nextNumber(std::u16string_view text, std::size_t &at)
{
    while (at < text.size() && !isNumberCharacter(text[at]))
        ++at;
    const std::size_t start = at;
    while (at < text.size() && isNumberCharacter(text[at]))
        ++at;
    return text.substr(start, at - start);
}

} // namespace

std::u16string_view hintText(Hint hint)
{
    switch (hint) {
    case Hint::None:
        return {};
    case Hint::AnswerUnit:
        return u"数は合っています。たんいを たしかめよう。";
    case Hint::AnswerNumber:
        return u"答えの数を たしかめよう。";
    case Hint::AnswerEmpty:
        return u"答えを 書こう。";
    case Hint::ExpressionSameCalculation:
        return u"計算は合っています。答え合わせで 式の書き方を くらべよう。";
    case Hint::ExpressionUnbalanced:
        return u"＝の 左と右が 合っていません。";
    case Hint::ExpressionUnreadable:
        return u"式の書き方を たしかめよう。";
    case Hint::ExpressionEmpty:
        return u"式を 書こう。";
    }
    return {};
}

Hint expressionHint(std::u16string_view written, std::u16string_view model)
{
    if (written.empty())
        return Hint::ExpressionEmpty;
    const std::optional<Reading> reading = read(written);
    if (!reading)
        return Hint::ExpressionUnreadable;
    const Calculation wanted = calculationOf(model);
    if (reading->remainder) {
        if (reading->left.hasUnknown || !reading->division)
            return Hint::ExpressionUnreadable;
        const std::optional<bool> divides =
            dividesWithRemainder(*reading->division, reading->right, *reading->remainder);
        if (!divides)
            return Hint::ExpressionUnreadable;
        if (!*divides)
            return Hint::ExpressionUnbalanced;
        // The quotient and remainder follow from what is divided by what.
        return wanted.division && wanted.division->dividend == reading->division->dividend
                && wanted.division->divisor == reading->division->divisor
            ? Hint::ExpressionSameCalculation
            : Hint::ExpressionUnreadable;
    }
    if (reading->left.hasUnknown) {
        // A □ on the pupil's side: the same calculation when it stands for
        // what the model calculates.
        const std::optional<Rational> unknown = solved(reading->left, reading->right);
        return unknown && wanted.value && *unknown == *wanted.value
            ? Hint::ExpressionSameCalculation
            : Hint::ExpressionUnreadable;
    }
    if (reading->left.b != reading->right)
        return Hint::ExpressionUnbalanced;
    // A lone number before ＝ writes no calculation at all.
    if (written.substr(0, written.find(Equals)).find_first_of(Operators)
        == std::u16string_view::npos)
        return Hint::ExpressionUnreadable;
    // A balanced expression of another result is not the model's
    // calculation: the pupil looks again at how it is written.
    return wanted.value && reading->right == *wanted.value ? Hint::ExpressionSameCalculation
                                                           : Hint::ExpressionUnreadable;
}

Hint answerHint(std::u16string_view written, std::u16string_view model)
{
    if (written.empty())
        return Hint::AnswerEmpty;
    // The numbers compared as written, in order: "3.40" is not the model's
    // "3.4", however equal in value.
    std::size_t atWritten = 0;
    std::size_t atModel = 0;
    for (;;) {
        const std::u16string_view mine = nextNumber(written, atWritten);
        const std::u16string_view theirs = nextNumber(model, atModel);
        if (mine != theirs)
            return Hint::AnswerNumber;
        if (mine.empty())
            return Hint::AnswerUnit;
    }
}

Hint gradeHint(bool expressionRight, std::u16string_view expression,
               std::u16string_view modelExpression, bool answerRight, std::u16string_view answer,
               std::u16string_view modelAnswer)
{
    if (!expressionRight)
        return expressionHint(expression, modelExpression);
    if (!answerRight)
        return answerHint(answer, modelAnswer);
    return Hint::None;
}

} // namespace bunsho
