/*
 * Checks how numbers and booleans are read from text under a culture's decimal and group marks.
 * Most tests are tables of text, expected success and expected value, where a refused text must
 * also set the output to zero or false. The culture is either passed in or taken from
 * Culture::Current, which is shared, so a test that installs another has to put the invariant one
 * back. Short decimals are also compared bit for bit with what std::from_chars reads.
 */
#include "engine/core/Culture.h"
#include "GermanCulture.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine_core_CultureTest {

using namespace engine;
using engine::test::German;

TEST(Culture, CurrentIsInvariantUntilATestInstallsAnother) {
    EXPECT_EQ(Culture::Current().decimalMark, '.');
    Culture::SetCurrent(German());
    EXPECT_EQ(Culture::Current().decimalMark, ',');
    EXPECT_EQ(Culture::Current().name, "de");
    float f = 0;
    // No culture is passed, so the installed one decides: the point groups digits and the comma is
    // the decimal mark.
    EXPECT_TRUE(TryParseFloat("1.234,5", f));
    EXPECT_EQ(f, 1234.5f);
    // Later tests call the parsers without a culture and expect the invariant marks.
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ(Culture::Current().decimalMark, '.');
}

TEST(Culture, ParsesIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Blanks around the number and one sign are accepted, group marks and fractions are not. Both
    // int limits are read, and one step beyond either is refused rather than wrapped.
    const Case cases[] = {
        {"42", true, 42},
        {"  -17\t", true, -17},
        {"+8", true, 8},
        {"007", true, 7},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"--1", false, 0},
        {"1 2", false, 0},
        {"1.0", false, 0},
        {"1,000", false, 0},
        {"0x10", false, 0},
        {"12a", false, 0},
        {"\xEF\xBC\x91", false, 0},
        {"- 1", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a refused text is seen to write 0 and not merely
        // leave the output alone.
        int out = -1;
        EXPECT_EQ(TryParseInt(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(Culture, ParsesLongs) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    // 18446744073709551616 is 2 to the power 64, which would wrap to exactly 0 in 64 bits, so its
    // overflow has to be noticed while the digits are read.
    const Case cases[] = {
        {"9223372036854775807", true, INT64_MAX}, {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},        {"18446744073709551616", false, 0},
        {" 3000000000 ", true, 3000000000LL},
    };
    for (const Case& c : cases) {
        int64_t out = -1;
        EXPECT_EQ(TryParseLong(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(Culture, ParsesDecimals) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Group marks after a first digit are skipped without checking groups of three, so 1,5 reads
    // as 15, while a leading mark is refused. A number too large still succeeds as infinity and
    // one too small as zero. A zero stays zero whatever its exponent, even one with fourteen
    // digits.
    const Case cases[] = {
        {"1.5", true, 1.5},
        {"  -2.25 ", true, -2.25},
        {"+.5", true, 0.5},
        {"5.", true, 5.0},
        {"1,234,567.5", true, 1234567.5},
        {"1e3", true, 1000.0},
        {"1.5E-2", true, 0.015},
        {"2e+2", true, 200.0},
        {"Infinity", true, inf},
        {"-Infinity", true, -inf},
        {"infinity", true, inf},
        {"1e400", true, inf},
        {"-1e400", true, -inf},
        {"1e-400", true, 0.0},
        {"0e99999999999999", true, 0.0},
        {"0.1", true, 0.1},
        {"", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {",5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"1.2.3", false, 0},
        {"1,5", true, 15.0},
        {"0x1p3", false, 0},
        {"1 000", false, 0},
        {"1.5f", false, 0},
        {"Inf", false, 0},
    };
    for (const Case& c : cases) {
        double out = -1;
        EXPECT_EQ(TryParseDouble(c.text, out, Culture::Invariant()), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
    // NaN is unequal to itself, so it cannot go through the table's comparison.
    double nan = 0;
    EXPECT_TRUE(TryParseDouble(" NaN ", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(Culture, FloatParsingRoundsCorrectlyAndOverflowsToInfinity) {
    struct Case {
        const char* text;
        float value;
    };
    // Reading through a double and then narrowing would fail here: the digits just above the
    // halfway point would be lost in the double, leaving an exact tie that rounds down to 1.
    // 16777219 lies between 16777218 and 16777220 and goes to the one with the even significand.
    const Case cases[] = {
        {"0.1", 0.1f},
        {"16777217", 16777216.0f}, // a tie: rounds to the even neighbour
        {"16777219", 16777220.0f},
        {"3.4028235e38", 3.4028235e38f},
        {"3.5e38", std::numeric_limits<float>::infinity()},
        {"1e-50", 0.0f},
        {"1.00000005960464477539062500001", 1.0000001f}, // just above the halfway point
        {"1.000000059604644775390625", 1.0f},            // exactly halfway: to even
    };
    for (const Case& c : cases) {
        float out = -1;
        EXPECT_TRUE(TryParseFloat(c.text, out)) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

// Short decimals ("digits[.digits]") are read by a division of exact numbers rather than through
// from_chars: every such text must read as from_chars rounds it, at the edges of the exact range too.
template <class T> void ExpectShortDecimalsReadAsFromChars() {
    struct Case {
        const char* text;
    };
    // Includes both sides of the largest runs of exact integers, 16777216 for float and
    // 9007199254740992 for double, as well as signed zeros, bare marks and more digits than either
    // type can hold.
    const Case edges[] = {
        {"0"},
        {"-0"},
        {"-0.0"},
        {"+0.000"},
        {".5"},
        {"5."},
        {"007.250"},
        {"16777216"},
        {"16777217"},
        {"1677721.7"},
        {"9007199254740992"},
        {"9007199254740993"},
        {"0.0000000001"},
        {"0.00000000001"},
        {"1.0000000000000000000001"},
        {"0.1"},
        {"0.3"},
        {"2.675"},
        {"340282350000000000000000000000000000000"},
        {"123456789012345678901234567890"},
    };
    // A failed ASSERT returns from this lambda only, so the remaining texts are still tried.
    const auto expect = [](const std::string& text) {
        std::string_view digits = text;
        // from_chars takes a leading minus but no plus, while the parsers under test take both.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        T wanted{};
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
        ASSERT_EQ(error, std::errc()) << text;
        // from_chars stops quietly at the first character it cannot use, so the end is checked to
        // be sure that the whole text was read.
        ASSERT_EQ(end, digits.data() + digits.size()) << text;
        T read = -1;
        if constexpr (std::is_same_v<T, float>) {
            ASSERT_TRUE(TryParseFloat(text, read, Culture::Invariant())) << text;
        } else {
            ASSERT_TRUE(TryParseDouble(text, read, Culture::Invariant())) << text;
        }
        // Bit for bit: a zero keeps its sign.
        using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        EXPECT_EQ(std::bit_cast<Bits>(read), std::bit_cast<Bits>(wanted)) << text;
    };
    for (const Case& c : edges)
        expect(c.text);
    // Digits of every length the short reading takes and beyond, with the mark at every place.
    std::mt19937_64 random(7);
    for (int length = 1; length <= 18; ++length) {
        for (int round = 0; round < 200; ++round) {
            std::string digits;
            for (int i = 0; i < length; ++i)
                digits.push_back(static_cast<char>('0' + random() % 10));
            // A text of n digits gives n + 1 places for the mark: 12 becomes .12, 1.2 and 12. with
            // the mark last. Over all lengths and rounds that makes 37800 texts for each type.
            for (int mark = 0; mark <= length; ++mark) {
                std::string text = digits;
                text.insert(static_cast<std::size_t>(mark), ".");
                expect(random() % 2 ? "-" + text : text);
            }
        }
    }
}

TEST(Culture, ShortFloatsReadAsFromCharsRoundsThem) {
    ExpectShortDecimalsReadAsFromChars<float>();
}

TEST(Culture, ShortDoublesReadAsFromCharsRoundsThem) {
    ExpectShortDecimalsReadAsFromChars<double>();
}

TEST(Culture, DecimalsFollowTheCultureMarks) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // The marks change places: 1.5 now reads as 15 because the point only groups, and a second
    // comma is refused as a second decimal mark.
    const Case cases[] = {
        {"1,5", true, 1.5f}, {"1.234,5", true, 1234.5f}, {"1.5", true, 15.0f},
        {"1,2,3", false, 0}, {"-0,25e1", true, -2.5f},
    };
    for (const Case& c : cases) {
        float out = -1;
        EXPECT_EQ(TryParseFloat(c.text, out, German()), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(Culture, ParsesBooleansInAnyCase) {
    struct Case {
        const char* text;
        bool ok, value;
    };
    const Case cases[] = {{"true", true, true}, {"False", true, false}, {" TRUE ", true, true},
                          {"tRuE", true, true}, {"1", false, false},    {"yes", false, false},
                          {"", false, false},   {"truee", false, false}};
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so the check fails if the parser does not
        // write its output, also when it refuses the text.
        bool out = !c.value;
        EXPECT_EQ(TryParseBool(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

} // namespace engine_core_CultureTest
