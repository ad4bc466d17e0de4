/*
 * Checks that adding to a reward raises its count, 3 + 2 = 5, and that setting a new one returns
 * the drawn kind to -1.
 */
#include "common/RewardInfo.h"

#include <gtest/gtest.h>

namespace common_RewardInfoTest {

namespace {

TEST(RewardInfoTest, SetRewardForgetsADrawnKind) {
    RewardInfo reward(RewardType::Piece, -1, 3);
    reward.rewardRandKind = 6;
    reward.AddReward(2);
    EXPECT_EQ(reward.rewardCount, 5);
    reward.SetReward(RewardType::Unit, -1, 1);
    EXPECT_EQ(reward.rewardRandKind, -1);
    EXPECT_EQ(reward.rewardType, RewardType::Unit);
}

} // namespace

} // namespace common_RewardInfoTest
