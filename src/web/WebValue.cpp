// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebValue.h"

#include "foundations/InternalError.h"
#include "foundations/Utf16.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace bunsho::web {

Value &Value::set(std::string_view name, Value value)
{
    auto &members = std::get<Object>(m_data);
    const auto found = std::ranges::find(members, name, &Object::value_type::first);
    if (found != members.end()) {
        found->second = std::move(value);
        return found->second;
    }
    return members.emplace_back(std::string(name), std::move(value)).second;
}

Value &Value::push(Value value)
{
    return std::get<Array>(m_data).emplace_back(std::move(value));
}

const Value *Value::find(std::string_view name) const
{
    if (!isObject())
        return nullptr;
    const auto &members = toObject();
    const auto found = std::ranges::find(members, name, &Object::value_type::first);
    return found == members.end() ? nullptr : &found->second;
}

namespace {

void appendEscape(std::string &out, char16_t unit)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(unit >> shift) & 0xF];
}

void writeText(std::string &out, std::u16string_view text)
{
    out += '"';
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A run that needs no escape goes in as it is.
        std::size_t end = at;
        while (end < text.size() && text[end] >= 0x20 && text[end] < 0x80 && text[end] != u'"'
               && text[end] != u'\\')
            ++end;
        if (end > at) {
            out.append(text.begin() + at, text.begin() + end);
            at = end - 1;
            continue;
        }
        const char16_t unit = text[at];
        switch (unit) {
        case u'"':
            out += "\\\"";
            continue;
        case u'\\':
            out += "\\\\";
            continue;
        case u'\b':
            out += "\\b";
            continue;
        case u'\f':
            out += "\\f";
            continue;
        case u'\n':
            out += "\\n";
            continue;
        case u'\r':
            out += "\\r";
            continue;
        case u'\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        if (unit < 0x20) {
            appendEscape(out, unit);
        } else if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            appendUtf8(out, codePointOf(unit, text[at + 1]));
            ++at;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendEscape(out, unit);
        } else {
            appendUtf8(out, unit);
        }
    }
    out += '"';
}

// A member's name: the core's own names, plain ASCII; anything else is
// written as a text is.
void writeName(std::string &out, std::string_view name)
{
    const bool plain = std::ranges::all_of(
        name, [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    if (!plain) {
        writeText(out, std::u16string(name.begin(), name.end()));
        return;
    }
    out += '"';
    out += name;
    out += '"';
}

void appendWhole(std::string &out, std::uint64_t whole)
{
    char digits[24];
    char *end = digits + sizeof digits;
    char *at = end;
    do {
        *--at = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    out.append(at, end);
}

void writeNumber(std::string &out, double x)
{
    if (!std::isfinite(x))
        throw InternalError("a number that JSON cannot hold");
    if (x == 0) {
        out += '0'; // -0 as well, as JSON.stringify writes it
        return;
    }
    // The shortest text that reads back as x, as JavaScript's; the drill's
    // numbers are far from the sizes where JavaScript turns to exponents.
    const double size = std::fabs(x);
    if (x < 0)
        out += '-';
    // A few decimals: the fewest k for which x is a whole number m of
    // 10^-k. m and 10^k are exact doubles, so m / 10^k is the double
    // nearest to the decimal, the one that reading its text gives.
    static constexpr double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    for (int k = 0; k < int(std::size(powers)); ++k) {
        const double scaled = std::nearbyint(size * powers[k]);
        if (scaled >= 0x1p53)
            break;
        if (scaled / powers[k] != size)
            continue;
        const auto m = std::uint64_t(scaled);
        const auto power = std::uint64_t(powers[k]);
        appendWhole(out, m / power);
        std::string fraction;
        appendWhole(fraction, m % power + power); // a 1, then k digits
        fraction.erase(0, 1);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty()) {
            out += '.';
            out += fraction;
        }
        return;
    }
    char buffer[32];
    if (size == std::floor(size) && size < 1e21) {
        std::snprintf(buffer, sizeof buffer, "%.0f", size);
        out += buffer;
        return;
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, size);
        if (std::strtod(buffer, nullptr) == size)
            break;
    }
    out += buffer;
}

void write(std::string &out, const Value &value)
{
    if (value.isNull()) {
        out += "null";
    } else if (value.isBool()) {
        out += value.toBool() ? "true" : "false";
    } else if (value.isNumber()) {
        writeNumber(out, value.toNumber());
    } else if (value.isText()) {
        writeText(out, value.toText());
    } else if (value.isArray()) {
        out += '[';
        bool first = true;
        for (const Value &element : value.toArray()) {
            if (!first)
                out += ',';
            first = false;
            write(out, element);
        }
        out += ']';
    } else {
        std::vector<const Value::Object::value_type *> members;
        members.reserve(value.toObject().size());
        for (const auto &member : value.toObject())
            members.push_back(&member);
        std::ranges::sort(members, {},
                          [](const auto *member) -> const std::string & { return member->first; });
        out += '{';
        bool first = true;
        for (const auto *member : members) {
            if (!first)
                out += ',';
            first = false;
            writeName(out, member->first);
            out += ':';
            write(out, member->second);
        }
        out += '}';
    }
}

} // namespace

std::string toJson(const Value &value)
{
    std::string out;
    out.reserve(4096);
    write(out, value);
    return out;
}

} // namespace bunsho::web
