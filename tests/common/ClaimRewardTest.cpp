/*
 * Checks what claiming a daily quest or an achievement adds to the balances and which requests
 * follow from it. The fixture fills both reward tables with amounts worked out from the row
 * number, so a result tells which row was used. Grants go through data(), and Sent returns the
 * requests they led to.
 */
#include "PlayerStateFixture.h"

#include "common/DataManager.h"

namespace common_ClaimRewardTest {

namespace {

using Values = std::vector<RequestValue>;

class ClaimRewardTest : public PlayerStateFixture {
protected:
    // Row i of the daily table gives 100 * i gold and a score of 10 + i, so 900 gold and score 19
    // both point to row 9. Achievement row 3 gives 3 gems and 1003 gold.
    ClaimRewardTest() {
        DataManager::Instance().Clear();
        auto& daily = DataManager::Instance().dailyQeustInfos.emplace();
        for (int i = 0; i < 10; ++i) {
            auto row = std::make_shared<DailyQeustInfo>();
            row->passAddScore = 10 + i;
            row->rewardInfo = std::make_shared<RewardInfo>(RewardType::Money, 0, 100 * i);
            daily.push_back(row);
        }
        auto& achievements = DataManager::Instance().achievementInfos.emplace();
        for (int i = 0; i < 14; ++i) {
            auto row = std::make_shared<AchievementInfo>();
            row->rewardVel = i;
            row->rewardGold = 1000 + i;
            achievements.push_back(row);
        }
    }
    // The tables sit in a singleton and would otherwise reach the next test.
    ~ClaimRewardTest() override { DataManager::Instance().Clear(); }
};

TEST_F(ClaimRewardTest, ADailyQuestGrantsItsRewardAndBattlePassScore) {
    data().DailyGetReward(DailyQuestType::Ads);
    EXPECT_EQ(data().goodsinfo.gold, 900);
    for (PassType type : {PassType::Battle0, PassType::Battle1, PassType::Battle2})
        EXPECT_EQ(data().passList.at(type).currentPassScore, 19);
    Sent();
    EXPECT_EQ(net.Endpoints(),
              (std::vector<NetWorkURLType>{NetWorkURLType::POST_UseMoneys, NetWorkURLType::POST_UseBattlePassInfo}));
}

TEST_F(ClaimRewardTest, AnAchievementGrantsGemsAndGold) {
    data().AchieveGetReward(AchieveMentType::HeroTier, engine::Vector3());
    EXPECT_EQ(data().goodsinfo.vel, 3);
    EXPECT_EQ(data().goodsinfo.gold, 1003);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Gold and gems travel in one request, gold first.
    EXPECT_EQ(sent[0].requestValue, (Values{1003, 3}));
}

TEST_F(ClaimRewardTest, AMissingRowGrantsNothing) {
    // Takes away the rows made by the constructor; each of the two claims then logs one error and
    // sends nothing.
    DataManager::Instance().Clear();
    engine::LogCapture log;
    data().DailyGetReward(DailyQuestType::Ads);
    data().AchieveGetReward(AchieveMentType::Ads, engine::Vector3());
    EXPECT_EQ(data().goodsinfo.gold, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error, "no row"), 2);
}

} // namespace

} // namespace common_ClaimRewardTest
