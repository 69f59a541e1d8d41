// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the C++ library of Debian's emscripten (libc++ 13) lacks of
// standard C++20 and the core uses: std::to_chars and std::from_chars for
// doubles, std::lexicographical_compare_three_way, and the few algorithms
// of std::ranges that the core calls (all_of, binary_search, copy, find,
// is_sorted, lower_bound, mismatch, sort), with their comparisons and
// projections, over whole ranges. The WebAssembly
// build includes this header before every source (src/web/CMakeLists.txt);
// a complete library leaves it empty. The conversions go through the C
// library's printf and strtod, which in emscripten's musl are correctly
// rounded, as to_chars and from_chars are, and read no locale.

#if defined(__EMSCRIPTEN__) && defined(__cplusplus)
#include <charconv>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <algorithm>
#include <cerrno>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char *first, char *last, double value, chars_format format,
                                int precision)
{
    const char *pattern = format == chars_format::scientific ? "%.*e"
        : format == chars_format::fixed                      ? "%.*f"
                                                             : "%.*g";
    const int size = std::snprintf(nullptr, 0, pattern, precision, value);
    if (size < 0 || size > last - first)
        return {last, errc::value_too_large};
    std::string text(std::size_t(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, precision, value);
    std::copy(text.data(), text.data() + size, first);
    return {first + size, errc{}};
}

inline from_chars_result from_chars(const char *first, const char *last, double &value)
{
    const std::string text(first, last);
    char *end = nullptr;
    errno = 0;
    const double result = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char *ptr = first + (end - text.c_str());
    if (errno == ERANGE)
        return {ptr, errc::result_out_of_range};
    value = result;
    return {ptr, errc{}};
}

template<class First, class Second>
constexpr auto lexicographical_compare_three_way(First first1, First last1, Second first2,
                                                 Second last2) -> decltype(*first1 <=> *first2)
{
    for (; first1 != last1 && first2 != last2; ++first1, ++first2) {
        if (auto order = *first1 <=> *first2; order != 0)
            return order;
    }
    return first1 != last1 ? strong_ordering::greater
        : first2 != last2  ? strong_ordering::less
                           : strong_ordering::equal;
}

namespace ranges {

struct AllOf
{
    template<class Range, class Predicate, class Projection = identity>
    constexpr bool operator()(Range &&range, Predicate predicate, Projection projection = {}) const
    {
        for (auto &&element : range) {
            if (!std::invoke(predicate, std::invoke(projection, element)))
                return false;
        }
        return true;
    }
};
inline constexpr AllOf all_of;

struct Find
{
    template<class Range, class T, class Projection = identity>
    constexpr auto operator()(Range &&range, const T &value, Projection projection = {}) const
    {
        auto at = ranges::begin(range);
        const auto end = ranges::end(range);
        for (; at != end; ++at) {
            if (std::invoke(projection, *at) == value)
                break;
        }
        return at;
    }
};
inline constexpr Find find;

struct IsSorted
{
    template<class Range, class Compare = less, class Projection = identity>
    constexpr bool operator()(Range &&range, Compare compare = {}, Projection projection = {}) const
    {
        auto at = ranges::begin(range);
        const auto end = ranges::end(range);
        if (at == end)
            return true;
        for (auto next = std::next(at); next != end; ++at, ++next) {
            if (std::invoke(compare, std::invoke(projection, *next), std::invoke(projection, *at)))
                return false;
        }
        return true;
    }
};
inline constexpr IsSorted is_sorted;

struct Sort
{
    template<class Range, class Compare = less, class Projection = identity>
    constexpr void operator()(Range &&range, Compare compare = {}, Projection projection = {}) const
    {
        std::sort(ranges::begin(range), ranges::end(range), [&](const auto &a, const auto &b) {
            return std::invoke(compare, std::invoke(projection, a), std::invoke(projection, b));
        });
    }
};
inline constexpr Sort sort;

struct LowerBound
{
    template<class Range, class T, class Compare = less, class Projection = identity>
    constexpr auto operator()(Range &&range, const T &value, Compare compare = {},
                              Projection projection = {}) const
    {
        return std::lower_bound(ranges::begin(range), ranges::end(range), value,
                                [&](const auto &element, const T &wanted) {
                                    return std::invoke(compare, std::invoke(projection, element),
                                                       wanted);
                                });
    }
};
inline constexpr LowerBound lower_bound;

struct BinarySearch
{
    template<class Range, class T, class Compare = less, class Projection = identity>
    constexpr bool operator()(Range &&range, const T &value, Compare compare = {},
                              Projection projection = {}) const
    {
        const auto at = lower_bound(range, value, compare, projection);
        return at != ranges::end(range)
            && !std::invoke(compare, value, std::invoke(projection, *at));
    }
};
inline constexpr BinarySearch binary_search;

template<class In, class Out>
struct in_out_result
{
    In in;
    Out out;
};

struct Copy
{
    template<class Range, class Out>
    constexpr auto operator()(Range &&range, Out out) const
    {
        auto at = ranges::begin(range);
        const auto end = ranges::end(range);
        for (; at != end; ++at, ++out)
            *out = *at;
        return in_out_result<decltype(at), Out>{at, out};
    }
};
inline constexpr Copy copy;

template<class In1, class In2>
struct in_in_result
{
    In1 in1;
    In2 in2;
};

struct Mismatch
{
    template<class Range1, class Range2>
    constexpr auto operator()(Range1 &&first, Range2 &&second) const
    {
        auto a = ranges::begin(first);
        auto b = ranges::begin(second);
        const auto aEnd = ranges::end(first);
        const auto bEnd = ranges::end(second);
        while (a != aEnd && b != bEnd && *a == *b) {
            ++a;
            ++b;
        }
        return in_in_result<decltype(a), decltype(b)>{a, b};
    }
};
inline constexpr Mismatch mismatch;

} // namespace ranges

} // namespace std

#endif
#endif
