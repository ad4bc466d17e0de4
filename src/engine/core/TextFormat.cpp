/*
 * Turns numbers into text and fills composite patterns such as "{0,8:F2}". A value first becomes a
 * Digits record, through FromInteger or FromFloating; RoundDigits then cuts it to what the format
 * wants, and a fixed, scientific, general or custom text builder lays it out with the culture's
 * marks. Rounding has to come before the sign, the integral digits or the exponent are read,
 * because it can carry into a new digit or turn the value into zero. FormatComposite cuts out each
 * item and hands its format to TextFormatArg::ToText, which leads back to the same number path.
 */
#include "engine/core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// A decimal number: 0.d1d2d3... x 10^scale. `digits` has no leading or trailing zeros; it is empty
// for zero (which then has scale 0 and no sign).
struct Digits {
    bool negative = false;
    std::string digits;
    // Place of the decimal point: 1200 is "12" with scale 4, 0.05 is "5" with scale -1.
    int scale = 0;
};

// Trailing zeros carry no value, since the scale alone fixes the magnitude. When no digit is left
// the sign goes too, so a negative value rounded to nothing prints without a minus.
void Normalise(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.scale = 0;
        d.negative = false;
    }
}

Digits FromInteger(int64_t value) {
    Digits d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic also covers the lowest int64_t, whose magnitude does not fit
    // the signed type.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (magnitude != 0) d.digits = std::to_string(magnitude);
    // Taken before Normalise strips the zeros: 1200 has four digits, so scale 4, and then keeps
    // "12".
    d.scale = static_cast<int>(d.digits.size());
    Normalise(d);
    return d;
}

// Parses std::to_chars scientific output "d[.ddd]e[+-]xx".
Digits FromScientific(const char* begin, const char* end, bool negative) {
    Digits d;
    d.negative = negative;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    int exponent = 0;
    // std::from_chars accepts a minus but no plus, so a plus is stepped over.
    if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    // One more than the exponent, because the point moves in front of the first digit: "1.5e-07"
    // becomes "15" with scale -6.
    d.scale = exponent + 1;
    Normalise(d);
    return d;
}

// The finite value correctly rounded to `precision` significant digits, or (precision 0) the
// shortest digits that read back as the same T.
template <class T> Digits FromFloating(T value, int precision) {
    // Also catches negative zero, which therefore loses its sign.
    if (value == 0) return Digits{};
    bool negative = std::signbit(value);
    char buffer[64];
    std::to_chars_result r =
        precision > 0 ? std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                      precision - 1)
                      : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromScientific(buffer, r.ptr, negative);
}

// Keeps the first `count` digits, rounding the rest with halves away from zero.
void RoundDigits(Digits& d, int count) {
    if (count >= static_cast<int>(d.digits.size())) return;
    // The first digit lies at least two places past the last kept one, so the value rounds to
    // zero: 0.001 to one decimal gives count -1. With count 0 the first digit still decides, and
    // 0.05 to one decimal becomes 0.1.
    if (count < 0) {
        d.digits.clear();
    } else {
        bool up = d.digits[count] >= '5';
        d.digits.resize(count);
        if (up) {
            int i = count;
            // Trailing nines turn into zeros on a carry and are simply dropped: "1996" cut to 3
            // digits becomes "2".
            while (i > 0 && d.digits[i - 1] == '9')
                --i;
            // All kept digits were nines, or none was kept, so the carry makes a new leading
            // digit: 9.96 to two digits is "1" with scale 2, which is 10.
            if (i == 0) {
                d.digits = "1";
                ++d.scale;
            } else {
                d.digits.resize(i);
                ++d.digits[i - 1];
            }
        }
    }
    Normalise(d);
}

