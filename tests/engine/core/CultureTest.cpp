#include "GermanCulture.h"
#include "engine/core/Culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine_core_CultureTest {

using namespace engine;
using engine::test::German;

TEST(Culture, CurrentIsInvariantUntilATestInstallsAnother) {
    EXPECT_EQ(Culture::Current().decimalMark, '.');
    Culture::SetCurrent(German());
    EXPECT_EQ(Culture::Current().decimalMark, ',');
    EXPECT_EQ(Culture::Current().name, "de");
    float f = 0;
    EXPECT_TRUE(TryParseFloat("1.234,5", f));
    EXPECT_EQ(f, 1234.5f);
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ(Culture::Current().decimalMark, '.');
}

TEST(Culture, ParsesIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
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
    double nan = 0;
    EXPECT_TRUE(TryParseDouble(" NaN ", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(Culture, FloatParsingRoundsCorrectlyAndOverflowsToInfinity) {
    struct Case {
        const char* text;
        float value;
    };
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

TEST(Culture, DecimalsFollowTheCultureMarks) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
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
        bool out = !c.value;
        EXPECT_EQ(TryParseBool(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

} // namespace engine_core_CultureTest
