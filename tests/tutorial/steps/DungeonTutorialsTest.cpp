// The dungeon tutorials 6 to 10 over the real lobby: the hand goes from the dungeon tab to the
// dungeon's entry and the tutorial ends where the dungeon's screen opens.
#include "StepsTest.h"

#include "ui/DungeonSlot.h"
#include "ui/SideStageSlot.h"
#include "ui/SideStorySlot.h"

namespace tutorial::test::tutorial_steps_DungeonTutorialsTest {
namespace {

using DungeonTutorialsTest = StepsTest;

// One row of the parameterised test. `ends` is a function and not a screen because the screens are
// reached through the frame, which does not exist until a test runs.
struct Case {
    int tutorial;
    // The account level of the tutorial's gate.
    int level;
    DungeonType dungeon;
    // The screen whose opening ends the tutorial.
    SimpleUI* (*ends)(FakeFrame& frame);
};

class DungeonScreenTutorialsTest : public StepsTest, public ::testing::WithParamInterface<Case> {};

// The whole path of one tutorial: the dialogue closes, the hand points at target 9, moves to the
// dungeon's entry, and the press there opens the screen that ends it.
TEST_P(DungeonScreenTutorialsTest, EndsWhenTheDungeonsScreenOpens) {
    const Case& c = GetParam();
    // Set before the lobby opens, so that the tutorial's gate is already met when it is read.
    Player().userInfo.userLevel = c.level;
    OpenSettledLobby();
    StartAndCloseDialogue(c.tutorial);
    EXPECT_EQ(frame.points, std::vector<int>{9});
    PressTarget(9);
    ASSERT_TRUE(PassUntil(2));
    const DungeonSlot* slot = frame.Dungeons()->GetDungeon(c.dungeon);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(frame.attached, ScreenElements::Button(*slot, 0));
    EXPECT_EQ(frame.locks, 1);
    PressAttached();
    ASSERT_TRUE(c.ends(frame)->popupActive());
    // The press has opened the screen, but the tutorial notices it on its next pass.
    Pass();
    EXPECT_EQ(frame.finished, std::vector<int>{c.tutorial});
    EXPECT_FALSE(frame.handKept);
}

// Rows 7 and 8 end on the same screen, so what tells them apart is the entry the hand attaches to.
// The lambdas spell out their return type because a deduced one would be the screen's own pointer
// type, which does not convert to the function pointer in `Case`.
INSTANTIATE_TEST_SUITE_P(
    Tutorials, DungeonScreenTutorialsTest,
    ::testing::Values(Case{7, 10, DungeonType::Season, [](FakeFrame& f) -> SimpleUI* { return f.Season(); }},
                      Case{8, 15, DungeonType::Week, [](FakeFrame& f) -> SimpleUI* { return f.Season(); }},
                      Case{9, 20, DungeonType::Endless, [](FakeFrame& f) -> SimpleUI* { return f.Endless(); }}));

// Goes two screens deeper than the tests above: entry, story, then the stage list. Opening the
// list finishes the tutorial, yet the hand is kept, now on a stage's button.
TEST_F(DungeonTutorialsTest, TheSideStoryEndsWithTheHandOnTheFirstStagesEntry) {
    Player().userInfo.userLevel = 3;
    OwnHero(0);
    OpenSettledLobby();
    StartAndCloseDialogue(6);
    PressTarget(9);
    ASSERT_TRUE(PassUntil(2));
    EXPECT_EQ(frame.attached, ScreenElements::Button(*frame.Dungeons()->GetDungeon(DungeonType::IP), 0));
    PressAttached();
    ASSERT_TRUE(PassUntil(3));
    const SideStorySlot* story = frame.SideStories()->GetAbleIPDungeon();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(frame.attached, ScreenElements::Button(*story, 0));
    PressAttached();
    ASSERT_TRUE(frame.SideStages()->popupActive());
    Pass();
    ASSERT_EQ(frame.finished, std::vector<int>{6});
    EXPECT_TRUE(frame.handKept) << "the hand stays on the stage's entry";
    // The first stage sits in the last slot of the list, hence the search from the end.
    const SideStageSlot* first = TutorialSearch::LastSlot<SideStageSlot>(*frame.SideStages());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(frame.attached, ScreenElements::Button(*first, 2));
    EXPECT_EQ(frame.AttachedObject()->name, "StartEventBtn");
    EXPECT_TRUE(frame.AttachedObject()->activeInHierarchy()) << "the first stage of a side story is a story stage";
}

// Starts at sub-step 3 and opens the stage list by hand, then clears its slots, which leaves an
// open screen with nothing to point at.
TEST_F(DungeonTutorialsTest, AnEmptySideStoryStageListIsNeverReadAndKeepsTheStepWaiting) {
    Player().userInfo.userLevel = 3;
    OwnHero(0);
    OpenSettledLobby();
    Begin(6);
    frame.subStep = 3;
    frame.SideStages()->SetOpenPopUp();
    frame.SideStages()->ClearScollSlot();
    world.Step();
    // Several passes, so that a message written on each of them would show up as more than one
    // entry in `missing`.
    for (int i = 0; i < 3; ++i)
        Pass();
    EXPECT_EQ(frame.subStep, 3);
    EXPECT_TRUE(frame.finished.empty());
    EXPECT_EQ(frame.missing, std::vector<std::string>{"the side-story stage list's last slot"}) << "logged once";
}

TEST_F(DungeonTutorialsTest, TheDestinyTutorialEndsAsItsDialogueCloses) {
    Player().userInfo.userLevel = 25;
    OpenSettledLobby();
    StartAndCloseDialogue(10);
    EXPECT_EQ(frame.finished, std::vector<int>{10});
    // The hand was never called for: closing the dialogue is the whole tutorial.
    EXPECT_TRUE(frame.points.empty());
}

} // namespace
} // namespace tutorial::test::tutorial_steps_DungeonTutorialsTest
