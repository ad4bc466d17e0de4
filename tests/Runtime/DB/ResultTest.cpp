/*
 * Checks that a result counts as success with code 0 and not with code -1, and that its text shows
 * code and message but leaves out path and hash.
 */
#include "Runtime/DB/Result.h"

#include <gtest/gtest.h>

namespace Runtime_DB_ResultTest {

namespace {

TEST(ResultTest, SuccessAndText) {
    KesDB::Result ok(0, "", 0, "");
    EXPECT_TRUE(ok.IsSuccess());
    EXPECT_EQ(ok.ToString(), "Code:0, Message : ");
    KesDB::Result failed(-1, "kdb_x", 77, "broken");
    EXPECT_FALSE(failed.IsSuccess());
    EXPECT_EQ(failed.ToString(), "Code:-1, Message : broken");
    EXPECT_EQ(failed.Path, "kdb_x");
    EXPECT_EQ(failed.HashCode, 77);
}

} // namespace

} // namespace Runtime_DB_ResultTest
