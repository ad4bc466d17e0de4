/*
 * Keeps large numbers as a 32-bit quantity times 1000 to the power of a unit. Arithmetic is done
 * in 64 bits and ends in store, which normalises the pair, checks its range and writes it. Text is
 * read by parseWide and written by GetNumberString, both using one suffix table. The operators
 * build on the member methods, and comparisons look at the sign of a difference. Because a result
 * keeps only about three to six leading digits, smaller parts are dropped toward zero.
 */
#include "Runtime/InfinityNumber/InfinityNumber.h"

#include "Runtime/DB/Exceptions.h"
#include "Runtime/InfinityNumber/DivideByZeroError.h"

#include "engine/core/Culture.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <vector>

namespace KesUtil::InfinityNumber {

// The position is the unit index: "K" is 1, "M" is 2, "aa" is 4. Moving an entry would change the
// meaning of text written earlier. Case matters, since "AA" is 28.
const std::array<std::string_view, InfinityNumber::UnitCount> InfinityNumber::UnitStrings = {
    "",   "K",  "M",  "B",  "aa", "bb", "cc", "dd", "ee", "ff", "hh", "ii", "jj", "kk", "ll", "nn", "oo", "pp",
    "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz", "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH",
    "II", "JJ", "KK", "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ"};

namespace {

// The masks' generator, shared with the data store's masked variables.
int32_t drawSeed() {
    return engine::Random::MaskValue();
}

// Brings a pair to its one normal form: at unit 0 up to six digits, at a higher unit four to six
// digits. 1,500,000 at 0 becomes 1,500 at 1, and 5 at 2 becomes 5,000 at 1. A negative unit is
// raised to 0 by dividing, so 2,500 at -1 becomes 2 at 0. Comparison and the text form rely on
// this.
void normalise(int64_t& quantity, int64_t& unit) {
    // Zero at any unit steps down (or up) to (0, 0); done at once so that a large unit costs nothing.
    if (quantity == 0) {
        unit = 0;
        return;
    }
    while (true) {
        const int64_t magnitude = quantity < 0 ? -quantity : quantity;
        if (magnitude >= 1'000'000) {
            quantity /= 1000;
            ++unit;
        } else if (magnitude <= 999 && unit >= 1) {
            quantity *= 1000;
            --unit;
        } else if (unit < 0) {
            quantity /= 1000;
            ++unit;
            // Once the value has shrunk to zero, the remaining negative steps are skipped.
            if (quantity == 0) unit = 0;
        } else {
            return;
        }
    }
}

// Each step truncates toward zero. The loop stops at zero, so even a gap of billions of units
// takes at most seven divisions of a 64-bit value. With zero or negative steps the value comes
// back unchanged.
int64_t divideDown(int64_t value, int64_t steps) {
    for (; steps > 0 && value != 0; --steps)
        value /= 1000;
    return value;
}

[[noreturn]] void formatError(std::string_view text, std::string_view piece) {
    throw KesDB::FormatException("Input string was not in a correct format: \"" + std::string(piece) + "\" in \"" +
                                 std::string(text) + "\"");
}

// A decimal integer with an optional sign and white space around it, in the current culture.
int32_t parseInt32(std::string_view text, std::string_view piece) {
    int value = 0;
    if (!engine::TryParseInt(piece, value)) formatError(text, piece);
    return value;
}

bool startsNegative(std::string_view piece) {
    const auto first = std::find_if_not(piece.begin(), piece.end(), engine::IsNumberWhiteSpace);
    return first != piece.end() && *first == '-';
}

// Empty pieces are kept, so a text that contains the separator gives at least two pieces, as
// parseWide needs for its suffix.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

int32_t checkedInt32(int64_t value, std::string_view what) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw std::overflow_error(std::string("Large number ") + std::string(what) + " outside the 32-bit range");
    return static_cast<int32_t>(value);
}

// Suffix of unit index `index`; indexes outside the table are written as a power of ten ("e162").
std::string suffixText(int64_t index) {
    if (index >= 0 && index < InfinityNumber::UnitCount) return std::string(InfinityNumber::UnitStrings[index]);
    return "e" + std::to_string(index * 3);
}

// The unit index of a suffix: its position in the table, or past the table's end the index the text
// form writes as a power of ten ("e162" is 54). Anything else is unit 0.
int64_t suffixIndex(std::string_view suffix) {
    for (int i = 0; i < InfinityNumber::UnitCount; ++i) {
        if (InfinityNumber::UnitStrings[i] == suffix) return i;
    }
    // A lone "e" has no digits and names no unit.
    if (suffix.size() < 2 || suffix[0] != 'e') return 0;
    int64_t power = 0;
    const char* end = suffix.data() + suffix.size();
    // The digits must run to the end of the suffix and give a multiple of three, so "e162x" and
    // "e163" are unit 0.
    const auto [stop, error] = std::from_chars(suffix.data() + 1, end, power);
    if (error != std::errc() || stop != end || power % 3 != 0) return 0;
    const int64_t index = power / 3;
    // Only the text form's own spelling of an index past the table ("e0162" or "e3" are no suffix).
    const bool past = index >= InfinityNumber::UnitCount && index <= int64_t{std::numeric_limits<int32_t>::max()} + 1;
    return past && suffixText(index) == suffix ? index : 0;
}

struct WideData {
    int64_t quantity;
    int64_t unit;
};

// The parse of the text form, with a unit that may exceed 32 bits by one: the text of a number at
// the largest unit names the suffix one above it.
WideData parseWide(std::string_view text, char splitChar) {
    // Without a separator the whole text must be an integer, taken at unit 0.
    if (text.find(splitChar) == std::string_view::npos) return {parseInt32(text, text), 0};

    const std::vector<std::string_view> pieces = split(text, splitChar);
    const int64_t unit = suffixIndex(pieces[1]);
    const std::string_view number = pieces[0];
    const size_t point = number.find('.');
    if (point == std::string_view::npos) return {parseInt32(text, number), unit};

    // The digits after the point are the fraction of one unit: "1.5 K" and "1.500 K" are both 1,500.
    // Digits beyond the third fall below the precision of the next unit down and are dropped.
    const std::string_view wholePiece = number.substr(0, point);
    // The number is counted in thousandths of its unit: "1.5 K" gives 1,000 + 500 = 1,500. The
    // product is 64-bit because a 32-bit whole part times 1000 may not fit 32 bits; checkedInt32
    // decides at the end.
    const int64_t whole = int64_t{parseInt32(text, wholePiece)} * 1000;
    const bool negative = startsNegative(wholePiece);
    const std::string_view fraction = number.substr(point + 1);
    if (fraction.empty() || fraction.find_first_not_of("0123456789") != std::string_view::npos)
        formatError(text, number);
    // Padding on the right keeps the place value: "5" becomes 500 and "05" becomes 050, which is
    // 50.
    std::string thousandths(fraction.substr(0, 3));
    thousandths.append(3 - thousandths.size(), '0');
    const int64_t part = std::stoi(thousandths);
    // The sign comes from the text, so a whole part of 0 ("-0.5 K", "0.5 K") keeps it.
    const int64_t value = negative ? whole - part : whole + part;
    // Thousandths of one unit are whole numbers of the unit below, so "1.5 K" ends as 1,500 at
    // unit 0.
    return {checkedInt32(value, "quantity"), unit - 1};
}

} // namespace

