// The rows of the quest window: what a daily quest and an achievement show, how a reached target
// becomes claimable, and what a claim grants and pushes.
#include "QuestTest.h"

#include "common/PassType.h"

#include <map>

namespace popups_quest_QuestSlotTest {

namespace {

using quest::test::QuestTest;
using T = NetWorkURLType;

class QuestSlotTest : public QuestTest {
protected:
    QuestSlotTest() {
        OpenSettledLobby();
        OpenWindow();
        Queued();
    }
};

// A daily quest below its target shows its count in two digits and "Proceeding"; its button takes
// the player to where the quest is done and closes the window. At the target the row is claimable
// on its next draw, which pushes the cleared state once.
TEST_F(QuestSlotTest, ADailyQuestShowsItsCountGoesWhereItIsDoneAndTurnsClaimableAtItsTarget) {
    Daily(DailyQuestType::DailyClear) = QuestData(QuestType::Daily, 0);
    Daily(DailyQuestType::DailyClear).currentClearValue = 4;
    dayQuests().SetQuest();
    QuestSlot& row = Row(dayQuests(), 0);
    EXPECT_EQ(RowText(row, QuestSlot::ProgressText), "04/05");
    EXPECT_EQ(RowText(row, QuestSlot::ButtonText), Word("Proceeding"));
    EXPECT_EQ(RowText(row, QuestSlot::NameText), GlobalData::Instance().GetWord(GlobalData::WORDNAME::QuestName, "Quest_0"));
    EXPECT_FLOAT_EQ(row.images[QuestSlot::ProgressBar]->fillAmount(), 0.8f);
    EXPECT_EQ(RowButton(row).GetComponent<engine::Image>()->sprite, row.pics[0]);
    EXPECT_TRUE(RowButton(row).interactable());
    EXPECT_TRUE(Queued().empty());

    // Kind 0 has no place of its own: the go-to only closes the window.
    Press(row, "RewardBtn");
    EXPECT_FALSE(window().popupActive());
    EXPECT_TRUE(main().toggles[MainPopup::MainTab]->isOn());
    // Kind 7 (levelling units up) leads to the hero tab.
    OpenWindow();
    Daily(DailyQuestType::UnitLevelUp) = QuestData(QuestType::Daily, 7);
    dayQuests().SetQuest();
    Press(Row(dayQuests(), 7), "RewardBtn");
    EXPECT_FALSE(window().popupActive());
    EXPECT_TRUE(main().toggles[MainPopup::HeroTab]->isOn());
    Queued();

    Daily(DailyQuestType::DailyClear).currentClearValue = 5;
    dayQuests().SetQuest();
    dayQuests().SetQuest();
    EXPECT_EQ(Daily(DailyQuestType::DailyClear).isClear, 1);
    EXPECT_EQ(RowText(row, QuestSlot::ButtonText), Word("Claim"));
    EXPECT_EQ(RowButton(row).GetComponent<engine::Image>()->sprite, row.pics[1]);
    const auto pushed = Of(Queued(), T::POST_DailyQuest);
    ASSERT_EQ(pushed.size(), 1u) << "pushed once, however often the list is drawn";
    EXPECT_EQ(Body(pushed[0]), R"({"questIndex":0,"nowProgress":5,"progressState":1})");
}

// A daily claim pushes the claimed state, grants the table's reward and adds the row's pass points
// to the three battle-pass tracks with one push; the row is then claimed for good.
TEST_F(QuestSlotTest, ADailyClaimGrantsTheTableRewardAndThePassPoints) {
    QuestData& login = Daily(DailyQuestType::DayLogin);
    login.currentClearValue = 1;
    login.isClear = 1;
    const DailyQeustInfo& table = DailyRow(DailyQuestType::DayLogin);
    ASSERT_EQ(table.rewardInfo->rewardType, RewardType::Money);
    ASSERT_EQ(table.rewardInfo->rewardKind, 1) << "the shipped table grants gems for this quest";
    const int gems = goods().vel;
    std::map<PassType, int> scores;
    for (PassType track : {PassType::Battle0, PassType::Battle1, PassType::Battle2})
        scores[track] = data().passList[track].currentPassScore;
    dayQuests().SetQuest();
    Press(Row(dayQuests(), 1), "RewardBtn");

    EXPECT_EQ(login.isClear, 2);
    EXPECT_EQ(goods().vel, gems + table.rewardInfo->rewardCount);
    for (PassType track : {PassType::Battle0, PassType::Battle1, PassType::Battle2})
        EXPECT_EQ(data().passList[track].currentPassScore, scores[track] + table.passAddScore);
    const auto sent = Queued();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].netWorkURLType, T::POST_DailyQuest);
    EXPECT_EQ(Body(sent[0]), R"({"questIndex":1,"nowProgress":1,"progressState":2})");
    EXPECT_EQ(Of(sent, T::POST_UseBattlePassInfo).size(), 1u);
    EXPECT_EQ(Of(sent, T::POST_UseMoneys).size(), 1u);
    const QuestSlot& row = Row(dayQuests(), 1);
    EXPECT_EQ(RowText(row, QuestSlot::ButtonText), Word("Acquired"));
    EXPECT_FALSE(RowButton(row).interactable());
}

