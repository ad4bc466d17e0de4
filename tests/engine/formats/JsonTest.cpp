/*
 * Checks how JSON text becomes typed values and comes back as text, and how failures are reported.
 * Parsing returns a Result with an error message, while typed reads by key or index throw
 * JsonError. Messages are compared closely, since they must say where and what the fault is
 * without repeating the input.
 */
#include "engine/formats/Json.h"

#include <gtest/gtest.h>

namespace engine_formats_JsonTest {

using namespace engine;

namespace {

// A failed parse is recorded and gives a default Json, so the calling test can go on without
// touching a value that isn't there.
Json Parsed(std::string_view text) {
    Result<Json> r = Json::Parse(text);
    EXPECT_TRUE(r) << r.Error();
    return r ? r.Value() : Json();
}

} // namespace

TEST(Json, NumbersReadAsTheNarrowestKind) {
    struct Case {
        const char* text;
        JsonKind kind;
        const char* dumped;
    };
    // Range decides the kind, not precision. One past the int32 maximum becomes Int64, and past
    // the int64 maximum Double, though the digits are still dumped in full. 0.123456789 stays
    // Float and loses digits, while 3.5e38 is too large for a float and 1e-50 would turn into 0,
    // so both are Double. A float with a whole value keeps its ".0", so that it reads back as a
    // Float.
    const Case cases[] = {
        {"7", JsonKind::Int32, "7"},
        {"-2147483648", JsonKind::Int32, "-2147483648"},
        {"2147483648", JsonKind::Int64, "2147483648"},
        {"-9223372036854775808", JsonKind::Int64, "-9223372036854775808"},
        {"18446744073709551615", JsonKind::Double, "18446744073709551615"},
        {"0.1", JsonKind::Float, "0.1"},
        {"0.123456789", JsonKind::Float, "0.12345679"},
        {"1.0", JsonKind::Float, "1.0"},
        {"1e2", JsonKind::Float, "100.0"},
        {"3.4e38", JsonKind::Float, "3.4e+38"},
        {"3.5e38", JsonKind::Double, "3.5e+38"},
        {"1e-50", JsonKind::Double, "1e-50"},
        {"0.0", JsonKind::Float, "0.0"},
        {"null", JsonKind::Null, "null"},
        {"true", JsonKind::Bool, "true"},
        {"\"x\"", JsonKind::String, "\"x\""},
        {"[1]", JsonKind::Array, "[1]"},
        {"{}", JsonKind::Object, "{}"},
    };
    for (const Case& c : cases) {
        Json j = Parsed(c.text);
        EXPECT_EQ(j.Kind(), c.kind) << c.text;
        EXPECT_EQ(j.Dump(), c.dumped) << c.text;
    }
    EXPECT_EQ(Parsed("0.1").AsFloat(), 0.1f);
}

TEST(Json, TypedReadsByKey) {
    Json j = Parsed(R"({"n": 5, "big": 3000000000, "f": 1.5, "s": "abc", "none": null, "b": true, "arr": [1, 2],
                        "obj": {"k": "v"}})");
    EXPECT_EQ(j.GetInt("n"), 5);
    EXPECT_EQ(j.GetLong("big"), 3000000000LL);
    // Reads may widen: an int is accepted as an int64 here and as a double below. The failing
    // cases show that narrowing isn't.
    EXPECT_EQ(j.GetLong("n"), 5);
    EXPECT_EQ(j.GetFloat("f"), 1.5f);
    EXPECT_EQ(j.GetDouble("n"), 5.0);
    EXPECT_EQ(j.GetString("s"), "abc");
    // For strings, null and a missing key both give nullopt; the int and bool reads throw for them
    // instead, with different messages.
    EXPECT_EQ(j.GetString("none"), std::nullopt);
    EXPECT_EQ(j.GetString("missing"), std::nullopt);
    EXPECT_TRUE(j.GetBool("b"));
    EXPECT_EQ(j.GetArray("arr").Size(), 2u);
    EXPECT_EQ(j.GetArray("arr").At(1).AsInt(), 2);
    EXPECT_EQ(j.GetObject("obj").GetString("k"), "v");
    EXPECT_EQ(j.Keys().size(), 8u);