InfinityNumber::InfinityNumber(int32_t quantity, int32_t unit) : seed(drawSeed()) {
    Set(quantity, unit);
}

InfinityNumber::InfinityNumber(std::string_view text) : seed(drawSeed()) {
    SetByString(text, ' ');
}

// The copy draws its own seed, so the unit is read through Unit() and written through SetUnit
// rather than copied as a field.
InfinityNumber::InfinityNumber(const InfinityNumber& other) : seed(drawSeed()), quantity(other.quantity) {
    SetUnit(other.Unit());
}

// The target keeps its own seed. Quantity and unit are taken over as they stand, since the source
// is already normalised.
InfinityNumber& InfinityNumber::operator=(const InfinityNumber& other) {
    quantity = other.quantity;
    SetUnit(other.Unit());
    return *this;
}

// Normalising has to come before the range check: 3,000,000,000 at 0 does not fit 32 bits, but
// becomes 3,000 at 2. Afterwards the quantity has at most six digits, so only the unit can still
// be out of range and raise the overflow error.
void InfinityNumber::store(int64_t wideQuantity, int64_t wideUnit) {
    normalise(wideQuantity, wideUnit);
    quantity = checkedInt32(wideQuantity, "quantity");
    SetUnit(checkedInt32(wideUnit, "unit"));
    adjustmentUnit();
}

void InfinityNumber::adjustmentUnit() {
    int64_t wideQuantity = quantity;
    int64_t wideUnit = Unit();
    normalise(wideQuantity, wideUnit);
    quantity = static_cast<int32_t>(wideQuantity);
    SetUnit(checkedInt32(wideUnit, "unit"));
}

void InfinityNumber::Set(int32_t newQuantity, int32_t newUnit) {
    store(newQuantity, newUnit);
}

// A text that cannot be parsed raises its error before the number is touched.
void InfinityNumber::SetByString(std::string_view text, char splitChar) {
    const WideData data = parseWide(text, splitChar);
    store(data.quantity, data.unit);
}

