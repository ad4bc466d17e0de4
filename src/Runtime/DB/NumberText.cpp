#include "Runtime/DB/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace KesDB {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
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

// Rewrites a decimal number text (sign, digits with group separators, mark, fraction, exponent) into
// the plain form that from_chars reads; false when the text is no such number.
bool Normalise(std::string_view text, std::string& plain, char decimalMark, char groupSeparator) {
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-') plain += '-';
        ++at;
    }
    int digits = 0;
    while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || (text[at] == groupSeparator && digits > 0))) {
        if (text[at] != groupSeparator) {
            plain += text[at];
            ++digits;
        }
        ++at;
    }
    if (at < text.size() && text[at] == decimalMark) {
        plain += '.';
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            plain += text[at++];
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        plain += 'e';
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) plain += text[at++];
        size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') plain += text[at++];
        if (at == start) return false;
    }
    return at == text.size();
}

template <class T>
bool ParseReal(std::string_view text, T& value) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "Infinity") || EqualsIgnoreCase(text, "+Infinity")) {
        value = std::numeric_limits<T>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(text, "-Infinity")) {
        value = -std::numeric_limits<T>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(text, "NaN")) {
        value = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    std::string plain;
    if (!Normalise(text, plain, '.', ',')) return false;
    T parsed{};
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
    if (end != plain.data() + plain.size()) return false;
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero.
        bool negative = plain.front() == '-';
        size_t mark = plain.find('e');
        bool tiny = mark != std::string::npos && plain[mark + 1] == '-';
        parsed = tiny ? T(0) : std::numeric_limits<T>::infinity();
        if (negative) parsed = -parsed;
    } else if (error != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace

bool NumberText::TryParseInt(std::string_view text, int& value, Locale) {
    text = Trim(text);
    bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // from_chars reads a minus sign itself; after a plus sign only digits may follow.
    if (text.empty() || (plus && text.front() == '-')) return false;
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

bool NumberText::TryParseFloat(std::string_view text, float& value, Locale) { return ParseReal(text, value); }

bool NumberText::TryParseDouble(std::string_view text, double& value, Locale) { return ParseReal(text, value); }

bool NumberText::TryParseBool(std::string_view text, bool& value) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        value = false;
        return true;
    }
    return false;
}

int NumberText::TruncateToInt(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string NumberText::FormatInt(long long value, Locale) { return std::to_string(value); }

std::string NumberText::FormatFloat(float value, Locale) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, end);
    size_t mark = text.find('e');
    if (mark != std::string::npos) text[mark] = 'E';
    return text;
}

} // namespace KesDB
