// The side-menu tutorials 17 to 20 and the battle pass tutorial 21 over the real lobby, the test
// pressing only the control under the hand.
#include "StepsTest.h"

#include "common/QuestData.h"
#include "ui/UserManager.h"

namespace tutorial::test::tutorial_steps_SideMenuTutorialsTest {
namespace {

// Walks each tutorial from its dialogue to its end by way of ToTheEntry, except the battle pass,
// which has its own lobby button. The tests arrange something to claim or open, press what the
// hand is on, check the player data the press changed, and give the steps one more pass to notice
// it and finish. Two tests set up an unusual state by hand instead: a menu that is already open
// and a quest row that does not exist.
class SideMenuTutorialsTest : public StepsTest {
protected:
    // The gate levels listed for 17 to 21 in TutorialCases go up to 19, so 20 meets each of them.
    SideMenuTutorialsTest() { Player().userInfo.userLevel = 20; }
    // Returns a reference, so a test can both arrange the quest and read what the claim did to it;
    // a position past the list throws.
    QuestData& QuestAt(QuestType type, int position) {
        return Player().questList[type].at(static_cast<std::size_t>(position));
    }
    // Presses the attached control and passes until the next sub-step.
    void Follow(int next) {
        PressAttached();
        ASSERT_TRUE(PassUntil(next)) << "stuck at sub-step " << frame.subStep;
    }
    // From the start to the menu entry pressed, the menu opened through its button.
    void ToTheEntry(int tutorial, int entry) {
        StartAndCloseDialogue(tutorial);
        EXPECT_EQ(frame.points, std::vector<int>{16});
        EXPECT_EQ(frame.subStep, 1);
        PressTarget(16);
        ASSERT_TRUE(topBar().IsOpenMenu());
        ASSERT_TRUE(PassUntil(2));
        // Menu entries are attached, not pointed at, which is why the next press can use
        // PressAttached while the menu button above needed PressTarget.
        EXPECT_EQ(frame.attached, frame.TargetControl(entry));
        PressAttached();
    }
};

TEST_F(SideMenuTutorialsTest, TheOfflineRewardsEndWhenNoneIsWaiting) {
    GlobalData::Instance().offlineRewardCount = 8;
    OpenSettledLobby();
    ToTheEntry(17, 12);
    // Set again so that the following steps see 8 waiting rewards, whatever the loading and the
    // replies so far have left in the counter.
    GlobalData::Instance().offlineRewardCount = 8;
    ASSERT_TRUE(PassUntil(3));
    EXPECT_EQ(frame.AttachedObject()->name, "GetBtn");
    EXPECT_FALSE(topBar().IsOpenMenu()) << "the side menu is put away";
    PressAttached();
    EXPECT_EQ(GlobalData::Instance().offlineRewardCount, 0);
    Pass();
    EXPECT_EQ(frame.finished, std::vector<int>{17});
}

TEST_F(SideMenuTutorialsTest, TheDailyQuestEndsWhenItsRewardIsClaimed) {
    OpenSettledLobby();
    // With the other daily quests cleared, position 2 is the one row the hand can be expected on.
    for (QuestData& quest : Player().questList[QuestType::Daily])
        quest.isClear = 0;
    QuestAt(QuestType::Daily, 2).isClear = 1;
    ToTheEntry(18, 13);
    ASSERT_TRUE(PassUntil(3));
    EXPECT_EQ(frame.attached, ScreenElements::Button(*TutorialSearch::SlotAt<SimpleUI>(*frame.DailyQuests(), 2), 0));
    PressAttached();
    // Claiming moves isClear from 1, waiting to be claimed, to 2; the pass below lets the step see
    // that.
    EXPECT_EQ(QuestAt(QuestType::Daily, 2).isClear, 2);
    Pass();
    EXPECT_EQ(frame.finished, std::vector<int>{18});
    EXPECT_EQ(frame.slotIndex, -1);
}

TEST_F(SideMenuTutorialsTest, TheAchievementEndsWhenItsLevelRises) {
    // Survives the lobby's loading, because OpenSettledLobby saves the flags and puts them back
    // afterwards.
    Done(18);
    QuestAt(QuestType::AchieveMent, 3).isClear = 1;
    OpenSettledLobby();
    ToTheEntry(19, 13);
    ASSERT_TRUE(PassUntil(3));
    EXPECT_EQ(frame.attached, ScreenElements::Toggle(*frame.Quests(), DailyPopup::AchieveMentTab));
    Follow(4);
    // The level is remembered before the claim: 0 here, so the rise of questLevel to 1 is what
    // ends the tutorial.
    EXPECT_EQ(frame.subSlotIndex, 0) << "the achievement's level";
    PressAttached();
    EXPECT_EQ(QuestAt(QuestType::AchieveMent, 3).questLevel, 1);
    Pass();
    EXPECT_EQ(frame.finished, std::vector<int>{19});
    EXPECT_EQ(frame.slotIndex, -1);
    EXPECT_EQ(frame.subSlotIndex, -1);
}

TEST_F(SideMenuTutorialsTest, TheMailboxEndsWhenItOpens) {
    Player().letterInfoList.emplace_back();
    OpenSettledLobby();
    ToTheEntry(20, 14);
    // One pass is enough, as opening the mailbox is the goal and no letter has to be claimed.
    Pass();
    EXPECT_EQ(frame.finished, std::vector<int>{20});
    EXPECT_FALSE(topBar().IsOpenMenu());
}

TEST_F(SideMenuTutorialsTest, AMenuAlreadyOpenSkipsTheWaitForIt) {
    Player().letterInfoList.emplace_back();
    OpenSettledLobby();
    // Opens the menu without the finger and before the dialogue closes, so sub-step 1, which waits
    // for the menu, has nothing to wait for.
    topBar().AllMenu(0);
    ScreenElements::ShowObject(topBar(), 3, true);
    world.Step();
    ASSERT_TRUE(topBar().IsOpenMenu());
    StartAndCloseDialogue(20);
    EXPECT_TRUE(frame.points.empty()) << "no point at the menu button";
    EXPECT_EQ(frame.subStep, 2);
    EXPECT_EQ(frame.attached, frame.TargetControl(14));
}

TEST_F(SideMenuTutorialsTest, AQuestRowThatIsNotThereKeepsTheStepWaiting) {
    OpenSettledLobby();
    Begin(18);
    frame.subStep = 2;
    // Stands for a remembered row that the daily list does not have.
    frame.slotIndex = 40;
    frame.Quests()->ButtonFuntion("DayQuestBtn", "");
    world.Step(2);
    // Makes sure the list is open, so that the wait below comes from the missing row and not from
    // a closed screen.
    ASSERT_TRUE(frame.DailyQuests()->popupActive());
    Pass();
    Pass();
    EXPECT_EQ(frame.subStep, 2);
    EXPECT_EQ(frame.missing.size(), 1u);
}

TEST_F(SideMenuTutorialsTest, TheBattlePassEndsWhenItsBadgeHidesAfterTheClaimAll) {
    Done(18);
    Player().passList[PassType::Battle0].currentPassScore = 100000;
    OpenSettledLobby();
    // Brings the badge up to date with the score set above; the start of 21 looks for that badge.
    frame.BattlePass()->CheckNotify();
    // Finds just sets the step and sub-step, so the tutorial can still be started from its
    // beginning below.
    ASSERT_TRUE(Finds(21)) << "the battle pass's badge is shown";
    StartAndCloseDialogue(21);
    EXPECT_EQ(frame.points, std::vector<int>{15});
    PressTarget(15);
    ASSERT_TRUE(PassUntil(2));
    EXPECT_EQ(frame.AttachedObject()->name, "GetAllPassRewardBtn");
    PressAttached();
    Pass();
    EXPECT_EQ(frame.finished, std::vector<int>{21});
}

} // namespace
} // namespace tutorial::test::tutorial_steps_SideMenuTutorialsTest