// The operand with the lower unit is divided down to the higher unit, and the sum is taken there.
// 1,500 at 1 plus 2,500 at 0 adds 2 and gives 1,502 at 1. Between normalised numbers two or more
// units apart, the smaller one becomes 0 and changes nothing.
void InfinityNumber::addWide(int64_t otherQuantity, int32_t otherUnit) {
    const int32_t ownUnit = Unit();
    if (otherUnit <= ownUnit) {
        store(quantity + divideDown(otherQuantity, int64_t{ownUnit} - otherUnit), ownUnit);
    } else {
        store(otherQuantity + divideDown(quantity, int64_t{otherUnit} - ownUnit), otherUnit);
    }
}

void InfinityNumber::Add(int32_t otherQuantity, int32_t otherUnit) {
    addWide(otherQuantity, otherUnit);
}

void InfinityNumber::Add(std::string_view text, char splitChar) {
    const InfinityNumberData data = StringToInfinityNumberData(text, splitChar);
    addWide(data.Quantity, data.Unit);
}

void InfinityNumber::Add(const InfinityNumber& number) {
    addWide(number.quantity, number.Unit());
}

// The sign is turned in 64 bits, because the negation of the lowest 32-bit value does not fit 32
// bits.
void InfinityNumber::Sub(int32_t otherQuantity, int32_t otherUnit) {
    addWide(-int64_t{otherQuantity}, otherUnit);
}

void InfinityNumber::Sub(std::string_view text, char splitChar) {
    const InfinityNumberData data = StringToInfinityNumberData(text, splitChar);
    addWide(-int64_t{data.Quantity}, data.Unit);
}

void InfinityNumber::Sub(const InfinityNumber& number) {
    addWide(-int64_t{number.quantity}, number.Unit());
}

// Quantities multiply and units add: 1,500 at 1 times 2,000 at 1 is 3,000,000 at 2, stored as
// 3,000 at 3. The product of two 32-bit values fits 64 bits.
void InfinityNumber::Multiply(int32_t otherQuantity, int32_t otherUnit) {
    store(int64_t{quantity} * otherQuantity, int64_t{Unit()} + otherUnit);
}

// Quantities divide as whole numbers and units subtract: 1,500 at 1 by 2 at 0 is 750 at 1, stored
// as 750,000 at 0. Zero is refused first, since an integer division by it is undefined.
void InfinityNumber::Divide(int32_t otherQuantity, int32_t otherUnit) {
    if (otherQuantity == 0) throw DivideByZeroError();
    store(int64_t{quantity} / otherQuantity, int64_t{Unit()} - otherUnit);
}

void InfinityNumber::Multiply(float rate) {
    // Infinity and zero would keep the scaling loop below running forever, as neither changes when
    // divided or multiplied by 1000. NaN would pass through the loop and reach a conversion to
    // integer that is undefined.
    if (!std::isfinite(rate)) throw std::domain_error("Large number multiplied by a rate that is not finite");
    if (rate == 0.0f) {
        store(0, Unit());
        return;
    }
    // Bring the rate's size into [1, 1000] and move the rest into the unit, so the product keeps
    // the quantity's six digits.
    float scaled = std::fabs(rate);
    int64_t exponent = 0;
    while (true) {
        if (scaled > 1000.0f) {
            scaled /= 1000.0f;
            ++exponent;
        } else if (scaled < 1.0f) {
            scaled *= 1000.0f;
            --exponent;
        } else {
            break;
        }
    }
    // A rate of 0.5 arrives as 500 with exponent -1, so 4,000 at 1 gives 2,000,000 at 0, stored as
    // 2,000 at 1. The product stays within about a billion, which the 64-bit conversion holds; the
    // sign is put back afterwards because the scaling used the absolute rate.
    float product = scaled * static_cast<float>(quantity);
    if (rate < 0.0f) product = -product;
    store(static_cast<int64_t>(std::trunc(product)), int64_t{Unit()} + exponent);
}

// Multiplies by the reciprocal. An infinite rate therefore gives 0, while NaN, or a rate so small
// that its reciprocal overflows, raises the domain error of Multiply.
void InfinityNumber::Divide(float rate) {
    if (rate == 0.0f) throw DivideByZeroError();
    Multiply(1.0f / rate);
}

// Up to three digits are written as they are. Longer quantities move the point three places and
// name the next unit up: 12,345 at 0 is "12.345 K", 12,050 at 1 is "12.050 M" and 12,000 at 1 is
// "12 M".
std::string InfinityNumber::GetNumberString(char splitChar) const {
    const int32_t q = quantity;
    const int64_t u = Unit();
    if (q >= -999 && q <= 999) {
        std::string text = std::to_string(q);
        if (u != 0) text += splitChar + suffixText(u);
        return text;
    }
    std::string text = std::to_string(q / 1000);
    // The sign is already in the whole part, which is at least 1 in size here, so the remainder is
    // written without one.
    const int32_t rest = std::abs(q % 1000);
    if (rest != 0) {
        const std::string digits = std::to_string(rest);
        text += "." + std::string(3 - digits.size(), '0') + digits;
    }
    if (u != -1) text += splitChar + suffixText(u + 1);
    return text;
}