// Digits outside the stored ones read as '0' on both sides. The negative side matters for small
// values: the first decimal of 0.05 is index -1.
char DigitAt(const Digits& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// Pads with zeros up to the point, so "12" with scale 4 gives "1200". Empty for values below 1.
std::string IntegralDigits(const Digits& d) {
    std::string s;
    for (int i = 0; i < d.scale; ++i)
        s.push_back(DigitAt(d, i));
    return s;
}

std::string Group(const std::string& integral, char separator) {
    std::string s;
    for (size_t i = 0; i < integral.size(); ++i) {
        // Separates where a multiple of three digits remains: 1234567 gets breaks before the 2 and
        // the 5. The i > 0 test keeps 123456 from starting with a separator.
        if (i > 0 && (integral.size() - i) % 3 == 0) s.push_back(separator);
        s.push_back(integral[i]);
    }
    return s;
}

std::string Sign(const Digits& d) {
    return d.negative ? "-" : "";
}

std::string FixedText(Digits d, int decimals, bool group, const Culture& culture) {
    // Digits to keep are those before the point plus the decimals. 1234.5 with 2 decimals keeps up
    // to 6 of its 5 digits, and DigitAt supplies the last zero: "1,234.50" when grouped with ','
    // and '.'.
    RoundDigits(d, d.scale + decimals);
    std::string integral = IntegralDigits(d);
    if (integral.empty()) integral = "0";
    std::string s = Sign(d) + (group ? Group(integral, culture.groupSeparator) : integral);
    if (decimals > 0) {
        s.push_back(culture.decimalMark);
        for (int k = 0; k < decimals; ++k)
            s.push_back(DigitAt(d, d.scale + k));
    }
    return s;
}

// Pads the exponent with zeros to minDigits, so -7 gives "E-07" at 2 digits and "E-007" at 3.
std::string ExponentText(int exponent, int minDigits, bool plusSign) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return std::string("E") + (exponent < 0 ? "-" : (plusSign ? "+" : "")) + digits;
}

std::string ScientificText(Digits d, int decimals, const Culture& culture) {
    // One digit stands before the mark, hence the extra one.
    RoundDigits(d, decimals + 1);
    std::string s = Sign(d);
    s.push_back(DigitAt(d, 0));
    if (decimals > 0) {
        s.push_back(culture.decimalMark);
        for (int k = 1; k <= decimals; ++k)
            s.push_back(DigitAt(d, k));
    }
    // Reads the scale after rounding, which may have raised it: 9.96 with 1 decimal gives
    // "1.0E+001". Zero has scale 0 and would otherwise show exponent -1.
    return s + ExponentText(d.digits.empty() ? 0 : d.scale - 1, 3, true);
}

// General notation over digits already reduced to their precision: fixed unless the scale leaves
// [-3, maxScale] (decimal exponent below -4 or at least maxScale).
std::string GeneralText(const Digits& d, int maxScale, const Culture& culture) {
    if (d.digits.empty()) return "0";
    int count = static_cast<int>(d.digits.size());
    std::string s = Sign(d);
    // 0.0001 has scale -3 and stays fixed; 0.00001 has scale -4 and becomes "1E-05".
    if (d.scale > maxScale || d.scale < -3) {
        s.push_back(d.digits[0]);
        if (count > 1) {
            s.push_back(culture.decimalMark);
            s.append(d.digits, 1);
        }
        return s + ExponentText(d.scale - 1, 2, true);
    }
    if (d.scale > 0) {
        s += IntegralDigits(d);
        if (count > d.scale) {
            s.push_back(culture.decimalMark);
            s.append(d.digits, d.scale);
        }
    } else {
        s.push_back('0');
        s.push_back(culture.decimalMark);
        // The zeros between the point and the first digit: scale -3 puts three before the "1" of
        // 0.0001.
        s.append(-d.scale, '0');
        s += d.digits;
    }
    return s;
}

[[noreturn]] void BadFormat(std::string_view format, std::string_view why) {
    throw std::invalid_argument("bad number format \"" + std::string(format) + "\": " + std::string(why));
}

struct StandardFormat {
    char letter = 0; // upper case; 0 when the format is custom
    // -1 means no precision was given, which is different from an explicit 0.
    int precision = -1;
};

// A single letter followed by nothing but digits is a standard format; anything else, such as
// "0.00" or "F2x", leaves letter 0 and is treated as custom. An empty format counts as 'G'.
StandardFormat ParseStandard(std::string_view format) {
    StandardFormat f;
    if (format.empty()) {
        f.letter = 'G';
        return f;
    }
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return f;
    std::string_view rest = format.substr(1);
    if (!std::all_of(rest.begin(), rest.end(), [](char x) { return x >= '0' && x <= '9'; })) return f;
    // Clearing this bit turns an ASCII lower-case letter into upper case.
    f.letter = static_cast<char>(c & ~0x20);
    if (!rest.empty()) {
        if (rest.size() > 3) BadFormat(format, "precision above 999");
        std::from_chars(rest.data(), rest.data() + rest.size(), f.precision);
    }
    return f;
}

