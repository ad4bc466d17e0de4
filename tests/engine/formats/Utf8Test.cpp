/*
 * Checks UTF-8 validation, repair and conversion to and from UTF-16 with tables of text and
 * expected results. Invalid input is expected to come back as U+FFFD, held in R.
 */
#include "engine/formats/Utf8.h"

#include <gtest/gtest.h>

namespace engine_formats_Utf8Test {

using namespace engine;

namespace {
const std::string R = "\xEF\xBF\xBD"; // U+FFFD
}

TEST(Utf8, InvalidSequencesBecomeOneReplacementPerMaximalSubpart) {
    struct Case {
        std::string text, sanitized;
    };
    // E2 82 is the start of a possible character, so it gives one replacement. ED A0 80 already
    // fails at its second byte, so each of its three bytes gets its own.
    const Case cases[] = {
        {"plain", "plain"},
        {"안녕", "안녕"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // U+1F600
        {"a\xFF"
         "b",
         "a" + R + "b"},
        {"\xC0\x80", R + R},                 // overlong NUL
        {"\xED\xA0\x80", R + R + R},         // an encoded surrogate
        {"\xF4\x90\x80\x80", R + R + R + R}, // above U+10FFFF
        {"\xE2\x82", R},                     // cut short at the end
        {"\xE2\x82x", R + "x"},
        {"\x80", R},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::IsValid(c.text), c.text == c.sanitized) << c.text;
        EXPECT_EQ(Utf8::Sanitize(c.text), c.sanitized) << c.text;
    }
}

TEST(Utf8, Utf16LengthsAndConversions) {
    struct Case {
        std::string text;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""}, {"abc", u"abc"}, {"안녕", u"안녕"}, {"\xF0\x9F\x98\x80!", u"\U0001F600!"}, {"x\xFFy", u"x\uFFFDy"},
    };
    for (const Case& c : cases) {
        // The emoji with its exclamation mark counts three units, a surrogate pair and one more.
        // Bad bytes cannot survive the way back, so the result is compared with the sanitized
        // text.
        EXPECT_EQ(Utf8::ToUtf16(c.text), c.utf16);
        EXPECT_EQ(Utf8::Utf16Length(c.text), c.utf16.size());
        EXPECT_EQ(Utf8::FromUtf16(c.utf16), Utf8::Sanitize(c.text));
    }
    EXPECT_EQ(Utf8::FromUtf16(std::u16string(1, u'\xD800') + u"a"), R + "a"); // lone high surrogate
    EXPECT_EQ(Utf8::FromUtf16(std::u16string(1, u'\xDC00')), R);              // lone low surrogate
}

} // namespace engine_formats_Utf8Test