// Each unit adds four characters, so 1,500 at 2 becomes "1,500,000,000" and the text grows with
// the size of the unit.
std::string InfinityNumber::ToStringFullWithComma() const {
    std::string text = engine::FormatNumber(quantity, "#,##0");
    for (int32_t i = 0; i < Unit(); ++i)
        text += ",000";
    return text;
}

// Every step is checked: 9,223 at 5 still fits, while 9,224 at 5 passes the 64-bit limit and
// raises an error.
int64_t InfinityNumber::AsLong() const {
    int64_t value = quantity;
    for (int32_t i = 0; i < Unit(); ++i) {
        if (__builtin_mul_overflow(value, int64_t{1000}, &value))
            throw std::overflow_error("Large number " + GetNumberString(' ') + " does not fit 64 bits");
    }
    return value;
}

// Index 53 gives "ZZ" and 54 raises an error, whereas the text form goes on with "e162".
std::string_view InfinityNumber::GetUnitString(int index) {
    if (index < 0 || index >= UnitCount)
        throw std::out_of_range("Large-number unit index " + std::to_string(index) + " is outside the suffix table");
    return UnitStrings[index];
}

// Both branches of parseWide deliver a quantity within 32 bits, so only the unit needs a check
// here.
InfinityNumberData InfinityNumber::StringToInfinityNumberData(std::string_view text, char splitChar) {
    const WideData data = parseWide(text, splitChar);
    return InfinityNumberData(static_cast<int32_t>(data.quantity), checkedInt32(data.unit, "unit"));
}

int32_t InfinityNumber::GetQuantityAtUnit(const InfinityNumber& number, int unit) {
    return static_cast<int32_t>(divideDown(number.Quantity(), int64_t{number.Unit()} - unit));
}

// Rebases all three numbers on the unit of `from`, so they share one scale. With `from` at 1,500
// and unit 3, a `to` of 2,000 at 4 comes out as 2,000,000, and a `current` of 900,000 at 2 as 900.
// A value too many units above `from` raises the overflow error of AsLong.
std::tuple<int64_t, int64_t, int64_t>
InfinityNumber::CaculateForGarph(const InfinityNumber& from, const InfinityNumber& to, const InfinityNumber& current) {
    const int32_t base = from.Unit();
    return {InfinityNumber(from.Quantity(), 0).AsLong(), InfinityNumber(to.Quantity(), to.Unit() - base).AsLong(),
            InfinityNumber(current.Quantity(), current.Unit() - base).AsLong()};
}

InfinityNumber operator+(const InfinityNumber& a, const InfinityNumber& b) {
    InfinityNumber result(a);
    result.Add(b);
    return result;
}

InfinityNumber operator-(const InfinityNumber& a, const InfinityNumber& b) {
    InfinityNumber result(a);
    result.Sub(b);
    return result;
}

InfinityNumber operator*(const InfinityNumber& a, float rate) {
    InfinityNumber result(a);
    result.Multiply(rate);
    return result;
}

InfinityNumber operator/(const InfinityNumber& a, float rate) {
    InfinityNumber result(a);
    result.Divide(rate);
    return result;
}

// At most one of the two loops runs: 3,000 at 2 by 1,500 at 1 starts as 2 and becomes 2,000. A
// zero divisor gives infinity or NaN instead of an error, and a wide gap between units can end in
// infinity or 0.
float operator/(const InfinityNumber& a, const InfinityNumber& b) {
    float ratio = static_cast<float>(a.Quantity()) / static_cast<float>(b.Quantity());
    for (int64_t step = a.Unit(); step > b.Unit(); --step)
        ratio *= 1000.0f;
    for (int64_t step = b.Unit(); step > a.Unit(); --step)
        ratio /= 1000.0f;
    return ratio;
}

// The sign survives the digits dropped by subtraction, because a normalised number at a higher
// unit has a quantity of at least 1,000 and the lower one shrinks to at most 999. 1,000 at 1
// against 999,999 at 0 leaves 1,000 - 999 = 1.
bool operator>(const InfinityNumber& a, const InfinityNumber& b) {
    return (a - b).Quantity() > 0;
}
bool operator<(const InfinityNumber& a, const InfinityNumber& b) {
    return (b - a).Quantity() > 0;
}
// Equal numbers leave a quantity of 0, which this operator and <= accept and the strict ones
// refuse.
bool operator>=(const InfinityNumber& a, const InfinityNumber& b) {
    return (a - b).Quantity() >= 0;
}
bool operator<=(const InfinityNumber& a, const InfinityNumber& b) {
    return (b - a).Quantity() >= 0;
}

} // namespace KesUtil::InfinityNumber