// A custom format: literal text around a run of '0', '#', '.' and ',' placeholders.
std::string CustomText(Digits d, std::string_view format, const Culture& culture) {
    std::string prefix, suffix, body;
    bool inBody = false, afterBody = false;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        std::string literal;
        if (c == '\'' || c == '"') {
            size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) BadFormat(format, "unterminated quote");
            literal = std::string(format.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\' && i + 1 < format.size()) {
            literal = std::string(1, format[++i]);
        } else if (c == '0' || c == '#' || c == '.' || c == ',') {
            if (afterBody) BadFormat(format, "placeholders after literal text");
            inBody = true;
            body.push_back(c);
            continue;
        } else {
            literal = std::string(1, c);
        }
        // The first literal after a placeholder closes the body, so later placeholders throw
        // instead of being split by text.
        if (inBody) afterBody = true;
        (afterBody ? suffix : prefix) += literal;
    }

    size_t point = body.find('.');
    std::string_view integral = std::string_view(body).substr(0, point);
    std::string_view fraction =
        point == std::string::npos ? std::string_view() : std::string_view(body).substr(point + 1);
    auto isPlaceholder = [](char x) { return x == '0' || x == '#'; };

    int minIntegral = 0;
    size_t firstZero = integral.find('0');
    if (firstZero != std::string_view::npos)
        minIntegral = static_cast<int>(std::count_if(integral.begin() + firstZero, integral.end(), isPlaceholder));
    bool group = false;
    for (size_t i = 0; i < integral.size(); ++i) {
        if (integral[i] != ',') continue;
        // A ',' turns on grouping only when it has a placeholder on each side within the integral
        // part.
        bool before = std::any_of(integral.begin(), integral.begin() + i, isPlaceholder);
        bool after = std::any_of(integral.begin() + i + 1, integral.end(), isPlaceholder);
        group = group || (before && after);
    }
    int maxFraction = 0, minFraction = 0;
    for (char x : fraction) {
        if (!isPlaceholder(x)) continue;
        ++maxFraction;
        // Decimals up to the last '0' are kept even when zero. "0.0#0#" allows 4 and keeps 3, so
        // 1.5 becomes "1.500".
        if (x == '0') minFraction = maxFraction;
    }

    RoundDigits(d, d.scale + maxFraction);
    std::string digits = IntegralDigits(d);
    if (static_cast<int>(digits.size()) < minIntegral) digits.insert(0, minIntegral - digits.size(), '0');
    // Groups after the zero padding, so padded zeros are separated too: 5 in "0,000" gives
    // "0,005".
    if (group) digits = Group(digits, culture.groupSeparator);
    std::string decimals;
    for (int k = 0; k < maxFraction; ++k)
        decimals.push_back(DigitAt(d, d.scale + k));
    while (static_cast<int>(decimals.size()) > minFraction && decimals.back() == '0')
        decimals.pop_back();
    // The sign goes in front of the literal prefix: -1234.5 in "$#,##0.00" gives "-$1,234.50" with
    // ',' and '.' as marks.
    std::string s = Sign(d) + prefix + digits;
    // The mark appears only with decimals behind it, so 2 in "0.##" is just "2".
    if (!decimals.empty()) s += culture.decimalMark + decimals;
    return s + suffix;
}

// The formats shared by integers and floating-point values; `reduced` is the value at its type's
// significant digits.
std::string FormatDigits(const Digits& reduced, StandardFormat f, std::string_view format, const Culture& culture) {
    switch (f.letter) {
    case 0:
        return CustomText(reduced, format, culture);
    case 'F':
        return FixedText(reduced, f.precision < 0 ? 2 : f.precision, false, culture);
    case 'N':
        return FixedText(reduced, f.precision < 0 ? 2 : f.precision, true, culture);
    case 'E':
        return ScientificText(reduced, f.precision < 0 ? 6 : f.precision, culture);
    default:
        BadFormat(format, "unknown format letter");
    }
}

template <class T> std::string FormatFloating(T value, std::string_view format, const Culture& culture) {
    // Non-finite values are answered before the format is parsed. ToString sends just those here
    // and is called back just for finite ones, so the two do not recurse endlessly.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // The type's digits, or its round-trip digits when "G" or "E" asks for more than it has.
    constexpr bool single = std::is_same_v<T, float>;
    constexpr int precision = single ? 7 : 15, roundTrip = single ? 9 : 17;
    StandardFormat f = ParseStandard(format);
    if (f.letter == 'D') BadFormat(format, "D is for whole numbers");
    if (f.letter == 'R') return ToString(value, culture);
    int reduced = precision;
    // "E" shows one digit more than its precision, hence >= where "G" has >. A float 0.1 prints as
    // 0.1000000000 in "F10", from 7 digits, but as 0.100000001 in "G9", from 9.
    if ((f.letter == 'G' && f.precision > precision) || (f.letter == 'E' && f.precision >= precision))
        reduced = roundTrip;
    if (f.letter == 'G') {
        // Empty and "G" differ for doubles: 0.1 + 0.2 gives 0.30000000000000004 with an empty
        // format and 0.3 with "G".
        if (format.empty()) return ToString(value, culture);
        int digits = f.precision > 0 ? f.precision : precision;
        Digits d = FromFloating(value, reduced);
        RoundDigits(d, digits);
        // The digit count is also the limit for fixed notation: 1234567 in "G3" gives "1.23E+06".
        return GeneralText(d, digits, culture);
    }
    return FormatDigits(FromFloating(value, reduced), f, format, culture);
}

} // namespace

