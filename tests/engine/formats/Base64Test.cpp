/*
 * Checks the encoder and decoder against known pairs, over all byte values, and then the decoder's
 * refusal of malformed text. Decode returns a Result whose error names the kind of fault and
 * mostly its offset.
 */
#include "engine/formats/Base64.h"

#include <gtest/gtest.h>

namespace engine_formats_Base64Test {

using namespace engine;

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // The input length modulo 3 decides the ending: 1 byte left over gives "==", 2 give "=", and
    // none gives no padding.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(c.plain)), c.encoded);
        auto decoded = Base64::Decode(c.encoded);
        ASSERT_TRUE(decoded) << decoded.Error();
        EXPECT_EQ(std::string(decoded.Value().begin(), decoded.Value().end()), c.plain);
    }
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    std::string text = Base64::Encode(all);
    // Shows the standard alphabet: the low six bits of 254 are 62, '+', and the high six bits of
    // 255 are 63, '/'.
    EXPECT_NE(text.find("+/"), std::string::npos);
    EXPECT_EQ(Base64::Decode(text).Value(), all);
}

TEST(Base64, StrictDecoderRejectsMalformedText) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Length is checked before characters, so a line break is reported as length 5 or 10 and isn't
    // skipped. Offsets count from 0. A space or a non-ASCII byte is shown in hex, '-' and '_' as
    // themselves.
    const Case cases[] = {
        {"Zm9", "length 3 is not a multiple of 4"},
        {"Zm9v\n", "length 5"},
        {"Zm 9", "invalid character byte 0x20 at offset 2"},
        {"Zm9v\r\nYg==", "length 10"},
        {"Zm-v", "invalid character '-' at offset 2"},
        {"Zm_v", "invalid character '_'"},
        {"Z=9v", "padding '=' at offset 1 before the end"},
        {"Zg==Zg==", "padding '=' at offset 2"},
        {"====", "padding '=' at offset 0"},
        {"Z===", "padding '=' at offset 1"},
        {"Zm9\xC3", "invalid character byte 0xC3 at offset 3"},
    };
    for (const Case& c : cases) {
        auto r = Base64::Decode(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_NE(r.Error().find(c.fragment), std::string::npos) << r.Error();
    }
    // Unused low bits of the last character are ignored ("Zh==" carries 'f' plus stray bits).
    EXPECT_EQ(Base64::Decode("Zh==").Value(), std::vector<uint8_t>{'f'});
}

} // namespace engine_formats_Base64Test
