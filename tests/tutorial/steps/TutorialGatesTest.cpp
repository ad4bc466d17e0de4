// The gates of the guided tutorials 6 to 21 in the lobby's own tutorial frame: each at its account
// level and one below, and the conditions they share.
#include "../LobbyTutorialTest.h"

#include "TutorialCases.h"

#include "common/QuestData.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "ui/ScreenElements.h"
#include "ui/SideStagePopup.h"

#include <functional>
#include <ostream>

namespace tutorial::test::tutorial_steps_TutorialGatesTest {
namespace {

// Runs the gates in the lobby's real tutorial frame instead of the fake one used by the step
// tests. Load prepares one case and opens the lobby, then Starts serves the scheduler for up to 30
// turns and tells whether that case's tutorial began. The parameterised tests run every row of
// TutorialCases against the shared conditions; the edge tests after them change one condition at a
// time within an open lobby, so a later start can be put down to that change.
class TutorialGatesTest : public LobbyTutorialTest, public ::testing::WithParamInterface<TutorialCase> {
protected:
    // The lobby loaded at an account level with only the case's tutorial pending.
    void Load(int level) {
        const TutorialCase& c = GetParam();
        Pending({c.tutorial});
        data().userInfo.userLevel = level;
        // The player state has to be there before the lobby loads, while the loaded step below
        // works on things such as the battle pass badge, which exist once it is open.
        c.arrange();
        Open();
        if (c.loaded) c.loaded(tutorial());
    }
    // Whether the tutorial starts within a few turns of the scheduler.
    bool Starts() {
        // The number is compared too, so another tutorial starting does not count as this one.
        return Serve([this] { return tutorial().isTutorialPlaying; }, 30) &&
               tutorial().playingTutorial == GetParam().tutorial;
    }
};

TEST_P(TutorialGatesTest, StartsAtItsLevel) {
    Load(GetParam().LoadLevel());
    EXPECT_TRUE(Starts());
    EXPECT_TRUE(Serve([this] { return DialogueShown(); }, 30));
}

TEST_P(TutorialGatesTest, WaitsOneLevelBelow) {
    // Tutorial 15 has level 0 in its row, and one below that would be -1.
    if (GetParam().level == 0) GTEST_SKIP() << "the gate asks for no level";
    Load(GetParam().level - 1);
    EXPECT_FALSE(Starts());
}

TEST_P(TutorialGatesTest, WaitsWhileAStageResultIsPending) {
    Load(GetParam().LoadLevel());
    // The same lobby is used for both halves: the pending result is the one thing that changes, so
    // it alone explains the wait and the later start.
    GameStatic::gameClear = GameState::Fail;
    EXPECT_FALSE(Starts());
    GameStatic::gameClear = GameState::None;
    EXPECT_TRUE(Starts());
}

TEST_P(TutorialGatesTest, WaitsWhileTheScreenItNamesIsOpen) {
    // The rows of 17 to 21 name no screen.
    if (!GetParam().named) GTEST_SKIP() << "the gate names no screen";
    Load(GetParam().LoadLevel());
    auto* screen = GlobalData::FindObjectScript<SimpleUI>(GetParam().named);
    ASSERT_NE(screen, nullptr);
    // Opened with the clock held, so that the tutorial cannot start before the screen has opened.
    MyTime::SetTimeZero();
    screen->SetOpenPopUp();
    Settle();
    // The clock must run again before Starts, or the tutorial would stay away because of the held
    // time and prove nothing about the open screen.
    MyTime::SetTimeOne();
    ASSERT_TRUE(screen->popupActive());
    EXPECT_FALSE(Starts());
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialGatesTest, ::testing::ValuesIn(TutorialCases));

using TutorialGateEdgesTest = LobbyTutorialTest;

TEST_F(TutorialGateEdgesTest, TheOfflineRewardsStartWithEightWaitingAndNotWithSeven) {
    Pending({17});
    data().userInfo.userLevel = 19;
    Open();
    // Seven comes first because a started tutorial stays playing, and the count of 7 could then no
    // longer be seen to hold it back.
    for (const auto& [waiting, starts] : {std::pair(7, false), std::pair(8, true)}) {
        GlobalData::Instance().offlineRewardCount = waiting;
        EXPECT_EQ(Serve([this] { return tutorial().isTutorialPlaying; }, 30), starts) << waiting << " waiting";
    }
}

TEST_F(TutorialGateEdgesTest, TheAchievementAndTheBattlePassWaitForTheDailyQuestTutorial) {
    // The loop variable hides the fixture's tutorial(), hence the this-> in front of its calls.
    for (int tutorial : {19, 21}) {
        SCOPED_TRACE("tutorial " + std::to_string(tutorial));
        Pending({18, tutorial});
        // Level 18 meets the gates of 18, 19 and 21, whose levels are 8, 9 and 18, so the level is
        // not what holds them back.
        data().userInfo.userLevel = 18;
        Open();
        OnlyQuest(QuestType::AchieveMent, 0);
        // Tutorial 18 is pending as well; with no daily quest to claim it has nothing to start on,
        // and the wait below is that of the later tutorial.
        for (QuestData& quest : data().questList[QuestType::Daily])
            quest.isClear = 0;
        ScreenElements::ShowNotice(*this->tutorial().battlePassPopupMgr, 0, true);
        EXPECT_FALSE(Serve([this] { return this->tutorial().isTutorialPlaying; }, 30)) << "18 is not done";
        data().tutorialIsClear[18] = true;
        EXPECT_TRUE(Serve([this] { return this->tutorial().isTutorialPlaying; }, 30));
        EXPECT_EQ(this->tutorial().playingTutorial, tutorial);
        MyTime::SetTimeReset();
    }
}

TEST_F(TutorialGateEdgesTest, TheHeroLevelUpStartsWithTheCostOfTheFirstHeroAndOnlyForAnOwnedOne) {
    Pending({14});
    data().userInfo.userLevel = 12;
    // A level 3 hero costs 4 scrolls, so the 3 given here are one short.
    OwnHero(0, 3);
    goods().experienceScroll[1] = 3;
    Open();
    EXPECT_FALSE(Serve([this] { return tutorial().isTutorialPlaying; }, 30)) << "3 hero scrolls";
    // Taken away before the scrolls rise to 4, so that ownership is the one condition still unmet
    // in the next wait.
    Named<HeroPopup>("HeroPopup").Scrollslots().front()->GetComponent<HeroSlot>()->unit->isOwn = false;
    goods().experienceScroll[1] = 4;
    EXPECT_FALSE(Serve([this] { return tutorial().isTutorialPlaying; }, 30)) << "the first listed hero is not owned";
    data().heroList[0]->isOwn = true;
    EXPECT_TRUE(Serve([this] { return tutorial().isTutorialPlaying; }, 30)) << "4 hero scrolls";
    EXPECT_EQ(tutorial().slotIndex, 4);
}

TEST_F(TutorialGateEdgesTest, TheUnitLevelUpWaitsAtEverySubStepForAListedSlot) {
    Pending({15});
    data().userInfo.userLevel = 10;
    goods().experienceScroll[0] = 10;
    OwnUnit(0, 1);
    Open();
    ASSERT_TRUE(UntilDialogue());
    ASSERT_TRUE(CloseDialogue());
    ASSERT_EQ(tutorial().tutorialSubIndex, 1);
    // The inventory shown with its list emptied: the step waits, though the inventory is open.
    auto& inventory = Named<InventoryPopup>("InventoryPopup");
    // Emptied and shown with no frame in between, so the tutorial's next turn already meets an
    // open inventory without slots.
    inventory.ClearScollSlot();
    inventory.popuppanel->SetActive(true);
    for (int i = 0; i < 5; ++i)
        world.Step();
    EXPECT_EQ(tutorial().tutorialSubIndex, 1) << "the inventory list is empty";
    // Filling the list is the sole change, so the move from sub-step 1 to 2 comes from the slots
    // being back.
    inventory.SetInventory(InventoryView::All);
    world.Step(3);
    EXPECT_EQ(tutorial().tutorialSubIndex, 2) << "listed again";
}

TEST_F(TutorialGateEdgesTest, AStepWaitingForAMissingSlotEndsWithTheSkipControl) {
    Pending({6});
    data().userInfo.userLevel = 3;
    OwnHero(0);
    Open();
    ASSERT_TRUE(UntilDialogue());
    ASSERT_TRUE(CloseDialogue());
    // The side-story stage list open without a slot: the step that wants its last slot waits.
    tutorial().tutorialSubIndex = 3;
    auto& stages = Named<SideStagePopup>("SideStagePopup");
    stages.SetOpenPopUp();
    // Cleared after opening and before the next frame, so the step finds the screen open but no
    // last slot in it.
    stages.ClearScollSlot();
    for (int i = 0; i < 5; ++i)
        world.Step();
    EXPECT_EQ(tutorial().tutorialSubIndex, 3);
    EXPECT_TRUE(tutorial().isTutorialPlaying);
    // Waiting reports nothing; the single report of 6 comes from the skip control, which also
    // marks the tutorial done.
    EXPECT_TRUE(Reports().empty());
    Tap("TutorialSkipBtn");
    EXPECT_FALSE(tutorial().isTutorialPlaying);
    EXPECT_EQ(Reports(), std::vector<int>{6});
    EXPECT_TRUE(Done(6));
}

} // namespace
} // namespace tutorial::test::tutorial_steps_TutorialGatesTest
