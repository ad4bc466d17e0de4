/*
 * Checks that a ranking reply of a different length than the table leaves no old rows behind and
 * writes nothing past the end.
 */
#include "common/UserScore.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <array>

namespace common_UserScoreTest {

namespace {

TEST(UserScoreTest, ANewRankingResetsRowsBeyondTheReplyAndSkipsExtraEntries) {
    std::array<UserScore, 3> rows;
    UserScore::SetRanking(rows, {{"a", 1, 90}, {"b", 2, 80}, {"c", 3, 70}}, "Get_EndleesRank");
    engine::LogCapture log;
    // One entry for three rows: the other two get score -1. The later four-entry reply causes the
    // single error.
    UserScore::SetRanking(rows, {{"d", 1, 50}}, "Get_EndleesRank");
    EXPECT_EQ(rows[0].nickName, "d");
    EXPECT_EQ(rows[1].score, -1);
    EXPECT_EQ(rows[2].score, -1);
    UserScore::SetRanking(rows, {{"e", 1, 5}, {"f", 2, 4}, {"g", 3, 3}, {"h", 4, 2}}, "Get_EndleesRank");
    EXPECT_EQ(rows[2].nickName, "g");
    EXPECT_EQ(log.Count(engine::LogType::Error, "Get_EndleesRank"), 1);
}

} // namespace

} // namespace common_UserScoreTest
