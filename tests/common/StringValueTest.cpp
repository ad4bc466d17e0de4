/*
 * Checks how StringValue splits a text into pieces at underscores.
 */
#include "common/StringValue.h"

#include <gtest/gtest.h>

namespace common_StringValueTest {

namespace {

TEST(StringValueTest, SplitsOnUnderscoresKeepingEmptyPieces) {
    StringValue value;
    value.SetMyData("a_bc__d_");
    EXPECT_EQ(value.spString, (std::vector<std::string>{"a", "bc", "", "d", ""}));
    // An empty text leaves the five earlier pieces in place.
    value.SetMyData("");
    EXPECT_EQ(value.spString.size(), 5u);
}

} // namespace

} // namespace common_StringValueTest
