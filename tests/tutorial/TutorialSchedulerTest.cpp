// The tutorials' scheduler in the lobby: the pending list, one gate a frame in turn, the idle
// queue and the running clock it waits for, the dialogue's pause, and the start's analytics.
#include "LobbyTutorialTest.h"

#include "common/UserData.h"

namespace tutorial::test::tutorial_TutorialSchedulerTest {
namespace {

// A player for whom tutorial 22 (after the first campaign defeat) is due.
class TutorialSchedulerTest : public LobbyTutorialTest {
protected:
    // Both values belong to the gate of tutorial 22 and are set before a test opens the lobby, so
    // the tests need only put 22 on the pending list.
    TutorialSchedulerTest() {
        data().userInfo.userLevel = 11;
        GameStatic::loseGameCount = 1;
    }
    // The count is static; left at 1 it would carry over into tests that run later in the same
    // process.
    ~TutorialSchedulerTest() override { GameStatic::loseGameCount = 0; }
};

// Checks the number-to-step table in both directions. Numbers outside the range, here -1 and 23,
// give -1 and are not looked up in reverse.
TEST_F(TutorialSchedulerTest, EachTutorialNumberHasItsFirstStep) {
    const struct Case {
        int tutorial;
        int first;
    } cases[] = {{0, 0}, {1, 8}, {2, 10}, {5, 15}, {6, 18}, {21, 33}, {22, 34}, {-1, -1}, {23, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialUI::GetTutorialStartIndex(c.tutorial), c.first) << c.tutorial;
        if (c.first >= 0) {
            EXPECT_EQ(TutorialUI::TutorialOfStep(c.first), c.tutorial) << c.tutorial;
        }
    }
    // Steps that are not a tutorial's first: 9 lies between the starts 8 and 10 and so belongs to
    // tutorial 1, 17 lies between 15 and 18 and belongs to 5, and 35 is past the last step, 34.
    EXPECT_EQ(TutorialUI::TutorialOfStep(9), 1);
    EXPECT_EQ(TutorialUI::TutorialOfStep(17), 5);
    EXPECT_EQ(TutorialUI::TutorialOfStep(35), -1);
}

TEST_F(TutorialSchedulerTest, ThePendingListComesFromTheFlagsAndAnEmptyOneHidesTheFrameAtStart) {
    Pending({2, 7, 22});
    Open();
    EXPECT_EQ(tutorial().notCompleteTutorials, (std::vector<int>{2, 7, 22}));
    EXPECT_TRUE(tutorial().gameObject()->activeSelf());

    // A second opening in the same test: the list has to be rebuilt from the flags, not added to.
    Pending({});
    Open();
    EXPECT_TRUE(tutorial().notCompleteTutorials.empty());
    EXPECT_FALSE(tutorial().gameObject()->activeSelf());
    EXPECT_FALSE(tutorial().enabled());
}

// Both gates hold: the first the cursor reaches starts, and the cursor stays on it until it ends.
TEST_F(TutorialSchedulerTest, TheTutorialTheCursorReachesFirstStartsAndTheOtherWaitsUntilItEnds) {
    Pending({1, 22});
    Open();
    // Position 1 of the list {1, 22}, so 22 must start although 1 stands before it. It is set
    // after `Open` and before the first frame that could start a tutorial.
    tutorial().currentNotCompleteTutorialIndex = 1;
    world.Step();
    ASSERT_TRUE(DialogueShown());
    EXPECT_EQ(tutorial().playingTutorial, 22) << "the one the cursor reached";
    EXPECT_EQ(tutorial().tutorialIndex, 34);
    ASSERT_TRUE(CloseDialogue());
    EXPECT_EQ(Reports(), (std::vector<int>{22}));

    world.Step();
    ASSERT_TRUE(DialogueShown());
    EXPECT_EQ(tutorial().playingTutorial, 1) << "now the only one";
    ASSERT_TRUE(CloseDialogue());
    world.Step(30);
    EXPECT_EQ(tutorial().playingTutorial, 1);
    EXPECT_EQ(tutorial().tutorialIndex, 9) << "waiting for the shop";
    // The cursor stood at 1 while the list shrank to one entry, so it has to come back to 0 to
    // stay within the list.
    EXPECT_EQ(tutorial().currentNotCompleteTutorialIndex, 0);
}

// Three obstacles follow one another without a free frame between them, and the dialogue appears
// once the last is gone. That final success shows that the earlier silence came from the obstacles
// and not from a closed gate.
TEST_F(TutorialSchedulerTest, NothingAdvancesWhileARequestWaitsOrAnotherHolderPausesTheClock) {
    Pending({22});
    // Stopped before the lobby opens, so that the dialogue cannot start before the request is
    // queued.
    MyTime::SetTimeZero();
    Open();
    // Queued.
    UserData::Instance().SaveUserData(NetWorkURLType::POST_UseMoneys);
    // With the clock running again, the queued request is the one thing left to hold the tutorial
    // back.
    MyTime::SetTimeOne();
    world.Step(20);
    EXPECT_FALSE(DialogueShown());
    // In flight.
    NetWorkManager::Instance().GetServerData();
    // Proves that the request has left the queue, so the next 20 frames test the wait for a reply.
    ASSERT_EQ(net.sent.size(), 1u);
    world.Step(20);
    EXPECT_FALSE(DialogueShown());
    net.ReplyAll();
    // Another holder's pause.
    MyTime::SetTimeZero();
    // No frame was stepped between the reply and this pause, so the tutorial had no chance to slip
    // in.
    world.Step(20);
    EXPECT_FALSE(DialogueShown());
    MyTime::SetTimeOne();
    world.Step(3);
    EXPECT_TRUE(DialogueShown());
}

TEST_F(TutorialSchedulerTest, TheTutorialBattleNeverStartsInTheLobby) {
    Pending({0});
    Open();
    // A full second of frames, far more than the few in which a due tutorial starts elsewhere in
    // these tests.
    world.Step(60);
    EXPECT_FALSE(DialogueShown());
    EXPECT_FALSE(tutorial().isTutorialPlaying);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(tutorial().gameObject()->activeSelf()) << "the list still holds tutorial 0";
}

TEST_F(TutorialSchedulerTest, ADialogueTakesOnePauseAndItsLastNextReleasesIt) {
    Pending({22});
    Open();
    ASSERT_TRUE(UntilDialogue());
    EXPECT_EQ(PausesHeld(), 1);
    EXPECT_EQ(MyTime::TimeScale(), 0.0f);
    // Presses while the lines run take no further pause.
    finger.Click("EventBtn");
    world.Step();
    // A second pause taken here would outlast the single release at the end and leave the time
    // scale at 0.
    EXPECT_EQ(PausesHeld(), 1);
    ASSERT_TRUE(CloseDialogue());
    EXPECT_EQ(PausesHeld(), 0);
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
}

TEST_F(TutorialSchedulerTest, WithTheShopOverTheMainScreenNoTutorialThatNeedsAnIdleLobbyStarts) {
    Pending({22});
    Open();
    shop().SetOpenPopUp();
    ASSERT_TRUE(shop().popupActive());
    ASSERT_TRUE(main().popupActive()) << "the shop lies over the main screen";
    // The main screen counts as open all along, so the scheduler cannot judge an idle lobby by
    // that alone. 60 frames with the shop open must bring nothing, while 5 are enough once it has
    // closed.
    EXPECT_FALSE(Serve([this] { return DialogueShown(); }, 60));
    shop().SetClosePopUp(0);
    ASSERT_FALSE(shop().popupActive());
    ASSERT_TRUE(main().popupActive());
    EXPECT_TRUE(Serve([this] { return DialogueShown(); }, 5));
}

TEST_F(TutorialSchedulerTest, TheOncePerDeviceEventFiresForFirstStepsOnly) {
    Pending({22});
    Open();
    PlaceAnalyticsFront();
    ASSERT_TRUE(UntilDialogue());
    EXPECT_TRUE(Logged("FirstCampaignLose"));
    ASSERT_TRUE(CloseDialogue());

    // The order matters, because a logged name stays logged: step 9 has to be tried before step 8,
    // and 11 before 10, or the "not logged" cases would find the event of the first step.
    const struct Case {
        int step;
        const char* name;
        bool logged;
    } cases[] = {{11, "PartySetting", false},
                 {10, "PartySetting", true},
                 {16, "NameSetting", false},
                 {9, "OutGameStart", false},
                 {8, "OutGameStart", true}};
    for (const Case& c : cases) {
        tutorial().tutorialIndex = c.step;
        tutorial().LogTutorialEvent();
        EXPECT_EQ(Logged(c.name), c.logged) << c.step;
    }
}

} // namespace
} // namespace tutorial::test::tutorial_TutorialSchedulerTest
