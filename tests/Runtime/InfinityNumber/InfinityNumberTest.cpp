/*
 * Checks a number type that holds a value as an integer quantity times a power of 1000, the unit.
 * Most tests are tables of inputs and expected parts, compared through ExpectParts. They cover the
 * normal form that construction and arithmetic produce, the digits lost on the way, the errors for
 * zero divisors and rates that are not finite, and the text form in both directions.
 */
#include "Runtime/InfinityNumber/InfinityNumber.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/InfinityNumber/DivideByZeroError.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace Runtime_InfinityNumber_InfinityNumberTest {

using KesUtil::InfinityNumber::DivideByZeroError;
using KesUtil::InfinityNumber::InfinityNumber;
using KesUtil::InfinityNumber::InfinityNumberData;

namespace {

// Compares the raw parts and not the value, so 5 at unit 2 and 5000 at unit 1 count as different.
// Failures are reported from these lines, which is why looping callers add a SCOPED_TRACE naming
// the case.
void ExpectParts(const InfinityNumber& number, int32_t quantity, int32_t unit) {
    EXPECT_EQ(number.Quantity(), quantity) << number.ToString();
    EXPECT_EQ(number.Unit(), unit) << number.ToString();
}

} // namespace

TEST(InfinityNumberTest, ConstructionNormalises) {
    struct Case {
        int32_t quantity, unit, wantQuantity, wantUnit;
    };
    // In normal form the quantity's magnitude is 1000 to 999999; smaller ones occur only at unit
    // 0, and zero is 0 at unit 0. So 5 at unit 2 becomes 5000 at unit 1, and 1234567 becomes 1234
    // at unit 1, losing 567. Digits are cut towards zero, and a negative unit is raised to 0 the
    // same way: 1500 at -1 gives 1.
    const Case cases[] = {
        {5, 2, 5000, 1},
        {1234567, 0, 1234, 1},
        {-1234567, 0, -1234, 1},
        {1500, -1, 1, 0},
        {1000001, 0, 1000, 1},
        {1000000, 0, 1000, 1},
        {999999, 0, 999999, 0},
        {999, 1, 999000, 0},
        {0, 5, 0, 0},
        {0, -4, 0, 0},
        {12, -1, 0, 0},
        {1000, 1, 1000, 1},
        {2147483647, 0, 2147, 2},
        {-2147483647 - 1, 3, -2147, 5},
        {7, 2000000000, 7000, 1999999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << "," << c.unit);
        ExpectParts(InfinityNumber(c.quantity, c.unit), c.wantQuantity, c.wantUnit);
    }
}

TEST(InfinityNumberTest, PlainPartWritesDoNotNormalise) {
    InfinityNumber number(1500, 1);
    // The single setters store what they are given, even parts outside the normal form; Set with
    // both parts normalises as the constructor does.
    number.SetQuantity(5);
    number.SetUnit(-3);
    ExpectParts(number, 5, -3);
    number.Set(5, 2);
    ExpectParts(number, 5000, 1);
}

