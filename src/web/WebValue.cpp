// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebValue.h"

#include "foundations/InternalError.h"
#include "foundations/Utf16.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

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
    char buffer[32];
    if (x == std::floor(x) && std::fabs(x) < 0x1p53) {
        std::snprintf(buffer, sizeof buffer, "%.0f", x);
        out += buffer;
        return;
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, x);
        if (std::strtod(buffer, nullptr) == x)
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
        for (const auto &member : value.toObject())
            members.push_back(&member);
        std::ranges::sort(members, {}, [](const auto *member) { return member->first; });
        out += '{';
        bool first = true;
        for (const auto *member : members) {
            if (!first)
                out += ',';
            first = false;
            std::u16string name(member->first.begin(), member->first.end());
            writeText(out, name);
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
    write(out, value);
    return out;
}

} // namespace bunsho::web