    struct Case {
        std::function<void()> read;
        const char* message;
    };
    // The value is quoted for an int64 or a float, where it explains the refusal; a string is
    // named by its kind alone, so its text stays out of the message.
    const Case cases[] = {
        {[&] { j.GetInt("missing"); }, "JSON: \"missing\" is missing, expected an int"},
        {[&] { j.GetInt("none"); }, "JSON: \"none\" is null, expected an int"},
        {[&] { j.GetInt("s"); }, "JSON: \"s\" is a string, expected an int"},
        {[&] { j.GetInt("big"); }, "JSON: \"big\" is an int64 (3000000000), expected an int"},
        {[&] { j.GetInt("f"); }, "JSON: \"f\" is a float (1.5), expected an int"},
        {[&] { j.GetLong("f"); }, "JSON: \"f\" is a float (1.5), expected an int64"},
        {[&] { j.GetBool("missing"); }, "JSON: \"missing\" is missing, expected a bool"},
        {[&] { j.GetBool("none"); }, "JSON: \"none\" is null, expected a bool"},
        {[&] { j.GetBool("n"); }, "JSON: \"n\" is an int, expected a bool"},
        {[&] { j.GetString("n"); }, "JSON: \"n\" is an int, expected a string"},
        {[&] { j.GetArray("obj"); }, "JSON: \"obj\" is an object, expected an array"},
        {[&] { j.GetArray("arr").GetInt("x"); }, "JSON: reading \"x\" from an array, expected an object"},
        {[&] { j.GetArray("arr").At(2); }, "JSON: no element 2 in an array of 2"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Reached when the read didn't throw. ADD_FAILURE lets the loop go on to the remaining
            // cases.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(Json, ParseErrorsAreClear) {
    struct Case {
        std::string text;
        const char* fragment;
    };
    // Covers empty and cut-off text, trailing text, a byte that isn't UTF-8, half a surrogate
    // pair, and numbers and nesting beyond the limits. The nesting case is well-formed, so its
    // depth of 600 is the sole reason to refuse it.
    const Case cases[] = {
        {"", "JSON parse error"},
        {"{\"a\": }", "JSON parse error"},
        {"[1, 2", "JSON parse error"},
        {"{} x", "JSON parse error"},
        {"\"\xFF\"", "JSON parse error"},
        {"[1e400]", "number overflow"},
        {"\"\\ud800\"", "JSON parse error"},
        {std::string(600, '[') + std::string(600, ']'), "nesting deeper than 512"},
    };
    for (const Case& c : cases) {
        Result<Json> r = Json::Parse(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_NE(r.Error().find(c.fragment), std::string::npos) << r.Error();
    }
    // A depth of 500 is under the limit of 512 and still parses.
    EXPECT_TRUE(Json::Parse(std::string(500, '[') + std::string(500, ']')));
}

TEST(Json, ParseErrorsNameThePlaceAndKindButNeverTheText) {
    // Each text holds a secret where the fault is found; the message must not carry any of it.
    const std::string secret = "tok3n-S3CRET";
    struct Case {
        std::string text;
        const char* message;
    };
    // Bytes count from 1. In the first case the quote and the 12 characters of the secret fill
    // bytes 1 to 13, so the missing end is at 14. A bare secret fails at byte 2, because its first
    // letter could still begin "true". The NUL is added as a std::string, since a literal would
    // end at it. The overflow message gives no place.
    const Case cases[] = {
        {"\"" + secret,
         "JSON parse error at byte 14: syntax error while parsing value - invalid string: missing closing quote"},
        {"{\"token\":\"" + secret + "\n\"}",
         "JSON parse error at byte 23: syntax error while parsing value - invalid string: control character U+000A "
         "(LF) must be escaped to \\u000A or \\n"},
        {secret, "JSON parse error at byte 2: syntax error while parsing value - invalid literal"},
        {"{\"token\":" + secret + "}",
         "JSON parse error at byte 11: syntax error while parsing value - invalid literal"},
        {"[\"" + secret + "\" 1]", "JSON parse error at byte 17: syntax error while parsing array - unexpected number "
                                   "literal; expected ']'"},
        {"{\"gold\":1,\"vel\":1}" + std::string(1, '\0') + secret, "JSON parse error at byte 19: a NUL byte"},
        {"[1e400, \"" + secret + "\"]", "JSON parse error: number overflow (beyond the range of a double)"},
    };
    for (const Case& c : cases) {
        Result<Json> r = Json::Parse(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.Error(), c.message);
        // Looks for part of the secret, so a message quoting just its end would also be caught.
        EXPECT_EQ(r.Error().find("S3CRET"), std::string::npos) << r.Error();
    }
}

TEST(Json, FloatsBuiltInCodeDumpAsTheirShortestText) {
    // The library stores floating-point numbers as double, and 0.1f widened to a double would
    // otherwise dump as 0.10000000149011612.
    nlohmann::json j = {{"v", Json::FromFloat(0.1f)}, {"w", Json::FromFloat(1.0f / 3.0f)}};
    EXPECT_EQ(Json(j).Dump(), R"({"v":0.1,"w":0.33333334})");
    // Eight digits are enough to get the same float back.
    EXPECT_EQ(Json(j).GetFloat("w"), 1.0f / 3.0f);
}

} // namespace engine_formats_JsonTest
