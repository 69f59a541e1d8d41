// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A plain value as a web page receives it: none, a boolean, a number, a
// text of UTF-16 code units, an array or an object of named members. The
// web edition's API builds its answers as such values in portable C++,
// so that the WebAssembly module hands them to JavaScript as they are and
// a native program writes the very same answers as JSON, for the tests
// that compare the two.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bunsho::web {

class Value
{
public:
    using Array = std::vector<Value>;
    // Members in the order they were set; JSON writes them sorted by name.
    using Object = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    Value(bool b)
        : m_data(b)
    {
    }
    Value(int n)
        : m_data(double(n))
    {
    }
    Value(double n)
        : m_data(n)
    {
    }
    Value(std::u16string text)
        : m_data(std::move(text))
    {
    }
    Value(std::u16string_view text)
        : m_data(std::u16string(text))
    {
    }
    Value(const char16_t *text)
        : m_data(std::u16string(text))
    {
    }
    Value(Array array)
        : m_data(std::move(array))
    {
    }
    Value(Object object)
        : m_data(std::move(object))
    {
    }

    static Value array() { return Value(Array{}); }
    static Value object() { return Value(Object{}); }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    bool isBool() const { return std::holds_alternative<bool>(m_data); }
    bool isNumber() const { return std::holds_alternative<double>(m_data); }
    bool isText() const { return std::holds_alternative<std::u16string>(m_data); }
    bool isArray() const { return std::holds_alternative<Array>(m_data); }
    bool isObject() const { return std::holds_alternative<Object>(m_data); }

    bool toBool() const { return std::get<bool>(m_data); }
    double toNumber() const { return std::get<double>(m_data); }
    const std::u16string &toText() const { return std::get<std::u16string>(m_data); }
    const Array &toArray() const { return std::get<Array>(m_data); }
    const Object &toObject() const { return std::get<Object>(m_data); }

    // An object's member, set or replaced; an array's next element.
    Value &set(std::string_view name, Value value);
    Value &push(Value value);

    // The member of that name; none where there is no such member.
    const Value *find(std::string_view name) const;

private:
    std::variant<std::monostate, bool, double, std::u16string, Array, Object> m_data;
};

// The value as JSON, as JavaScript's JSON.stringify writes it, with every
// object's members sorted by name: no blanks, numbers in their shortest
// form, texts in UTF-8 with '"', '\\' and the control characters escaped,
// and a lone half of a surrogate pair as its escape ("\ud800").
std::string toJson(const Value &value);

} // namespace bunsho::web