std::string ToString(float value, const Culture& culture) {
    if (!std::isfinite(value)) return FormatFloating(value, "F", culture);
    return GeneralText(FromFloating(value, 7), 7, culture);
}

// Shortest digits that read back as the same double. The limit grows with their count, so the 16
// digits of 1234567890123456 stay fixed, while 1e15, with a single digit and scale 16, becomes
// "1E+15".
std::string ToString(double value, const Culture& culture) {
    if (!std::isfinite(value)) return FormatFloating(value, "F", culture);
    Digits d = FromFloating(value, 0);
    return GeneralText(d, std::max(15, static_cast<int>(d.digits.size())), culture);
}

std::string FormatInteger(int64_t value, std::string_view format, const Culture& culture) {
    StandardFormat f = ParseStandard(format);
    Digits d = FromInteger(value);
    if (f.letter == 'D') {
        std::string digits = d.digits.empty() ? "0" : IntegralDigits(d);
        // The precision counts digits without the sign: -5 in "D3" gives "-005".
        if (static_cast<int>(digits.size()) < f.precision) digits.insert(0, f.precision - digits.size(), '0');
        return Sign(d) + digits;
    }
    if (f.letter == 'G') {
        if (f.precision > 0) {
            RoundDigits(d, f.precision);
            return GeneralText(d, f.precision, culture);
        }
        return std::to_string(value);
    }
    return FormatDigits(d, f, format, culture);
}

std::string FormatNumber(float value, std::string_view format, const Culture& culture) {
    return FormatFloating(value, format, culture);
}

std::string FormatNumber(double value, std::string_view format, const Culture& culture) {
    return FormatFloating(value, format, culture);
}

// Copies literal text, turns "{{" and "}}" into single braces and replaces each
// "{index,alignment:format}" item. An item ends at the first '}', so its format cannot contain
// one.
std::string FormatComposite(const Culture& culture, std::string_view pattern,
                            std::initializer_list<TextFormatArg> args) {
    auto bad = [&](std::string_view why) -> std::invalid_argument {
        return std::invalid_argument("bad composite format \"" + std::string(pattern) + "\": " + std::string(why));
    };
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            throw bad("unmatched '}'");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) throw bad("unmatched '{'");
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        i = close + 1;

        std::string_view format;
        // The colon is split off before the comma is looked for, because a format may hold commas
        // itself: "{0,10:#,##0}" has alignment 10 and format "#,##0".
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            if (!TryParseInt(item.substr(comma + 1), alignment, Culture::Invariant())) throw bad("bad alignment");
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        int index = -1;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        // The number must fill the whole item. std::from_chars accepts a minus, so negative
        // indexes are refused separately.
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || index < 0)
            throw bad("bad argument index");
        if (static_cast<size_t>(index) >= args.size())
            throw bad("argument " + std::to_string(index) + " of " + std::to_string(args.size()));

        std::string text = args.begin()[index].ToText(format, culture);
        // Widened to 64 bits before negating, as the lowest int has no positive counterpart. The
        // width counts bytes of the text; 42 is padded on the left by "{0,5}" and on the right by
        // "{0,-5}".
        size_t width = static_cast<size_t>(alignment < 0 ? -static_cast<int64_t>(alignment) : alignment);
        if (text.size() < width && alignment > 0) out.append(width - text.size(), ' ');
        out += text;
        if (text.size() < width && alignment < 0) out.append(width - text.size(), ' ');
    }
    return out;
}

// Only the numeric kinds use the format; booleans, characters and text ignore it.
std::string TextFormatArg::ToText(std::string_view format, const Culture& culture) const {
    switch (kind) {
    case Kind::Integer:
        return FormatInteger(integer, format, culture);
    case Kind::Boolean:
        return integer ? "True" : "False";
    case Kind::Character:
        return std::string(1, static_cast<char>(integer));
    case Kind::Single:
        // Narrowed back to float, so that the digit limits of a float apply and not those of the
        // double it is stored in.
        return format.empty() ? ToString(static_cast<float>(real), culture)
                              : FormatNumber(static_cast<float>(real), format, culture);
    case Kind::Double:
        return format.empty() ? ToString(real, culture) : FormatNumber(real, format, culture);
    case Kind::Text:
        return std::string(text);
    }
    return {};
}

} // namespace engine
