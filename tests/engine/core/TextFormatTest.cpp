/*
 * Compares the text made from numbers and composite format strings with literal expectations,
 * using format codes in the style of .NET. Most tests walk a table whose value field has a fixed
 * type, because that type selects the FormatNumber or ToString overload and with it the number of
 * digits kept. Later tests cover the German culture, placeholders with alignment, and formats that
 * must throw.
 */
#include "GermanCulture.h"
#include "engine/core/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine_core_TextFormatTest {

using namespace engine;
using engine::test::German;

TEST(TextFormat, IntegerFormats) {
    struct Case {
        int64_t value;
        const char* format;
        const char* text;
    };
    // The digit count of D and of the zero patterns is a minimum and leaves out the sign: -5 with
    // D2 gives -05, and 123 stays 123. A lone # prints nothing for zero. Quoted text is copied as
    // it stands, so 1500 becomes 1,500 followed by ,000.
    const Case cases[] = {
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {123, "D2", "123"},
        {7, "D3", "007"},
        {0, "D2", "00"},
        {7, "d3", "007"},
        {5, "00", "05"},
        {-5, "000", "-005"},
        {1234, "00", "1234"},
        {1234567, "N0", "1,234,567"},
        {1234567, "#,##0", "1,234,567"},
        {0, "#,##0", "0"},
        {-1234, "#,##0", "-1,234"},
        {999, "#,##0", "999"},
        {5, "F1", "5.0"},
        {1234, "N2", "1,234.00"},
        {42, "", "42"},
        {-42, "G", "-42"},
        {12, "000", "012"},
        {INT64_MIN, "D", "-9223372036854775808"},
        {1500, "#,##0\",000\"", "1,500,000"},
        {0, "#", ""},
        {3, "0.0", "3.0"},
        {12340, "E6", "1.234000E+004"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(TextFormat, FloatFormatsRoundHalvesAwayFromZeroOnSevenDigits) {
    struct Case {
        float value;
        const char* format;
        const char* text;
    };
    // Values are first reduced to seven significant digits, then rounded. 2.35f is stored slightly
    // below 2.35, yet becomes 2.350000 and so 2.4. A result that rounds to zero loses its sign, as
    // -0.04f shows. Asking for more digits reveals the stored value, but never more than nine: G12
    // gives the same as G9.
    const Case cases[] = {
        {2.5f, "F0", "3"},
        {-2.5f, "F0", "-3"},
        {0.5f, "F0", "1"},
        {1.45f, "F1", "1.5"},
        {0.15f, "F1", "0.2"},
        {2.35f, "F1", "2.4"},
        {-0.04f, "F1", "0.0"},
        {12.345f, "F1", "12.3"},
        {3.14159f, "0.0", "3.1"},
        {0.05f, "0.0", "0.1"},
        {9.96f, "0.0", "10.0"},
        {1234.5f, "N2", "1,234.50"},
        {0.5f, "00", "01"},
        {12.34f, "F", "12.34"},
        {1e10f, "F0", "10000000000"},
        {99.5f, "N0", "100"},
        {0.001f, "0.0", "0.0"},
        {1.5f, "#.##", "1.5"},
        {0.25f, "#.##", ".25"},
        {0.0f, "F2", "0.00"},
        {1234567.8f, "#,##0", "1,234,568"},
        {0.0f, "E2", "0.00E+000"},
        {0.1f, "G9", "0.100000001"},
        {0.1f, "G12", "0.100000001"},
        {0.1f, "E8", "1.00000001E-001"},
        {123.456f, "G2", "1.2E+02"},
        {0.1f, "G", "0.1"},
        {std::numeric_limits<float>::infinity(), "F1", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "N0", "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0", "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(TextFormat, DoubleFormatsUseFifteenDigits) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // 1.005 is stored a little below its written value; at fifteen digits it is 1.00500000000000
    // again, and the half rounds up to 1.01. Formats that ask for more than fifteen digits, such
    // as G17 and E16, show the stored value instead.
    const Case cases[] = {
        {1.005, "F2", "1.01"},
        {0.125, "F2", "0.13"},
        {1234.5678, "N2", "1,234.57"},
        {12340.0, "E6", "1.234000E+004"},
        {1.5e12, "E6", "1.500000E+012"},
        {-0.000123, "E2", "-1.23E-004"},
        {2.5, "F0", "3"},
        {123456789.123, "F1", "123456789.1"},
        {0.1, "G17", "0.10000000000000001"},
        {0.1, "E16", "1.0000000000000001E-001"},
        {0.1, "E14", "1.00000000000000E-001"},
        {5e7, "F2", "50000000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(TextFormat, DefaultFloatTextHasSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Plain notation holds from 0.0001 up to seven digits before the point; outside that range the
    // exponent form takes over. 99999999.0f has no exact float and is stored as 100000000, hence
    // 1E+08, while 99999992.0f is exact and is cut to seven digits.
    const Case cases[] = {
        {1e20f, "1E+20"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {-1.5f, "-1.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {3.4028235e38f, "3.402823E+38"},
        {1.17549435e-38f, "1.175494E-38"},
        {0.1f + 0.2f, "0.3"},
        {9999999.0f, "9999999"},
        {99999999.0f, "1E+08"},
        {99999992.0f, "9.999999E+07"},
        {0.00012345678f, "0.0001234568"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToString(c.value), c.text) << c.text;
    EXPECT_EQ(ToString(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(TextFormat, DefaultDoubleTextIsShortestRoundTrip) {
    struct Case {
        double value;
        const char* text;
    };
    // Uses the fewest digits that read back as the same double, so 0.1 + 0.2 keeps its trailing 4.
    // 1e15 switches to the exponent form, but 1234567890123456 stays plain, as its sixteen digits
    // fill every place before the point.
    const Case cases[] = {
        {0.1, "0.1"},
        {1e15, "1E+15"},
        {1e14, "100000000000000"},
        {1.0 / 3.0, "0.3333333333333333"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {1234567890123456.0, "1234567890123456"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-2.5, "-2.5"},
        {5e-324, "5E-324"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToString(c.value), c.text) << c.text;
}

TEST(TextFormat, CultureDecidesDecimalMarkAndGroupSeparator) {
    EXPECT_EQ(ToString(1.5f, German()), "1,5");
    EXPECT_EQ(FormatNumber(1234.5f, "N2", German()), "1.234,50");
    // In the pattern the comma always means grouping and the dot the decimal mark; the culture
    // changes only the characters written.
    EXPECT_EQ(FormatNumber(1500, "#,##0", German()), "1.500");
    EXPECT_EQ(FormatNumber(0.25, "0.0", German()), "0,3");
    EXPECT_EQ(Format(German(), "{0} / {1:N2}", 2.5f, 1234.5), "2,5 / 1.234,50");
}

TEST(TextFormat, CompositeFormats) {
    struct Case {
        std::string text, expected;
    };
    // Doubled braces stand for literal ones, so {{{0}}} is a brace, the argument and a brace. A
    // positive width aligns to the right, a negative one to the left.
    const Case cases[] = {
        {Format("{0} {1:D2}", "a", 5), "a 05"},
        {Format("{0}:{1:00}", 3, 7), "3:07"},
        {Format("{1}{0}", std::string("x"), 'y'), "yx"},
        {Format("{{{0}}}", 1), "{1}"},
        {Format("[{0,3}][{0,-3}]", 5), "[  5][5  ]"},
        {Format("{0} {1} {2}", true, 1.5f, 0.1), "True 1.5 0.1"},
        {Format("{0:F1}%", 12.34f), "12.3%"},
        {Format("no args"), "no args"},
        {Format("{0}", int64_t{5000000000}), "5000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(TextFormat, MalformedFormatsThrow) {
    // Index 1 is out of range with a single argument, as indexes start at 0.
    EXPECT_THROW(Format("{1}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{0", 1), std::invalid_argument);
    EXPECT_THROW(Format("a}b", 1), std::invalid_argument);
    EXPECT_THROW(Format("{x}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{-1}", 1), std::invalid_argument);
    // D is for integers only, so the float overload rejects a format that the integer table
    // accepts.
    EXPECT_THROW(FormatNumber(1.5f, "D2"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(5, "Q"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(5, "F1000"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(5, "0'abc"), std::invalid_argument);
}

} // namespace engine_core_TextFormatTest
