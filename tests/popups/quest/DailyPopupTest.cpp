// The quest window: its tabs and claim-all button, the badges it keeps with the lobby's flags, the
// battle pass check when it closes, and the lists' answers to the tutorials.
#include "QuestTest.h"

#include "common/PassType.h"

namespace popups_quest_DailyPopupTest {

namespace {

using quest::test::QuestTest;
using T = NetWorkURLType;

class DailyPopupTest : public QuestTest {
protected:
    DailyPopupTest() { OpenSettledLobby(); }

    // Every daily quest and achievement in progress with nothing counted.
    static void NothingToClaim() {
        for (auto& [type, quests] : data().questList)
            for (QuestData& quest : quests) {
                quest.currentClearValue = 0;
                quest.isClear = 0;
                quest.questLevel = 0;
            }
    }
    static engine::Button& AllRewardButton() { return *window().btns.at(DailyPopup::AllRewardButton); }
};

// Claim-all on the daily tab claims each claimable row, pushes one quest request for each and leaves
// the button unusable with its second picture.
TEST_F(DailyPopupTest, ClaimAllOnTheDailyTabClaimsEveryClaimableRow) {
    NothingToClaim();
    for (DailyQuestType kind : {DailyQuestType::DayLogin, DailyQuestType::Ads}) {
        Daily(kind).currentClearValue = GameDefine::DailyQuestClearCondition[static_cast<std::size_t>(kind)];
        Daily(kind).isClear = 1;
    }
    OpenWindow();
    EXPECT_TRUE(AllRewardButton().interactable());
    EXPECT_EQ(AllRewardButton().GetComponent<engine::Image>()->sprite, window().pics[DailyPopup::AllRewardUsable]);
    Queued();
    const int gems = goods().vel;
    const int gold = goods().gold;
    Press(window(), "AllRewardBtn");

    EXPECT_EQ(Daily(DailyQuestType::DayLogin).isClear, 2);
    EXPECT_EQ(Daily(DailyQuestType::Ads).isClear, 2);
    const RewardInfo& login = *DailyRow(DailyQuestType::DayLogin).rewardInfo;
    const RewardInfo& ads = *DailyRow(DailyQuestType::Ads).rewardInfo;
    EXPECT_EQ(goods().vel - gems, (login.rewardKind == 1 ? login.rewardCount : 0) + (ads.rewardKind == 1 ? ads.rewardCount : 0));
    EXPECT_EQ(goods().gold - gold, (login.rewardKind == 0 ? login.rewardCount : 0) + (ads.rewardKind == 0 ? ads.rewardCount : 0));
    const auto quests = Of(Queued(), T::POST_DailyQuest);
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(Body(quests[0]), R"({"questIndex":1,"nowProgress":1,"progressState":2})");
    EXPECT_EQ(Body(quests[1]), R"({"questIndex":9,"nowProgress":3,"progressState":2})");
    EXPECT_FALSE(AllRewardButton().interactable());
    EXPECT_EQ(AllRewardButton().GetComponent<engine::Image>()->sprite, window().pics[DailyPopup::AllRewardUnusable]);
}

// The tabs show one list at a time, and the claim-all button follows the tab on show.
TEST_F(DailyPopupTest, TheTabsShowOneListAndTheClaimAllButtonFollowsIt) {
    NothingToClaim();
    Achievement(AchieveMentType::Ads).currentClearValue = 5;
    OpenWindow();
    EXPECT_TRUE(dayQuests().popupActive());
    EXPECT_FALSE(achievements().popupActive());
    EXPECT_EQ(window().questType, QuestType::Daily);
    EXPECT_FALSE(AllRewardButton().interactable());

    window().toggles[DailyPopup::AchieveMentTab]->SetIsOn(true);
    EXPECT_FALSE(dayQuests().popupActive());
    EXPECT_TRUE(achievements().popupActive());
    EXPECT_EQ(window().questType, QuestType::AchieveMent);
    EXPECT_TRUE(AllRewardButton().interactable()) << "the opened list drew the reached achievement";
    Queued();
    Press(window(), "AllRewardBtn");
    EXPECT_EQ(Achievement(AchieveMentType::Ads).questLevel, 1);
    EXPECT_EQ(Of(Queued(), T::POST_Achievement).size(), 1u);
    EXPECT_FALSE(AllRewardButton().interactable());

    // The lobby's button opens on the daily tab again.
    window().SetClosePopUp(0);
    OpenWindow();
    EXPECT_TRUE(window().toggles[DailyPopup::DayQuestTab]->isOn());
    EXPECT_TRUE(dayQuests().popupActive());
    EXPECT_FALSE(achievements().popupActive());
}

// A claimable row lights both lists' badges' owner: the window's two badges and the lobby's flags 7
// and 8 follow by the next frame, and go off with the last claim.
TEST_F(DailyPopupTest, TheWindowsBadgesAndTheLobbysFlagsFollowTheListsBadges) {
    NothingToClaim();
    dayQuests().SetQuest();
    achievements().SetAchieveMent();
    world.Step();
    EXPECT_FALSE(Badge(window(), 0));
    EXPECT_FALSE(Flag(Notifys::Quest1));
    EXPECT_FALSE(Flag(Notifys::Quest2));

    Achievement(AchieveMentType::CampaignStageClear).currentClearValue = 5;
    achievements().SetAchieveMent();
    EXPECT_TRUE(Badge(achievements(), 0));
    EXPECT_FALSE(Badge(dayQuests(), 0));
    world.Step();
    EXPECT_TRUE(Badge(window(), 0));
    EXPECT_TRUE(Badge(window(), 1));
    EXPECT_TRUE(Flag(Notifys::Quest1));
    EXPECT_TRUE(Flag(Notifys::Quest2));

    OpenWindow();
    window().toggles[DailyPopup::AchieveMentTab]->SetIsOn(true);
    world.Step();
    Press(Row(achievements(), 0), "RewardBtn");
    world.Step();
    EXPECT_FALSE(Badge(achievements(), 0));
    EXPECT_FALSE(Badge(window(), 0));
    EXPECT_FALSE(Badge(window(), 1));
    EXPECT_FALSE(Flag(Notifys::Quest1));
    EXPECT_FALSE(Flag(Notifys::Quest2));
}

// Closing the window has the battle pass check its badge, whichever way it closes: a daily claim
// adds pass points, which can reach a tier to claim.
TEST_F(DailyPopupTest, ClosingTheWindowHasTheBattlePassCheckItsBadge) {
    const bool& passFlag = GameStatic::notifys[static_cast<std::size_t>(Notifys::BattlePass)];
    ASSERT_EQ(window().battlePassPopupMgr.get(), &Named<BattlePassPopupMgr>("BattlePassPopupMgr"));
    NothingToClaim();
    QuestData& login = Daily(DailyQuestType::DayLogin);
    login.currentClearValue = 1;
    login.isClear = 1;
    OpenWindow();
    Press(Row(dayQuests(), static_cast<int>(DailyQuestType::DayLogin)), "RewardBtn");
    ASSERT_GT(data().passList[PassType::Battle0].currentPassScore, 0);
    ASSERT_FALSE(passFlag);
    Press(window(), "DoneBtn");
    EXPECT_FALSE(window().popupActive());
    EXPECT_TRUE(passFlag) << "the pass found its first tier reached";

    // A daily quest's go-to closes the window too.
    GameStatic::notifys[static_cast<std::size_t>(Notifys::BattlePass)] = false;
    OpenWindow();
    Press(Row(dayQuests(), static_cast<int>(DailyQuestType::CampaignPlay)), "RewardBtn");
    EXPECT_FALSE(window().popupActive());
    EXPECT_TRUE(passFlag);
}

// The lobby tutorials ask each list for its first claimable row.
TEST_F(DailyPopupTest, EachListNamesItsFirstClaimableRow) {
    const struct Case {
        QuestType type;
        std::vector<int> claimable;
        bool found;
        int index;
    } cases[] = {
        {QuestType::Daily, {3, 7}, true, 3},
        {QuestType::Daily, {}, false, -1},
        {QuestType::AchieveMent, {3, 7}, true, 3},
        {QuestType::AchieveMent, {13}, true, 13},
        {QuestType::AchieveMent, {}, false, -1},
    };
    for (const Case& c : cases) {
        NothingToClaim();
        for (int row : c.claimable)
            data().questList[c.type].at(static_cast<std::size_t>(row)).isClear = 1;
        const QuestListPopup& list =
            c.type == QuestType::Daily ? static_cast<QuestListPopup&>(dayQuests()) : achievements();
        int index = 99;
        EXPECT_EQ(list.CheckGetAbleQuest(index), c.found);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(list.CheckGetAbleQuest(), c.found);
    }
}

// The time left until the daily quests start anew counts the whole minutes to local midnight.
TEST_F(DailyPopupTest, TheTimeLeftCountsTheMinutesToLocalMidnight) {
    const struct Case {
        int hour, minute, second;
        const char* left;
    } cases[] = {
        {23, 59, 30, "00:01"}, {0, 0, 10, "24:00"}, {12, 34, 56, "11:26"}, {23, 0, 0, "01:00"},
    };
    for (const Case& c : cases) {
        clock->Set(Local(2026, 3, 16, c.hour, c.minute, c.second));
        world.Step();
        EXPECT_EQ(TextOf(dayQuests(), DayQuestPopup::RemainingTimeText)->text,
                  Word("RemainingTime") + " : " + c.left);
    }
}

// The time left is written anew when the language changes, even within the same minute.
TEST_F(DailyPopupTest, TheTimeLeftFollowsTheLanguageWithinAMinute) {
    clock->Set(Local(2026, 3, 16, 12, 34, 56));
    for (GlobalData::LanguegeType language :
         {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::en, GlobalData::LanguegeType::jp}) {
        GlobalData::Instance().ChangeLangue(language);
        world.Step();
        EXPECT_EQ(TextOf(dayQuests(), DayQuestPopup::RemainingTimeText)->text, Word("RemainingTime") + " : 11:26")
            << static_cast<int>(language);
    }
}

} // namespace

} // namespace popups_quest_DailyPopupTest
