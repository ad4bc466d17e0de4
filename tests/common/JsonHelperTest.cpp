/*
 * Round trips integer vectors through JSON text in which the array sits under an "items" key, and
 * checks that other text throws.
 */
#include "common/JsonHelper.h"

#include <gtest/gtest.h>

namespace common_JsonHelperTest {

namespace {

TEST(JsonHelperTest, ArraysTravelAsTheItemsMember) {
    const std::string json = JsonHelper::ToJson(std::vector<int>{1, 2});
    EXPECT_EQ(json, R"({"items":[1,2]})");
    EXPECT_EQ(JsonHelper::FromJson<int>(json), (std::vector<int>{1, 2}));
    EXPECT_EQ(JsonHelper::FromJson<int>(JsonHelper::ToJson(std::vector<int>{3}, true)), std::vector<int>{3});
}

TEST(JsonHelperTest, TextThatIsNoWrapperIsRefused) {
    // Four different failures: no text at all, a bare array, an items value that is no array, and
    // JSON cut short.
    for (const char* text : {"", "[1,2]", R"({"items":"x"})", R"({"items":[1,)"}) {
        EXPECT_THROW(JsonHelper::FromJson<int>(text), std::invalid_argument) << text;
    }
}

} // namespace

} // namespace common_JsonHelperTest