// An achievement claim climbs one level and pushes it, then grants the gems and the gold. The count
// is kept: a count ahead of the next target is claimable again at once, and the last level ends
// the achievement for good.
TEST_F(QuestSlotTest, AnAchievementClaimClimbsOneLevelKeepsTheCountAndEndsAtTheLast) {
    const struct Case {
        const char* what;
        AchieveMentType kind;
        int level, progress;
        int levelAfter, stateAfter;
        const char* progressAfter;
        bool usableAfter;
    } cases[] = {
        {"ahead of the next target", AchieveMentType::CampaignStageClear, 0, 25, 1, 1, "25/10", true},
        {"the last level", AchieveMentType::HeroLevel, 19, 500, 20, 2, "500/210", false},
    };
    window().toggles[DailyPopup::AchieveMentTab]->SetIsOn(true);
    world.Step();
    for (const Case& c : cases) {
        QuestData& quest = Achievement(c.kind);
        quest.questLevel = c.level;
        quest.currentClearValue = c.progress;
        quest.isClear = 0;
        achievements().SetAchieveMent();
        ASSERT_EQ(quest.isClear, 1) << c.what << ": the draw finds the target reached";
        Queued();
        const int gems = goods().vel;
        const int gold = goods().gold;
        QuestSlot& row = Row(achievements(), static_cast<int>(c.kind));
        Press(row, "RewardBtn");

        EXPECT_EQ(quest.questLevel, c.levelAfter) << c.what;
        EXPECT_EQ(quest.isClear, c.stateAfter) << c.what;
        EXPECT_EQ(RowText(row, QuestSlot::ProgressText), c.progressAfter) << c.what;
        EXPECT_EQ(RowButton(row).interactable(), c.usableAfter) << c.what;
        EXPECT_EQ(goods().vel, gems + AchievementRow(c.kind).rewardVel) << c.what;
        EXPECT_EQ(goods().gold, gold + AchievementRow(c.kind).rewardGold) << c.what;
        const auto sent = Queued();
        ASSERT_EQ(Endpoints(sent), (std::vector<T>{T::POST_Achievement, T::POST_UseMoneys})) << c.what;
        EXPECT_EQ(Body(sent[0]), "{\"achieveIndex\":" + std::to_string(static_cast<int>(c.kind)) +
                                     ",\"accumProgress\":" + std::to_string(c.progress) +
                                     ",\"challengeStage\":" + std::to_string(c.levelAfter) + "}")
            << c.what;
    }
    // A record read at the last level (a login sets only the level) has every level claimed.
    QuestData& done = Achievement(AchieveMentType::Login);
    done.questLevel = QuestSlot::AchievementLevels;
    done.currentClearValue = 1000;
    done.isClear = 0;
    achievements().SetAchieveMent();
    EXPECT_EQ(done.isClear, 2);
    EXPECT_FALSE(RowButton(Row(achievements(), static_cast<int>(AchieveMentType::Login))).interactable());
}

// A row that is not claimable claims nothing, so claim-all is safe on any mix of rows.
TEST_F(QuestSlotTest, ARowThatIsNotClaimableClaimsNothing) {
    for (int state : {0, 2}) {
        QuestData& quest = Achievement(AchieveMentType::Ads);
        quest.questLevel = 3;
        quest.currentClearValue = 0;
        quest.isClear = state;
        const int gems = goods().vel;
        Row(achievements(), static_cast<int>(AchieveMentType::Ads)).GetReward();
        EXPECT_EQ(quest.questLevel, 3) << state;
        EXPECT_EQ(goods().vel, gems) << state;
        EXPECT_TRUE(Queued().empty()) << state;
    }
}

} // namespace

} // namespace popups_quest_QuestSlotTest
