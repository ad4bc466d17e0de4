/*
 * Drives quest, achievement and pass progress through the UserData singleton and checks both the
 * local state and the requests it causes. A call changes the state at once and queues its packets.
 * Sent() then answers the queue and returns a copy of everything recorded so far. The record keeps
 * growing until a test clears it, so a check for silence has to empty net.sent first.
 */
#include "PlayerStateFixture.h"

namespace common_QuestProgressTest {

namespace {

using Values = std::vector<RequestValue>;

class QuestProgressTest : public PlayerStateFixture {
protected:
    // Indexes the list by the enum's number, so the quests must be stored in enum order. The
    // result is a reference into the live state: it shows later changes, and writing to it changes
    // the player's data.
    QuestData& Daily(DailyQuestType type) {
        return data().questList.at(QuestType::Daily)[static_cast<std::size_t>(type)];
    }
    QuestData& Achievement(AchieveMentType type) {
        return data().questList.at(QuestType::AchieveMent)[static_cast<std::size_t>(type)];
    }
};

constexpr int DailyClear = static_cast<int>(DailyQuestType::DailyClear);
constexpr int CampaignPlay = static_cast<int>(DailyQuestType::CampaignPlay);

TEST_F(QuestProgressTest, OneStepSendsTheClearTheProgressAndTheDailyClearStep) {
    data().DailyQuestClear(DailyQuestType::CampaignPlay);
    EXPECT_EQ(Daily(DailyQuestType::CampaignPlay).currentClearValue, 1);
    EXPECT_EQ(Daily(DailyQuestType::CampaignPlay).isClear, 1);
    EXPECT_EQ(Daily(DailyQuestType::DailyClear).currentClearValue, 1);
    EXPECT_EQ(Daily(DailyQuestType::DailyClear).isClear, 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& packet : sent) {
        EXPECT_EQ(packet.netWorkURLType, NetWorkURLType::POST_DailyQuest);
        EXPECT_EQ(packet.hTTPMethodsType, HTTPMethods::POST);
        EXPECT_FALSE(packet.finishCallBack);
    }
    // The clear and the progress packets carry the same values, because the progress is already
    // counted when both are built. The third packet moves the daily clear to 1, which is not
    // enough to clear it.
    EXPECT_EQ(sent[0].requestValue, (Values{CampaignPlay, 1, 1}));
    EXPECT_EQ(sent[1].requestValue, (Values{CampaignPlay, 1, 1}));
    EXPECT_EQ(sent[2].requestValue, (Values{DailyClear, 1, 0}));

    // Sent() leaves the record in place, so the three packets above would make the check below
    // fail.
    net.sent.clear();
    data().DailyQuestClear(DailyQuestType::CampaignPlay);
    EXPECT_TRUE(Sent().empty()) << "a quest at its target takes no step, nor does the daily clear";
    EXPECT_EQ(Daily(DailyQuestType::DailyClear).currentClearValue, 1);
}

TEST_F(QuestProgressTest, FiveQuestsClearTheDailyClearWhichThenStaysAtFive) {
    for (DailyQuestType type : {DailyQuestType::DayLogin, DailyQuestType::CampaignPlay, DailyQuestType::SeasonPlay,
                                DailyQuestType::EndlessPlay, DailyQuestType::ShopUse})
        data().DailyQuestClear(type);
    EXPECT_EQ(Daily(DailyQuestType::DailyClear).currentClearValue, 5);
    EXPECT_EQ(Daily(DailyQuestType::DailyClear).isClear, 1);
    // A sixth quest still takes its own step, but the daily clear is at its target of 5 and stays
    // there.
    data().DailyQuestClear(DailyQuestType::WeeklyPlay);
    EXPECT_EQ(Daily(DailyQuestType::WeeklyPlay).currentClearValue, 1);
    EXPECT_EQ(Daily(DailyQuestType::DailyClear).currentClearValue, 5);
}

TEST_F(QuestProgressTest, StepsOfSeveralCountOnceTowardsTheDailyClear) {
    struct Case {
        DailyQuestType type;
        int addValue;
        int steps;
        int progress;
        int isClear;
        int dailyClear;
    };
    // The daily clear gains one for each call that moves a quest, not for each unit or each
    // finished quest. Ads has target 3: two calls give 2 although it isn't clear, and a fourth
    // call changes nothing. EquipmentMerge reaches 3 in one call and counts once. Stepping
    // DailyClear itself by 2 gives 2, with no extra step for its own progress.
    const std::vector<Case> cases{
        {DailyQuestType::Ads, 1, 2, 2, 0, 2},        {DailyQuestType::Ads, 1, 3, 3, 1, 3},
        {DailyQuestType::Ads, 1, 4, 3, 1, 3},        {DailyQuestType::EquipmentMerge, 3, 1, 3, 1, 1},
        {DailyQuestType::DailyClear, 2, 1, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Progress would otherwise carry over from case to case, as the singleton outlives the
        // loop.
        data().Clear();
        for (int i = 0; i < c.steps; ++i)
            data().DailyQuestClear(c.type, c.addValue);
        EXPECT_EQ(Daily(c.type).currentClearValue, c.progress);
        EXPECT_EQ(Daily(c.type).isClear, c.isClear);
        EXPECT_EQ(Daily(DailyQuestType::DailyClear).currentClearValue, c.dailyClear);
    }
}

TEST_F(QuestProgressTest, AchievementsCountWithoutLimitAndClearOnlyWhenChecked) {
    data().AchievemnetClear(AchieveMentType::UserLevel, 1);
    // This call replaces the progress instead of adding to it: the second request carries 2, where
    // adding would give 3.
    data().AchievemnetClearSetValue(AchieveMentType::UserLevel, 2);
    EXPECT_EQ(Achievement(AchieveMentType::UserLevel).isClear, 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].netWorkURLType, NetWorkURLType::POST_Achievement);
    EXPECT_EQ(sent[0].requestValue, (Values{2, 1, 0}));
    EXPECT_EQ(sent[1].requestValue, (Values{2, 2, 0}));

    struct Case {
        int progress;
        int level;
        int isClearBefore;
        int isClearAfter;
    };
    // The target grows with the quest level: 2 at level 0 and 4 at level 1, so a progress of 3 is
    // short at level 1. A clear state of 2 is left alone even when the progress is far beyond the
    // target.
    const std::vector<Case> cases{{1, 0, 0, 0}, {2, 0, 0, 1}, {3, 1, 0, 0}, {4, 1, 0, 1}, {9, 0, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        QuestData& quest = Achievement(AchieveMentType::UserLevel);
        quest.currentClearValue = c.progress;
        quest.questLevel = c.level;
        quest.isClear = c.isClearBefore;
        data().AchievementCheck(AchieveMentType::UserLevel);
        EXPECT_EQ(quest.isClear, c.isClearAfter);
    }
    net.sent.clear();
    EXPECT_TRUE(Sent().empty()) << "the check sends nothing";
}

TEST_F(QuestProgressTest, PassScoreGoesToEveryListedTrackInOneRequest) {
    data().seasonData[0].seasonNumber = 4;
    data().AddPassScore(10, {PassType::Battle0, PassType::Battle1, PassType::Battle2});
    for (PassType type : {PassType::Battle0, PassType::Battle1, PassType::Battle2})
        EXPECT_EQ(data().passList.at(type).currentPassScore, 10);
    EXPECT_EQ(data().passList.at(PassType::Level0).currentPassScore, 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].netWorkURLType, NetWorkURLType::POST_UseBattlePassInfo);
    // Season number 4 leads, and the tracks that gained nothing are sent as 0 beside the changed
    // ones, so the packet holds totals and not just the change.
    EXPECT_EQ(sent[0].requestValue, (Values{4, 10, 10, 0, 0, 10, 0}));
}

TEST_F(QuestProgressTest, PassPurchasesPushTheWholeFlagSet) {
    UserInfo& info = data().userInfo;
    // Two seasons with different numbers show which one a request uses: the weekly pass sends 8
    // from the second entry, the other four purchases send 3 from the first.
    data().seasonData = {SeasonData{3, 1}, SeasonData{8, 2}};
    data().dungeonDatas[0] = DungeonData{3, 900, 4, 2};
    data().dungeonDatas[1] = DungeonData{8, 500, 1, 0};
    info.SetBuyBattlePass(1);
    info.SetBuyLevelPass(2);
    info.SetBuyStagePass(7);
    info.SetBuySeasonPass();
    info.SetBuyWeeklyPass();
    // Pass indexes count from 0 and there are ten level passes, so 9 is the last valid one.
    info.SetBuyLevelPass(10); // no such pass: nothing bought, nothing sent
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].netWorkURLType, NetWorkURLType::POST_UseBattlePass);
    EXPECT_EQ(sent[0].requestValue, (Values{3, false, true}));
    EXPECT_EQ(sent[1].netWorkURLType, NetWorkURLType::Post_GrowPass);
    // Index 2 sets the third flag after the season number. The flags not bought are sent as well.
    EXPECT_EQ(sent[1].requestValue, (Values{3, false, false, true, false, false, false, false, false, false, false}));
    EXPECT_EQ(sent[2].netWorkURLType, NetWorkURLType::Post_SetChapterPass);
    EXPECT_EQ(sent[2].requestValue, (Values{3, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(sent[3].netWorkURLType, NetWorkURLType::POST_UseSeasonDungeonInfo);
    // The dungeon's own numbers go along unchanged, with the purchase flag added at the end.
    EXPECT_EQ(sent[3].requestValue, (Values{3, 900, 4, 2, true}));
    EXPECT_EQ(sent[4].netWorkURLType, NetWorkURLType::POST_UseWeeklyDungeonInfo);
    EXPECT_EQ(sent[4].requestValue, (Values{8, 500, 1, 0, true}));
}

} // namespace

} // namespace common_QuestProgressTest