TEST(InfinityNumberTest, InPlaceArithmetic) {
    struct Case {
        const char* name;
        int32_t quantity, unit;
        void (*operation)(InfinityNumber&);
        int32_t wantQuantity, wantUnit;
    };
    // Sums are made at the larger unit, so 2999 at unit 0 adds just 2 to 1500 at unit 1. Results
    // are normalised afterwards: 1000 minus 1500 at unit 1 is -500, which becomes -500000 at unit
    // 0. Multiplying parts adds the units: 500000 times 2 is 1000000 at unit 1, hence 1000 at unit
    // 2. The rate 2500000 takes the quantity to 2500000000, beyond 32 bits, before it shrinks to
    // 2500 at unit 3.
    const Case cases[] = {
        {"add same unit", 1500, 1, [](InfinityNumber& n) { n.Add(2500, 1); }, 4000, 1},
        {"add smaller unit loses digits", 1500, 1, [](InfinityNumber& n) { n.Add(2999, 0); }, 1502, 1},
        {"add larger unit", 2999, 0, [](InfinityNumber& n) { n.Add(1500, 1); }, 1502, 1},
        {"add carries into next unit", 999999, 0, [](InfinityNumber& n) { n.Add(1, 0); }, 1000, 1},
        {"add number", 1000, 1, [](InfinityNumber& n) { n.Add(InfinityNumber(3000, 2)); }, 3001, 2},
        {"add text", 1000, 1, [](InfinityNumber& n) { n.Add("2.250 M", ' '); }, 3250, 1},
        {"sub to zero", 1500, 1, [](InfinityNumber& n) { n.Sub(1500, 1); }, 0, 0},
        {"sub below zero", 1000, 1, [](InfinityNumber& n) { n.Sub(InfinityNumber(1500, 1)); }, -500000, 0},
        {"sub text", 1000, 2, [](InfinityNumber& n) { n.Sub("1 K", ' '); }, 1000, 2},
        {"multiply parts", 500000, 0, [](InfinityNumber& n) { n.Multiply(2, 1); }, 1000, 2},
        {"multiply half", 1000, 1, [](InfinityNumber& n) { n.Multiply(0.5f); }, 500000, 0},
        {"multiply large rate", 1000, 1, [](InfinityNumber& n) { n.Multiply(2500000.0f); }, 2500, 3},
        {"multiply negative rate", 1200, 1, [](InfinityNumber& n) { n.Multiply(-2.0f); }, -2400, 1},
        {"multiply zero rate", 1200, 4, [](InfinityNumber& n) { n.Multiply(0.0f); }, 0, 0},
        {"divide parts", 1000, 1, [](InfinityNumber& n) { n.Divide(4, 0); }, 250000, 0},
        {"divide parts truncates", -7, 0, [](InfinityNumber& n) { n.Divide(2, 0); }, -3, 0},
        {"divide rate", 1000, 1, [](InfinityNumber& n) { n.Divide(0.5f); }, 2000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InfinityNumber number(c.quantity, c.unit);
        c.operation(number);
        ExpectParts(number, c.wantQuantity, c.wantUnit);
    }
}

TEST(InfinityNumberTest, OperatorsLeaveOperandsAlone) {
    const InfinityNumber a(1500, 1);
    const InfinityNumber b(2, 0);
    // The 2 is worth nothing at unit 1, so the sum equals a; the 500 subtracted next vanishes in
    // the same way.
    ExpectParts(a + b, 1500, 1);
    ExpectParts(a - InfinityNumber(500, 0), 1500, 1);
    ExpectParts(a * 2.0f, 3000, 1);
    ExpectParts(a / 4.0f, 375000, 0);
    // Dividing one number by another gives a plain float ratio: 3000000000 / 1500000 is 2000.
    EXPECT_FLOAT_EQ(InfinityNumber(3000, 2) / InfinityNumber(1500, 1), 2000.0f);
    EXPECT_FLOAT_EQ(InfinityNumber(1500, 1) / InfinityNumber(3000, 2), 0.0005f);
    ExpectParts(a, 1500, 1);
    ExpectParts(b, 2, 0);
}

TEST(InfinityNumberTest, ComparisonsHoldAtNormalFormPrecision) {
    const InfinityNumber a(1500, 1);
    const InfinityNumber b(1500, 1);
    ExpectParts(a - b, 0, 0);
    EXPECT_TRUE(a >= b);
    EXPECT_TRUE(a <= b);
    EXPECT_FALSE(a > b);
    EXPECT_FALSE(a < b);

    // The constructor has already dropped the last 1, so both hold 1000 at unit 1 and neither is
    // greater.
    const InfinityNumber big(1000001, 0);
    const InfinityNumber million(1000000, 0);
    EXPECT_FALSE(big > million);
    EXPECT_FALSE(million > big);

    // The quantity alone does not decide: 2 at unit 3 is 2000000000, more than 999999000.
    EXPECT_TRUE(InfinityNumber(2, 3) > InfinityNumber(999999, 1));
    EXPECT_TRUE(InfinityNumber(-5, 0) < InfinityNumber(1, 0));
}

TEST(InfinityNumberTest, DivisionByZeroIsAnError) {
    InfinityNumber number(1000, 1);
    EXPECT_THROW(number.Divide(0.0f), DivideByZeroError);
    EXPECT_THROW(number.Divide(0, 0), DivideByZeroError);
    EXPECT_THROW(number.Divide(0, 3), DivideByZeroError);
    EXPECT_THROW((void)(number / 0.0f), DivideByZeroError);
    // The refused divisions must leave the number as it was.
    ExpectParts(number, 1000, 1);
}

TEST(InfinityNumberTest, RateThatIsNotFiniteIsRefused) {
    InfinityNumber number(1000, 1);
    EXPECT_THROW(number.Multiply(std::numeric_limits<float>::infinity()), std::domain_error);
    EXPECT_THROW(number.Multiply(std::numeric_limits<float>::quiet_NaN()), std::domain_error);
    ExpectParts(number, 1000, 1);
}

TEST(InfinityNumberTest, ParsesTextForms) {
    struct Case {
        const char* text;
        char split;
        int32_t quantity, unit;
    };
    // A suffix names a unit: K is 1, M is 2, aa is 4. Without a fraction the quantity stays at
    // that unit; with one, three decimals are taken in and the unit drops by one, so "2.250 M" is
    // 2250 at unit 1 and "1.2345 K" is cut to 1234 at unit 0. An unknown suffix, including a wrong
    // case, counts as unit 0. An exponent must be a multiple of 3 beyond the table, without sign
    // or leading zero: e162 is unit 54.
    const Case cases[] = {
        {"2.250 M", ' ', 2250, 1},
        {"7", ' ', 7, 0},
        {"3 xyz", ' ', 3, 0},
        {"0.5 K", ' ', 500, 0},
        {"-0.5 K", ' ', -500, 0},
        {"1.500 K", ' ', 1500, 0},
        {"-1.500 K", ' ', -1500, 0},
        {"1.5 K", ' ', 1500, 0},
        {"1.05 K", ' ', 1050, 0},
        {"1.2345 K", ' ', 1234, 0},
        {"12 aa", ' ', 12, 4},
        {"3 AA", ' ', 3, 28},
        {"12_M", '_', 12, 2},
        {"-42", ' ', -42, 0},
        {"999.999 ZZ", ' ', 999999, 52},
        {"3 k", ' ', 3, 0},
        // Past the table the suffix is the power of ten; only the text form's own spelling counts.
        {"1 e162", ' ', 1, 54},
        {"1.500 e162", ' ', 1500, 53},
        {"-2.250_e300", '_', -2250, 99},
        {"3 e3", ' ', 3, 0},
        {"3 e0162", ' ', 3, 0},
        {"3 e163", ' ', 3, 0},
        {"3 e-3", ' ', 3, 0},
        {"3 e", ' ', 3, 0},
        {"3 e+162", ' ', 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // These are the parts as read, before normalising: "12 aa" stays 12 at unit 4.
        const InfinityNumberData data = InfinityNumber::StringToInfinityNumberData(c.text, c.split);
        EXPECT_EQ(data.Quantity, c.quantity);
        EXPECT_EQ(data.Unit, c.unit);
    }
}

TEST(InfinityNumberTest, TextThatIsNotANumberIsAFormatError) {
    for (const char* text : {"abc", "1.x K", "1. K", " K", "", "1.-5 K", "--1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(InfinityNumber::StringToInfinityNumberData(text, ' '), KesDB::FormatException);
    }
    // One more than the largest 32-bit integer is a format error too, not a wrapped value.
    EXPECT_THROW(InfinityNumber::StringToInfinityNumberData("2147483648", ' '), KesDB::FormatException);
}

TEST(InfinityNumberTest, FormatsWithSuffixes) {
    struct Case {
        int32_t quantity, unit;
        char split;
        const char* text;
    };
    // From 1000 upwards the last three digits become the fraction and the suffix is that of the
    // next unit. A zero fraction is left out, others keep their leading zeros: 1005 gives "1.005
    // K". At unit 53 the next unit is 54, past the table, so the exponent 3 * 54 = 162 is written.
    const Case cases[] = {
        {999, 0, ' ', "999"},        {-999, 0, ' ', "-999"},
        {1000, 0, ' ', "1 K"},       {1500, 0, ' ', "1.500 K"},
        {-1500, 0, ' ', "-1.500 K"}, {999999, 0, ' ', "999.999 K"},
        {12345, 1, ' ', "12.345 M"}, {3000, 3, ' ', "3 aa"},
        {1005, 0, ' ', "1.005 K"},   {999999, 52, ' ', "999.999 ZZ"},
        {1500, 1, '_', "1.500_M"},   {0, 0, ' ', "0"},
        {1000, 53, ' ', "1 e162"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InfinityNumber(c.quantity, c.unit).GetNumberString(c.split), c.text);
    }
}

TEST(InfinityNumberTest, UnnormalisedValuesFormatToo) {
    InfinityNumber number;
    // Below 1000 the number takes its own unit's suffix, here B for unit 3. The second case, 1500
    // at unit -1, moves up to unit 0, whose suffix is empty, so no separator follows.
    number.SetQuantity(5);
    number.SetUnit(3);
    EXPECT_EQ(number.ToString(), "5 B");
    number.SetQuantity(1500);
    number.SetUnit(-1);
    EXPECT_EQ(number.ToString(), "1.500");
}

TEST(InfinityNumberTest, TextRoundTripsAtEveryUnit) {
    std::vector<int32_t> units;
    // This range crosses from the suffix table, which ends at 53, into exponents. The largest
    // units added next need an exponent that no longer fits 32 bits.
    for (int32_t unit = 0; unit <= 60; ++unit)
        units.push_back(unit);
    for (int32_t unit :
         {99, 1000, 123456, std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max()})
        units.push_back(unit);
    for (int32_t unit : units) {
        // These quantities are in normal form at any unit from 0 up, so reading back must give the
        // same parts. For example 1000 at unit 53 is written "1 e162", read as 1 at unit 54 and
        // normalised to 1000 at unit 53.
        for (int32_t quantity : {1000, 1500, -2250, 999999, -999999, 12005}) {
            const InfinityNumber number(quantity, unit);
            for (char split : {' ', '_'}) {
                SCOPED_TRACE(number.GetNumberString(split));
                InfinityNumber read;
                read.SetByString(number.GetNumberString(split), split);
                ExpectParts(read, quantity, unit);
            }
        }
    }
    // Quantities below 1000 are in normal form only at unit 0. 100000 is written "100 K", read as
    // 100 at unit 1 and normalised back.
    for (int32_t quantity : {0, 42, -999, 100000})
        ExpectParts(InfinityNumber(InfinityNumber(quantity, 0).ToString()), quantity, 0);
}

TEST(InfinityNumberTest, SuffixTable) {
    EXPECT_EQ(InfinityNumber::GetUnitString(0), "");
    EXPECT_EQ(InfinityNumber::GetUnitString(3), "B");
    EXPECT_EQ(InfinityNumber::GetUnitString(9), "ff");
    // The letters have gaps: hh directly follows ff. The lower-case suffixes fill units 4 to 27
    // and the upper-case ones 28 to 53, 24 against 26, so an upper-case unit is not its lower-case
    // one plus a fixed offset.
    EXPECT_EQ(InfinityNumber::GetUnitString(10), "hh");
    EXPECT_EQ(InfinityNumber::GetUnitString(15), "nn");
    EXPECT_EQ(InfinityNumber::GetUnitString(27), "zz");
    EXPECT_EQ(InfinityNumber::GetUnitString(53), "ZZ");
    // The table itself refuses units past its end, although the text form goes on with exponents
    // there.
    EXPECT_THROW(InfinityNumber::GetUnitString(54), std::out_of_range);
    EXPECT_THROW(InfinityNumber::GetUnitString(-1), std::out_of_range);
}

TEST(InfinityNumberTest, Conversions) {
    EXPECT_EQ(InfinityNumber(1500, 1).ToStringFullWithComma(), "1,500,000");
    EXPECT_EQ(InfinityNumber(-999999, 0).ToStringFullWithComma(), "-999,999");
    EXPECT_EQ(InfinityNumber(1500, 1).AsLong(), 1'500'000);
    EXPECT_EQ(InfinityNumber(-7, 0).AsLong(), -7);
    // 999999 at unit 4 still fits a 64-bit integer; at unit 6 it would be about 10^24, so the
    // conversion throws instead of wrapping.
    EXPECT_EQ(InfinityNumber(999999, 4).AsLong(), 999'999'000'000'000'000);
    EXPECT_THROW((void)InfinityNumber(999999, 6).AsLong(), std::overflow_error);

    EXPECT_EQ(InfinityNumber::GetQuantityAtUnit(InfinityNumber(12345, 2), 1), 12);
    EXPECT_EQ(InfinityNumber::GetQuantityAtUnit(InfinityNumber(123456, 3), 0), 0);
    EXPECT_EQ(InfinityNumber::GetQuantityAtUnit(InfinityNumber(12345, 1), 3), 12345);

    // The three values come back at one shared unit so that they can be compared directly: here
    // unit 1, where 3000 at unit 2 becomes 3000000.
    const auto [from, to, current] =
        InfinityNumber::CaculateForGarph(InfinityNumber(1500, 1), InfinityNumber(3000, 2), InfinityNumber(2000, 1));
    EXPECT_EQ(from, 1500);
    EXPECT_EQ(to, 3'000'000);
    EXPECT_EQ(current, 2000);
}

TEST(InfinityNumberTest, CopiesHoldTheSameValue) {
    const InfinityNumber original(12345, 9);
    InfinityNumber copy(original);
    ExpectParts(copy, 12345, 9);
    InfinityNumber assigned;
    assigned = original;
    ExpectParts(assigned, 12345, 9);
}

} // namespace Runtime_InfinityNumber_InfinityNumberTest
