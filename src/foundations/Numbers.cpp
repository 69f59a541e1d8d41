// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Numbers.h"

#include "InternalError.h"
#include "RandomSource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <locale.h>

namespace bunsho {

std::int16_t randomWhole(RandomSource &source, int n)
{
    if (n < 0 || n > std::numeric_limits<std::int16_t>::max())
        throw InternalError("randomWhole bound out of range: " + std::to_string(n));
    const double r = source.nextReal();
    if (!(r >= 0.0 && r < 1.0))
        throw InternalError("random source yielded a real outside [0, 1)");
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<std::int16_t>(std::nearbyint(r * n));
}

double roundToTenths(double x)
{
    // The quotient of a whole number by 10 is the double nearest that tenth.
    return std::round(x * 10.0) / 10.0;
}

namespace {

// ASCII digits, signs and points as UTF-16 text.
std::u16string widened(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

std::u16string integerText(long long x)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
    return widened(std::string_view(buffer.data(), result.ptr - buffer.data()));
}

} // namespace

std::u16string wholeText(int x)
{
    return integerText(x);
}

namespace {

// 15 significant digits of |x| with trailing zeros dropped, and the decimal
// exponent of the first digit: 0.0125 gives {"125", -2}.
struct Significand
{
    std::string digits;
    int exponent;
};

Significand roundTo15Digits(double magnitude)
{
    // d.dddddddddddddde±x, correctly rounded and independent of the locale.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, 14);
    const std::string_view text(buffer.data(), result.ptr - buffer.data());
    const auto e = text.find('e');
    Significand s;
    s.digits.reserve(15);
    for (char c : text.substr(0, e))
        if (c != '.')
            s.digits.push_back(c);
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    s.exponent);
    while (s.digits.size() > 1 && s.digits.back() == '0')
        s.digits.pop_back();
    return s;
}

// m / 10^d as text, trailing zeros dropped: (-125, 2) gives "-1.25".
std::u16string decimalText(std::int64_t m, int d)
{
    const bool negative = m < 0;
    std::string digits = std::to_string(negative ? -m : m);
    if (int(digits.size()) <= d)
        digits.insert(0, d + 1 - digits.size(), '0');
    digits.insert(digits.size() - d, 1, '.');
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    if (negative)
        digits.insert(0, 1, '-');
    return widened(digits);
}

// A decimal m / 10^d with d of 1 to 3 that rounding x to 15 significant
// digits gives, found without formatting x. With e the decimal exponent of
// x, the 15-digit values near x are the multiples of 10^(e - 14); D = m/10^d
// is one of them when d <= 14 - e, and it is the one x rounds to when x lies
// closer to it than half that unit. |x - md| is exact for the double md
// nearest D (Sterbenz), and |md - D| is below one ulp of md.
std::optional<std::pair<std::int64_t, int>> nearShortDecimal(double x)
{
    // 10^(e + 1) and half of 10^(e - 14), for e from -3 to 14.
    static constexpr double nextPower[] = {1e-2, 1e-1, 1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                           1e7,  1e8,  1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    static constexpr double halfUnit[] = {5e-18, 5e-17, 5e-16, 5e-15, 5e-14, 5e-13,
                                          5e-12, 5e-11, 5e-10, 5e-9,  5e-8,  5e-7,
                                          5e-6,  5e-5,  5e-4,  5e-3,  5e-2,  5e-1};
    static constexpr double scales[] = {1.0, 10.0, 100.0, 1000.0};
    const double magnitude = std::fabs(x);
    if (magnitude < 1e-3 || magnitude >= 1e15)
        return std::nullopt;
    int e = -3;
    while (magnitude >= nextPower[e + 3])
        ++e;
    for (int d = 1; d <= 3 && d <= 14 - e; ++d) {
        const double m = std::nearbyint(x * scales[d]);
        if (m == 0 || std::fabs(m) >= 1e15)
            continue;
        const double md = m / scales[d];
        const double ulp = std::nextafter(std::fabs(md), HUGE_VAL) - std::fabs(md);
        if (std::fabs(x - md) + ulp < halfUnit[e + 3])
            return std::pair{static_cast<std::int64_t>(m), d};
    }
    return std::nullopt;
}

// Rounds to 15 significant digits by formatting, the general way.
std::u16string formatRounded(double x)
{
    const Significand s = roundTo15Digits(std::fabs(x));
    std::string out;
    if (x < 0)
        out.push_back('-');
    const int count = static_cast<int>(s.digits.size());
    if (s.exponent >= 15) {
        out.push_back(s.digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(s.digits, 1);
        }
        out.append("E+");
        out.append(std::to_string(s.exponent));
    } else if (s.exponent >= 0) {
        const int whole = s.exponent + 1;
        out.append(s.digits, 0, std::min(whole, count));
        if (count < whole)
            out.append(whole - count, '0');
        if (count > whole) {
            out.push_back('.');
            out.append(s.digits, whole);
        }
    } else {
        out.append("0.");
        out.append(-s.exponent - 1, '0');
        out.append(s.digits);
    }
    return widened(out);
}

} // namespace

std::u16string numberTextReference(double x)
{
    if (!std::isfinite(x))
        throw InternalError("numberText of a value that is not finite");
    if (x == 0.0)
        return u"0";
    return formatRounded(x);
}

std::u16string numberText(double x)
{
    if (!std::isfinite(x))
        throw InternalError("numberText of a value that is not finite");
    if (x == 0.0)
        return u"0"; // either sign
    // The drill's own values, quickly: a whole value below 10^15 has at most
    // 15 digits and rounding keeps it; a value close to a short decimal
    // rounds to that decimal.
    if (std::fabs(x) < 1e15 && x == std::trunc(x))
        return integerText(static_cast<long long>(x));
    if (const auto decimal = nearShortDecimal(x))
        return decimalText(decimal->first, decimal->second);
    return formatRounded(x);
}

namespace {

// A text for an error message: ASCII as it is, every other unit as \uXXXX.
std::string printable(std::u16string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(char(c));
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out.push_back(hex[(c >> shift) & 0xf]);
        }
    }
    return out;
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

std::size_t leadingBlanks(std::u16string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    return pos;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Exact in a double, each of them.
constexpr std::array<double, 16> powersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A number read from a text: an optional sign, digits with at most one ".",
// and an exponent when digits follow its "E".
struct ScannedNumber
{
    std::optional<std::size_t> end; // index after the number; none when no digit was found
    std::u16string_view span;       // the number as written, sign included
    bool negative = false;
    bool exponent = false;
    int digits = 0;             // digits before the exponent
    int fraction = 0;           // of them, after the point
    std::uint64_t mantissa = 0; // those digits as a whole number, while at most 15

    double value() const;
};

ScannedNumber scanNumber(std::u16string_view text, std::size_t pos, bool plusAllowed)
{
    ScannedNumber number;
    const std::size_t size = text.size();
    const std::size_t start = pos;
    if (pos < size && (text[pos] == u'-' || (plusAllowed && text[pos] == u'+'))) {
        number.negative = text[pos] == u'-';
        ++pos;
    }
    bool point = false;
    for (; pos < size; ++pos) {
        const char16_t c = text[pos];
        if (isDigit(c)) {
            if (++number.digits <= 15)
                number.mantissa = number.mantissa * 10 + (c - u'0');
            if (point)
                ++number.fraction;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (number.digits == 0)
        return number;
    if (pos < size && (text[pos] == u'e' || text[pos] == u'E')) {
        std::size_t at = pos + 1;
        if (at < size && (text[at] == u'-' || text[at] == u'+'))
            ++at;
        const std::size_t firstDigit = at;
        while (at < size && isDigit(text[at]))
            ++at;
        if (at > firstDigit) {
            number.exponent = true;
            pos = at;
        }
    }
    number.end = pos;
    number.span = text.substr(start, pos - start);
    return number;
}

double ScannedNumber::value() const
{
    // Up to 15 digits and no exponent: the mantissa is exact in a double,
    // and dividing it by the exact power of ten is one correctly rounded
    // step, the same double that full parsing gives.
    if (digits <= 15 && !exponent) {
        const double magnitude = double(mantissa) / powersOfTen[fraction];
        return negative ? -magnitude : magnitude;
    }
    // from_chars takes no "+" sign.
    std::string ascii;
    ascii.reserve(span.size());
    for (char16_t c : span.starts_with(u'+') ? span.substr(1) : span)
        ascii.push_back(static_cast<char>(c));
    double result = 0.0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range of a normal double: from_chars gives no value,
        // strtod in the C locale gives the right one (infinity past the
        // largest double, a subnormal or zero below the smallest).
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return strtod_l(ascii.c_str(), nullptr, cLocale);
    }
    return result;
}

// The texts the program writes are plain: digits with at most one point,
// at most 15 digits. Both readings give the same value for them, in one pass.
bool plainNumber(std::u16string_view text, double &value)
{
    if (text.empty() || text.size() > 16)
        return false;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = -1;
    for (const char16_t u : text) {
        if (u >= u'0' && u <= u'9') {
            mantissa = mantissa * 10 + (u - u'0');
            ++digits;
            if (fraction >= 0)
                ++fraction;
        } else if (u == u'.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 15)
        return false;
    value = double(mantissa) / powersOfTen[std::max(fraction, 0)];
    return true;
}

} // namespace

double leadingValue(std::u16string_view text)
{
    double value = 0.0;
    if (plainNumber(text, value))
        return value;
    const ScannedNumber number = scanNumber(text, leadingBlanks(text), /*plusAllowed=*/true);
    return number.end ? number.value() : 0.0;
}

double strictValue(std::u16string_view text)
{
    double value = 0.0;
    if (plainNumber(text, value))
        return value;
    const ScannedNumber number = scanNumber(text, leadingBlanks(text), /*plusAllowed=*/false);
    std::size_t end = number.end.value_or(0);
    if (number.end) {
        while (end < text.size() && isBlank(text[end]))
            ++end;
    }
    if (!number.end || end != text.size())
        throw InternalError("strictValue of a text that is not a number: \"" + printable(text)
                            + "\"");
    value = number.value();
    if (!std::isfinite(value))
        throw InternalError("strictValue of a number beyond the range of a real");
    return value;
}

std::int16_t wholeProduct(int a, int b)
{
    const std::int64_t product = std::int64_t(a) * std::int64_t(b);
    if (product < std::numeric_limits<std::int16_t>::min()
        || product > std::numeric_limits<std::int16_t>::max())
        throw InternalError("whole-number product out of the 16-bit range: "
                            + std::to_string(product));
    return static_cast<std::int16_t>(product);
}

namespace {

std::int32_t toWhole32(double x)
{
    const double rounded = std::nearbyint(x);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min()
          && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw InternalError("value out of the 32-bit whole-number range");
    return static_cast<std::int32_t>(rounded);
}

} // namespace

WholeDivision wholeQuotientRemainder(double a, double b)
{
    const std::int32_t dividend = toWhole32(a);
    const std::int32_t divisor = toWhole32(b);
    if (divisor == 0)
        throw InternalError("whole-number division by zero");
    if (dividend == std::numeric_limits<std::int32_t>::min() && divisor == -1)
        throw InternalError("whole-number quotient out of the 32-bit range");
    const std::int32_t quotient = dividend / divisor; // C++ truncates toward zero
    return {quotient, dividend - divisor * quotient};
}

bool textEquals(std::u16string_view a, std::u16string_view b)
{
    return a == b;
}

std::strong_ordering codeUnitOrder(std::u16string_view a, std::u16string_view b)
{
    // char16_t is unsigned: each unit compares as its 16-bit number.
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace bunsho
