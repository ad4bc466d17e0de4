// What finishing, the dialogue's close and skipping act on: the tutorial under way and nothing else.
#include "LobbyTutorialTest.h"

#include "common/GameDefine.h"

namespace tutorial::test::tutorial_TutorialMendsTest {
namespace {

class TutorialMendsTest : public LobbyTutorialTest {
protected:
    TutorialMendsTest() {
        data().userInfo.userLevel = 25;
        GameStatic::loseGameCount = 1;
    }
    ~TutorialMendsTest() override { GameStatic::loseGameCount = 0; }
    static std::vector<bool> Flags() {
        const auto& flags = data().tutorialIsClear;
        return std::vector<bool>(flags.begin(), flags.begin() + TutorialUI::TutorialCount);
    }
};

TEST_F(TutorialMendsTest, TheLastPendingTutorialsFinishHidesTheFrameAndNothingReadsPastTheList) {
    Pending({22});
    Open();
    ASSERT_TRUE(UntilDialogue());
    ASSERT_TRUE(CloseDialogue());
    EXPECT_TRUE(tutorial().notCompleteTutorials.empty());
    world.Step(10);
    EXPECT_FALSE(tutorial().gameObject()->activeSelf());
    EXPECT_EQ(Reports(), (std::vector<int>{22}));
}

// With tutorials 3, 10 and 22 pending, the cursor wanders over their first steps while the closing
// dialogue of tutorial 2 (finished as it opens) waits for its last press: that press acts on none.
TEST_F(TutorialMendsTest, TheClosingDialogueOfPartySettingActsOnNoOtherTutorialWhenItCloses) {
    for (const int frames : {0, 1, 2, 3, 5, 30}) {
        Pending({2, 3, 10, 22});
        ASSERT_NO_FATAL_FAILURE(PlayPartyTutorialToItsClose());
        ASSERT_TRUE(ShowAllLines());
        world.Step(frames);
        ASSERT_TRUE(CloseDialogue()) << frames;
        world.Step(2);
        EXPECT_EQ(Reports(), (std::vector<int>{2})) << frames;
        EXPECT_TRUE(Done(2));
        for (const int waiting : {3, 10, 22})
            EXPECT_FALSE(Done(waiting)) << frames << " " << waiting;
        EXPECT_FALSE(HandShown()) << frames;
        EXPECT_EQ(PausesHeld(), 0) << frames;
        data().heroList[0]->slotIndexs = CommonStatusInfo::NoSlots;
    }
}

TEST_F(TutorialMendsTest, SkipWithNoTutorialUnderWayDoesNothing) {
    Pending({22});
    MyTime::SetTimeZero();
    Open();
    tutorial().Skip();
    net.ReplyAll();
    EXPECT_TRUE(net.sent.empty());
    EXPECT_FALSE(Done(22));
    EXPECT_EQ(tutorial().notCompleteTutorials, (std::vector<int>{22}));
    MyTime::SetTimeOne();
}

TEST_F(TutorialMendsTest, SkipAfterCampaignStartsDialogueOnlyEndsItAndUnlocks) {
    Pending({3, 22});
    Open();
    tutorial().currentNotCompleteTutorialIndex = 0;
    ASSERT_TRUE(UntilDialogue());
    ASSERT_EQ(tutorial().playingTutorial, 3);
    ASSERT_TRUE(CloseDialogue());
    ASSERT_EQ(Reports(), (std::vector<int>{3}));
    // The cursor now points past tutorial 3, which has left the list.
    tutorial().Skip();
    EXPECT_EQ(Reports(), (std::vector<int>{3}));
    EXPECT_FALSE(Done(22));
    EXPECT_FALSE(tutorial().isTutorialPlaying);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(engine::GameObject::Find("StoreTogle")->GetComponent<engine::Toggle>()->interactable());
    EXPECT_TRUE(engine::GameObject::Find("StageBtn")->GetComponent<engine::Button>()->interactable());
}

// The skip ends the tutorial; the dialogue it interrupted goes on to its own last "next", which
// runs no step and gives the clock back.
TEST_F(TutorialMendsTest, SkipDuringADialogueLeavesItToCloseWithItsOwnPressAndThePauseItTook) {
    Pending({6, 22});
    Open();
    tutorial().currentNotCompleteTutorialIndex = 1;
    ASSERT_TRUE(UntilDialogue());
    ASSERT_EQ(tutorial().playingTutorial, 22);
    tutorial().Skip();
    EXPECT_EQ(Reports(), (std::vector<int>{22}));
    std::vector<bool> expected(TutorialUI::TutorialCount, true);
    expected[6] = false;
    EXPECT_EQ(Flags(), expected) << "exactly tutorial 22 cleared";
    EXPECT_EQ(tutorial().notCompleteTutorials, (std::vector<int>{6}));
    EXPECT_TRUE(DialogueShown());
    EXPECT_EQ(PausesHeld(), 1);
    ASSERT_TRUE(ShowAllLines());
    world.Step(4);
    ASSERT_TRUE(CloseDialogue());
    EXPECT_EQ(PausesHeld(), 0);
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
    EXPECT_EQ(Reports(), (std::vector<int>{22}));
}

// Finishing tutorial 22, the second of the list, clears and reports it alone.
TEST_F(TutorialMendsTest, FinishingATutorialThatIsNotFirstInTheListClearsAndReportsItAlone) {
    Pending({6, 22});
    Open();
    tutorial().currentNotCompleteTutorialIndex = 1;
    ASSERT_TRUE(UntilDialogue());
    ASSERT_TRUE(CloseDialogue());
    EXPECT_EQ(Reports(), (std::vector<int>{22}));
    std::vector<bool> expected(TutorialUI::TutorialCount, true);
    expected[6] = false;
    EXPECT_EQ(Flags(), expected);
    EXPECT_EQ(tutorial().notCompleteTutorials, (std::vector<int>{6}));
}

} // namespace
} // namespace tutorial::test::tutorial_TutorialMendsTest
