#pragma once

#include "engine/core/Culture.h"
#include "engine/core/TextFormatArg.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Number text as the game's platform prints it. The culture decides the decimal mark and the group
// separator; the minus sign is "-", infinities are "Infinity" / "-Infinity" and NaN is "NaN".
//
// Floating-point values are first reduced to a number of significant digits (7 for float, 15 for
// double; correctly rounded; 9 and 17 when "G<n>" or "E<n>" asks for more digits than that, as the
// game's platform does), then the format rounds those digits with halves away from zero, so
// 0.15f prints "0.2" with "F1" and 2.5 prints "3" with "F0". A value that rounds to zero prints
// without a minus sign ("-0.01" with "F1" gives "0.0").
//
// Standard formats (letter in either case, optional precision): "D<n>" (integers: at least n
// digits, sign before them), "F<n>" (fixed, n decimals, default 2), "N<n>" (like F with group
// separators), "E<n>" (d.ddddddE+ddd, default 6 decimals), "G<n>" (general), "X<n>" (integers,
// hexadecimal). Anything else is a custom format of '0' (digit or zero), '#' (digit if any), '.'
// and ',' (grouping when between digit placeholders), with literal text before and after the
// placeholders: "00", "000", "0.0", "#,##0", "#,##0.00". A standard letter with a bad precision,
// or "D"/"X" on a floating-point value, throws std::invalid_argument.

// Default texts. float: 7 significant digits, fixed notation unless the decimal exponent is below -4
// or above 6 ("1E+20", "1E-05", "1.234568E+07"). double: the shortest text that reads back to the
// same double (.NET Core's rule), fixed notation unless the exponent is below -4 or reaches
// max(15, digit count) ("1E+15", "0.1", "1.7976931348623157E+308").
std::string ToString(float value, const Culture& culture = Culture::Current());
std::string ToString(double value, const Culture& culture = Culture::Current());
template <std::integral T>
requires(!std::same_as<T, bool>) std::string ToString(T value) {
    return std::to_string(value);
}

std::string FormatInteger(int64_t value, std::string_view format, const Culture& culture = Culture::Current());
std::string FormatNumber(float value, std::string_view format, const Culture& culture = Culture::Current());
std::string FormatNumber(double value, std::string_view format, const Culture& culture = Culture::Current());
template <std::integral T>
requires(!std::same_as<T, bool>) std::string
    FormatNumber(T value, std::string_view format, const Culture& culture = Culture::Current()) {
    return FormatInteger(static_cast<int64_t>(value), format, culture);
}

// Composite formats: "{index[,alignment][:format]}", "{{" and "}}" for braces. A malformed pattern
// or an index without an argument throws std::invalid_argument.
std::string FormatComposite(const Culture& culture, std::string_view pattern,
                            std::initializer_list<TextFormatArg> args);

template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    return FormatComposite(Culture::Current(), pattern, {TextFormatArg(args)...});
}

template <class... Args> std::string Format(const Culture& culture, std::string_view pattern, const Args&... args) {
    return FormatComposite(culture, pattern, {TextFormatArg(args)...});
}

} // namespace engine
