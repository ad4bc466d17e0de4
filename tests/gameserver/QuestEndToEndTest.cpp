// The quest window against the local game server: a daily quest and an achievement claimed by
// clicks; the next login reads both as claimed, and after the server's day changes the daily
// records start anew.
#include "LobbyRun.h"

#include "popups/quest/AchieveMentPopup.h"
#include "popups/quest/DailyPopup.h"
#include "popups/quest/DayQuestPopup.h"
#include "popups/quest/QuestSlot.h"

namespace gameserver::test::gameserver_QuestEndToEndTest {
namespace {

using QuestEndToEndTest = LobbyRun;

QuestData& Daily(DailyQuestType kind) {
    return UserData::Instance().questList[QuestType::Daily].at(static_cast<std::size_t>(kind));
}
QuestData& Achievement(AchieveMentType kind) {
    return UserData::Instance().questList[QuestType::AchieveMent].at(static_cast<std::size_t>(kind));
}
const engine::GameObject& RowButton(const char* list, int row) {
    const auto* screen = GlobalData::FindObjectScript<QuestListPopup>(list);
    return *screen->scrollslots.at(static_cast<std::size_t>(row))->GetComponent<QuestSlot>()->btns.at(0)->gameObject();
}

TEST_F(QuestEndToEndTest, ClaimedQuestsStayClaimedUntilTheServersDayChanges) {
    ASSERT_TRUE(NewPlayerInLobby()) << "the active scene is " << network::test::GameWorld::ActiveScene();
    // The lobby counted the day's login; five campaign clears reach the achievement's first level.
    ASSERT_EQ(Daily(DailyQuestType::DayLogin).isClear, 1);
    data().AchievemnetClear(AchieveMentType::CampaignStageClear, 5);
    ASSERT_TRUE(Idle());
    const int gems = goods().vel;

    OpenSideMenu();
    Click("DayQuestBtn");
    auto& window = *GlobalData::FindObjectScript<DailyPopup>("DailyPopup");
    ASSERT_TRUE(window.popupActive());
    Click(RowButton("DayQuestPopup", static_cast<int>(DailyQuestType::DayLogin)));
    EXPECT_EQ(Daily(DailyQuestType::DayLogin).isClear, 2);
    Click("AchieveMent");
    Click(RowButton("AchieveMentPopup", static_cast<int>(AchieveMentType::CampaignStageClear)));
    EXPECT_EQ(Achievement(AchieveMentType::CampaignStageClear).questLevel, 1);
    EXPECT_GT(goods().vel, gems);
    Click("DoneBtn");
    EXPECT_FALSE(window.popupActive());
    ExpectNoFailure();
    const int claimedGems = goods().vel;

    // A fresh login reads both records as claimed.
    ASSERT_TRUE(Run("MainScene"));
    EXPECT_EQ(Daily(DailyQuestType::DayLogin).isClear, 2);
    EXPECT_EQ(Daily(DailyQuestType::DayLogin).currentClearValue, 1);
    EXPECT_EQ(Achievement(AchieveMentType::CampaignStageClear).questLevel, 1);
    EXPECT_EQ(Achievement(AchieveMentType::CampaignStageClear).currentClearValue, 5);
    EXPECT_EQ(goods().vel, claimedGems);

    // The next day of the server the daily records are in progress again (the lobby counts the new
    // day's login at once); the achievement keeps its level.
    clock->Advance(engine::TimeSpan(24, 0, 0));
    ASSERT_TRUE(Run("MainScene"));
    EXPECT_EQ(Daily(DailyQuestType::DayLogin).isClear, 1);
    EXPECT_EQ(Daily(DailyQuestType::DailyClear).isClear, 0);
    EXPECT_EQ(Daily(DailyQuestType::DailyClear).currentClearValue, 1);
    EXPECT_EQ(Achievement(AchieveMentType::CampaignStageClear).questLevel, 1);
    ExpectNoFailure();
}

} // namespace
} // namespace gameserver::test::gameserver_QuestEndToEndTest
