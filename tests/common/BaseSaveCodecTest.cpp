/*
 * Checks the text form of saved value lists, where a piece is a kind letter, a colon, the value
 * and an underscore, and the encryption laid over such text. Results are compared with fixed
 * strings and by round trips. The culture and the cipher key are global, so a test that changes
 * one puts the default back.
 */
#include "common/BaseSave.h"

#include "engine/core/Culture.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace common_BaseSaveCodecTest {

namespace {

TEST(BaseSaveCodecTest, EncodesEachValueWithItsPrefix) {
    const std::vector<SaveValue> values{std::int32_t{5}, 1.5f, true, std::string("abc")};
    EXPECT_EQ(BaseSave::SetDataStringEncoding(values), "i:5_f:1.5_b:True_s:abc_");
    // -9000000000 does not fit in 32 bits, hence a prefix of its own for 64-bit values.
    EXPECT_EQ(BaseSave::SetDataStringEncoding({std::int64_t{-9000000000}, 0.25, false}),
              "l:-9000000000_d:0.25_b:False_");
    EXPECT_EQ(BaseSave::SetDataStringEncoding({}), "");
}

TEST(BaseSaveCodecTest, DecodingGivesTheValuesBack) {
    // 2^40 is beyond 32 bits, and 0.1 has no exact binary form, so the text must carry enough
    // digits to give back the same double.
    const std::vector<SaveValue> values{std::int32_t{5}, 1.5f, true, std::string("abc"), std::int64_t{1} << 40, 0.1,
                                        std::int32_t{-3}};
    const auto decoded = BaseSave::GetDataStringDecoding(BaseSave::SetDataStringEncoding(values));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, values);
}

TEST(BaseSaveCodecTest, DecodingSkipsUnknownPiecesAndGivesNothingForEmptyText) {
    EXPECT_EQ(BaseSave::GetDataStringDecoding("x:1_i:2_"), std::vector<SaveValue>{std::int32_t{2}});
    // Text without a usable piece gives an empty list, while empty text gives no list at all.
    EXPECT_EQ(BaseSave::GetDataStringDecoding("junk"), std::vector<SaveValue>{});
    EXPECT_EQ(BaseSave::GetDataStringDecoding("s:_"), std::vector<SaveValue>{std::string()});
    EXPECT_FALSE(BaseSave::GetDataStringDecoding("").has_value());
}

TEST(BaseSaveCodecTest, UnreadableNumbersAreSkippedWithAWarningThatNeverQuotesThem) {
    engine::LogCapture log;
    // 99999999999 is above the 32-bit limit of 2147483647. Three pieces fail, and the 2.5 after
    // them is still read.
    EXPECT_EQ(BaseSave::GetDataStringDecoding("i:abc_i:99999999999_b:yes_f:2.5_"), std::vector<SaveValue>{2.5f});
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Value string"), 3);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "piece 1"), 1);
    for (const char* text : {"abc", "99999999999", "yes"})
        EXPECT_FALSE(log.Contains(text)) << text;
}

TEST(BaseSaveCodecTest, NumbersFollowTheCurrentCulture) {
    engine::Culture::SetCurrent(engine::Culture::Make("comma", ',', '.'));
    const std::string text = BaseSave::SetDataStringEncoding({1.5f});
    const auto decoded = BaseSave::GetDataStringDecoding(text);
    // Restored after both conversions, which need the same culture, and before the checks.
    engine::Culture::SetCurrent(engine::Culture::Invariant());
    EXPECT_EQ(text, "f:1,5_");
    EXPECT_EQ(decoded, std::vector<SaveValue>{1.5f});
}

TEST(BaseSaveCodecTest, EncryptionRoundTripsUnderOneKey) {
    const std::string cipher = BaseSave::Encrypt("i:5_");
    EXPECT_NE(cipher, "i:5_");
    EXPECT_EQ(BaseSave::Decrypt(cipher), std::optional<std::string>("i:5_"));
    EXPECT_FALSE(BaseSave::Decrypt("not base64!").has_value());

    BaseSave::SetEncryptKey("0123456789abcdef0123456789ABCDEF");
    // Holds whether the wrong key yields nothing or some other text.
    EXPECT_NE(BaseSave::Decrypt(cipher), std::optional<std::string>("i:5_"));
    BaseSave::SetEncryptKey(BaseSave::DefaultEncryptKey);
    EXPECT_EQ(BaseSave::Decrypt(cipher), std::optional<std::string>("i:5_"));
}

TEST(BaseSaveCodecTest, AKeyOfAnotherLengthIsRefusedWithoutShowingIt) {
    const std::string cipher = BaseSave::Encrypt("s:abc_");
    engine::LogCapture log;
    // 12 characters, against the 32 of the key accepted above. The earlier key stays in force, as
    // the last check shows.
    BaseSave::SetEncryptKey("short-secret");
    EXPECT_EQ(log.Count(engine::LogType::Error, "cipher key"), 1);
    EXPECT_FALSE(log.Contains("short-secret"));
    EXPECT_EQ(BaseSave::Decrypt(cipher), std::optional<std::string>("s:abc_"));
}

} // namespace

} // namespace common_BaseSaveCodecTest
