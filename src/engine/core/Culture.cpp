#include "engine/core/Culture.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

namespace engine {

namespace {

Culture& CurrentCulture() {
    static Culture current = Culture::Invariant();
    return current;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsNumberWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsNumberWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Removes one leading sign; returns whether it was a minus.
bool TakeSign(std::string_view& text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        bool negative = text.front() == '-';
        text.remove_prefix(1);
        return negative;
    }
    return false;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The most decimal digits whose value always fits 64 bits (10^19 - 1 < 2^64).
constexpr std::size_t ShortDigits = 19;

template <class T> bool ParseInteger(std::string_view text, T& out) {
    out = 0;
    text = Trim(text);
    bool negative = TakeSign(text);
    if (text.empty()) return false;
    uint64_t magnitude = 0;
    // So few digits cannot pass 64 bits: only a longer text checks each digit for overflow.
    const bool mayOverflow = text.size() > ShortDigits;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (mayOverflow && magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    const uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (magnitude > maxPositive + (negative ? 1 : 0)) return false;
    out = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
    return true;
}

// The largest mantissa and power of ten a type holds exactly: a quotient of two such numbers is
// rounded once, by the division, so it is the correctly rounded value of the decimal.
template <class T> struct Exact;
template <> struct Exact<float> {
    static constexpr uint64_t mantissa = uint64_t(1) << 24;
    static constexpr int power = 10;
};
template <> struct Exact<double> {
    static constexpr uint64_t mantissa = uint64_t(1) << 53;
    static constexpr int power = 22;
};

template <class T> constexpr std::array<T, Exact<T>::power + 1> PowersOfTen() {
    std::array<T, Exact<T>::power + 1> powers{};
    T power = 1;
    for (T& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}

// The common short form "digits[.digits]" (no group separator, no exponent) whose digits and
// places fit Exact<T>, read without building a text for from_chars; false for any other text,
// which the full reading takes.
template <class T> bool ParseShortDecimal(std::string_view text, bool negative, T& out, const Culture& culture) {
    static constexpr std::array<T, Exact<T>::power + 1> Powers = PowersOfTen<T>();
    const char* at = text.data();
    const char* const end = at + text.size();
    uint64_t mantissa = 0;
    for (; at != end && IsDigit(*at); ++at) {
        mantissa = mantissa * 10 + static_cast<uint64_t>(*at - '0');
        if (mantissa > Exact<T>::mantissa) return false;
    }
    const char* const whole = at;
    if (at != end && *at == culture.decimalMark && culture.decimalMark != culture.groupSeparator) {
        ++at;
        const char* const fraction = at;
        for (; at != end && IsDigit(*at); ++at) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(*at - '0');
            if (mantissa > Exact<T>::mantissa || at - fraction >= Exact<T>::power) return false;
        }
        if (at != end || (whole == text.data() && at == fraction)) return false;
        const T value = static_cast<T>(mantissa) / Powers[static_cast<std::size_t>(at - fraction)];
        out = negative ? -value : value;
        return true;
    }
    if (at != end || whole == text.data()) return false;
    const T value = static_cast<T>(mantissa);
    out = negative ? -value : value;
    return true;
}

// Every form of decimal, after the white space and the sign: apart from the short form, so that
// the short form's reading needs none of its room.
template <class T>
[[gnu::noinline]] bool ParseAnyDecimal(std::string_view text, bool negative, T& out, const Culture& culture) {
    if (EqualsIgnoreCase(text, "infinity") || text == "\xE2\x88\x9E") {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(text, "nan")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }

    // Normalise to "[-]digits[.digits][e[-]digits]" for std::from_chars, which rounds correctly.
    std::string buffer;
    buffer.reserve(text.size() + 8);
    if (negative) buffer.push_back('-');
    size_t i = 0;
    int wholeDigits = 0, fractionDigits = 0;
    // Decimal position of the first non-zero digit relative to the mark, to tell overflow from
    // underflow when the value is out of range.
    long long magnitude = std::numeric_limits<long long>::min();
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            if (c != '0' && magnitude == std::numeric_limits<long long>::min()) magnitude = 0;
            if (magnitude != std::numeric_limits<long long>::min()) ++magnitude;
            buffer.push_back(c);
            ++wholeDigits;
        } else if (c == culture.groupSeparator && wholeDigits > 0) {
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == culture.decimalMark) {
        buffer.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            if (text[i] != '0' && magnitude == std::numeric_limits<long long>::min()) magnitude = -fractionDigits;
            buffer.push_back(text[i]);
            ++fractionDigits;
        }
    }
    if (wholeDigits + fractionDigits == 0) return false;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        size_t first = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            // Saturate: beyond this any non-zero mantissa is out of range either way.
            if (exponent < 1000000000LL) exponent = exponent * 10 + (text[i] - '0');
        }
        if (i == first) return false;
        if (negativeExponent) exponent = -exponent;
        buffer.push_back('e');
        buffer += std::to_string(exponent);
    }
    if (i != text.size()) return false;

    T value{};
    auto [end, error] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error == std::errc::result_out_of_range) {
        bool overflow = magnitude != std::numeric_limits<long long>::min() && magnitude + exponent > 0;
        value = overflow ? std::numeric_limits<T>::infinity() : T(0);
        if (negative) value = -value;
    } else if (error != std::errc() || end != buffer.data() + buffer.size()) {
        return false;
    }
    out = value;
    return true;
}

template <class T> bool ParseDecimal(std::string_view text, T& out, const Culture& culture) {
    out = 0;
    text = Trim(text);
    const bool negative = TakeSign(text);
    return ParseShortDecimal(text, negative, out, culture) || ParseAnyDecimal(text, negative, out, culture);
}

} // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant{"", '.', ','};
    return invariant;
}

const Culture& Culture::Current() {
    return CurrentCulture();
}

void Culture::SetCurrent(const Culture& culture) {
    CurrentCulture() = culture;
}

Culture Culture::Make(std::string name, char decimalMark, char groupSeparator) {
    return Culture{std::move(name), decimalMark, groupSeparator};
}

bool IsNumberWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool TryParseInt(std::string_view text, int& out, const Culture&) {
    return ParseInteger(text, out);
}

bool TryParseLong(std::string_view text, int64_t& out, const Culture&) {
    return ParseInteger(text, out);
}

bool TryParseFloat(std::string_view text, float& out, const Culture& culture) {
    return ParseDecimal(text, out, culture);
}

bool TryParseDouble(std::string_view text, double& out, const Culture& culture) {
    return ParseDecimal(text, out, culture);
}

bool TryParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    out = EqualsIgnoreCase(text, "true");
    return out || EqualsIgnoreCase(text, "false");
}

} // namespace engine
