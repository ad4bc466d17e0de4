#pragma once

#include "Runtime/InfinityNumber/InfinityNumberData.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace KesUtil::InfinityNumber {

// A number far beyond the 64-bit range with up to six significant digits: Quantity x 1000^Unit.
// Every operation except the plain Quantity and Unit writes keeps the normal form:
// Unit >= 0, |Quantity| <= 999,999 at unit 0, 1,000 <= |Quantity| <= 999,999 above it.
// The unit is held masked with a per-instance seed, so it never sits in memory in plain form.
class InfinityNumber {
public:
    static constexpr int UnitCount = 54;
    // Suffix i stands for 1000^i. There is no "gg" and no "mm".
    static const std::array<std::string_view, UnitCount> UnitStrings;

    InfinityNumber() : InfinityNumber(0, 0) {}
    InfinityNumber(int32_t quantity, int32_t unit);
    explicit InfinityNumber(std::string_view text);
    // A copy holds the same parts under a seed of its own.
    InfinityNumber(const InfinityNumber& other);
    InfinityNumber& operator=(const InfinityNumber& other);
    virtual ~InfinityNumber() = default;

    int32_t Quantity() const { return quantity; }
    void SetQuantity(int32_t value) { quantity = value; }
    int32_t Unit() const { return seed ^ unit; }
    void SetUnit(int32_t value) { unit = value ^ seed; }

    void Set(int32_t quantity, int32_t unit);
    void SetByString(std::string_view text, char splitChar);

    void Add(int32_t quantity, int32_t unit);
    void Add(std::string_view text, char splitChar);
    void Add(const InfinityNumber& number);
    void Sub(int32_t quantity, int32_t unit);
    void Sub(std::string_view text, char splitChar);
    void Sub(const InfinityNumber& number);
    void Multiply(int32_t quantity, int32_t unit);
    void Divide(int32_t quantity, int32_t unit);
    void Multiply(float rate);
    void Divide(float rate);

    virtual std::string ToString() const { return GetNumberString(' '); }
    // The quantity in thousands of the display unit with its suffix ("1.500 K"); a suffix index
    // outside the table is written as the power of ten it stands for, (1,000, 53) as "1 e162".
    std::string GetNumberString(char splitChar) const;
    // The quantity with the current culture's digit grouping, then ",000" once per unit.
    std::string ToStringFullWithComma() const;
    // Quantity x 1000^Unit; raises std::overflow_error when that does not fit 64 bits.
    int64_t AsLong() const;

    // Raises std::out_of_range for an index outside the suffix table.
    static std::string_view GetUnitString(int unit);
    // Reads back the text GetNumberString writes of any number in normal form, a suffix past the
    // table in its power-of-ten form; any other suffix that is not in the table is unit 0. Raises
    // KesDB::FormatException for a piece that is no 32-bit decimal integer, std::overflow_error for a
    // unit beyond 32 bits (the text of a number at the largest unit names the one above it, which
    // SetByString reads).
    static InfinityNumberData StringToInfinityNumberData(std::string_view text, char splitChar);
    static int32_t GetQuantityAtUnit(const InfinityNumber& number, int unit);
    // Progress values for drawing `current` between `from` and `to`, all in units of 1000^(from's Unit).
    static std::tuple<int64_t, int64_t, int64_t> CaculateForGarph(const InfinityNumber& from, const InfinityNumber& to,
                                                                  const InfinityNumber& current);

protected:
    // Brings the number into normal form.
    virtual void adjustmentUnit();

private:
    // Stores a wide quantity with its unit and normalises; quantities between the operations are
    // held wide so that intermediate products and sums never overflow.
    void store(int64_t quantity, int64_t unit);
    void addWide(int64_t quantity, int32_t unit);

    int32_t seed;
    int32_t unit = 0;
    int32_t quantity = 0;
};

InfinityNumber operator+(const InfinityNumber& a, const InfinityNumber& b);
InfinityNumber operator-(const InfinityNumber& a, const InfinityNumber& b);
InfinityNumber operator*(const InfinityNumber& a, float rate);
InfinityNumber operator/(const InfinityNumber& a, float rate);
// The ratio of two numbers in single precision; a zero divisor gives infinity or NaN.
float operator/(const InfinityNumber& a, const InfinityNumber& b);
bool operator>(const InfinityNumber& a, const InfinityNumber& b);
bool operator<(const InfinityNumber& a, const InfinityNumber& b);
bool operator>=(const InfinityNumber& a, const InfinityNumber& b);
bool operator<=(const InfinityNumber& a, const InfinityNumber& b);

} // namespace KesUtil::InfinityNumber
