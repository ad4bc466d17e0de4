// The equipment, hero level-up, unit level-up and hero tier-up tutorials (12, 14, 15, 16) over the
// real lobby, the test pressing only the control under the hand.
#include "StepsTest.h"

namespace tutorial::test::tutorial_steps_GrowthTutorialsTest {
namespace {

// Each test sets up the player, opens the lobby, starts one tutorial and presses what the hand
// shows. `Follow` is a void helper with an ASSERT inside, so a stuck sub-step ends the helper and
// not the test; the expectations after it still run and may fail as a consequence.
class GrowthTutorialsTest : public StepsTest {
protected:
    // Presses the attached control and passes until the next sub-step.
    void Follow(int next) {
        PressAttached();
        ASSERT_TRUE(PassUntil(next)) << "stuck at sub-step " << frame.subStep;
    }
};

TEST_F(GrowthTutorialsTest, AWeaponLeadsToButtonOneAndAnArmourPieceToButtonTwo) {
    struct Case {
        bool weapon;
        int button;
    };
    // The two passes differ in the owned piece alone, and that must decide which button the hand
    // goes to.
    for (const Case c : {Case{true, HeroPopup::WeaponButton}, Case{false, HeroPopup::ArmorButton}}) {
        SCOPED_TRACE(c.weapon ? "weapon" : "armour");
        // Both passes share one fixture, so the first pass's hero, piece and progress have to go
        // before the second is set up.
        Player().Clear();
        for (int done = 0; done <= 5; ++done)
            Done(done);
        Player().userInfo.userLevel = 13;
        OwnHero(0);
        // Just one of the two pieces that fit hero 0 is owned, which leaves the tutorial a single
        // candidate.
        const auto [weapon, armour] = WearIndexes(0);
        const std::shared_ptr<Item> piece = OwnPiece(c.weapon ? weapon : armour);
        OpenSettledLobby();
        // A fresh recorder for each pass; with the old one `points` would read {11, 11} in the
        // second pass and `finished` {12, 12}.
        frame = FakeFrame{};
        StartAndCloseDialogue(12);
        EXPECT_EQ(frame.points, std::vector<int>{11});
        PressTarget(11);
        ASSERT_TRUE(PassUntil(2));
        // `slotIndex` changes its meaning along the way, so a value is valid for its own sub-step
        // only.
        EXPECT_EQ(frame.slotIndex, 0) << "now the hero's index";
        Follow(3);
        EXPECT_EQ(frame.attached, ScreenElements::Button(*frame.Heroes(), c.button));
        Follow(4);
        ASSERT_TRUE(frame.Equipment()->popupActive());
        Follow(5);
        EXPECT_EQ(frame.AttachedObject()->name, "DoneBtn");
        PressAttached();
        EXPECT_FALSE(frame.Equipment()->popupActive());
        Pass();
        EXPECT_EQ(frame.finished, std::vector<int>{12});
        EXPECT_EQ(piece->useState, 0) << "the hero wears the piece";
    }
}

TEST_F(GrowthTutorialsTest, TheHeroLevelUpEndsWhenTheHeroScrollsChange) {
    Player().userInfo.userLevel = 12;
    Player().goodsinfo.experienceScroll[1] = 4;
    const std::shared_ptr<Unit> hero = OwnHero(0, 3);
    OpenSettledLobby();
    StartAndCloseDialogue(14);
    // The number of scrolls set above, not a position in a list: the tutorial keeps the count it
    // began with and ends when the stock differs.
    EXPECT_EQ(frame.slotIndex, 4);
    PressTarget(11);
    ASSERT_TRUE(PassUntil(2));
    Follow(3);
    EXPECT_EQ(frame.attached, ScreenElements::Button(*frame.Heroes(), HeroPopup::LevelUpButton));
    PressAttached();
    Pass();
    EXPECT_EQ(hero->level, 4);
    EXPECT_EQ(frame.finished, std::vector<int>{14});
    EXPECT_EQ(frame.slotIndex, -1);
}

// Two units are owned and the better one comes first in the list, so a tutorial that simply took
// slot 0 would point at the wrong one.
TEST_F(GrowthTutorialsTest, TheUnitLevelUpPointsAtAUnitThatCanLevelUpNotAtTheFirstSlot) {
    Player().userInfo.userLevel = 5;
    Player().goodsinfo.experienceScroll[0] = 10;
    // Its level equals the account level of 5, so it cannot go higher; the other, at level 1, can.
    const std::shared_ptr<Item> top = OwnUnit(0, 5, 2);
    const std::shared_ptr<Item> lower = OwnUnit(1, 1);
    OpenSettledLobby();
    StartAndCloseDialogue(15);
    EXPECT_EQ(frame.points, std::vector<int>{10});
    PressTarget(10);
    ASSERT_TRUE(PassUntil(2));
    EXPECT_EQ(frame.attached, ScreenElements::Toggle(*frame.Inventory(), InventoryPopup::UnitTab));
    Follow(3);
    const ItemSlot* first = TutorialSearch::SlotAt<ItemSlot>(*frame.Inventory(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->item, top) << "the sort puts the unit at the account level first";
    EXPECT_EQ(frame.item, lower);
    // Slot 0 holds the unit that is already at its limit, so the target is the one after it.
    EXPECT_EQ(frame.slotIndex, 1);
    Follow(4);
    EXPECT_EQ(frame.AttachedObject()->name, "UnitLevelUpBtn");
    PressAttached();
    Pass();
    EXPECT_EQ(lower->level, 2);
    EXPECT_EQ(frame.finished, std::vector<int>{15});
}

TEST_F(GrowthTutorialsTest, TheHeroTierUpShowsTheHeroAndEndsWhenItsTierChanges) {
    Player().userInfo.userLevel = 14;
    OwnHero(0, 5);
    const std::shared_ptr<Unit> hero = OwnHero(2, 1);
    // The pieces single out hero 2: hero 0 has the higher level but was given none, so the
    // tutorial must start with `slotIndex` 2.
    hero->piece = 20;
    OpenSettledLobby();
    StartAndCloseDialogue(16);
    EXPECT_EQ(frame.slotIndex, 2);
    PressTarget(11);
    ASSERT_TRUE(PassUntil(2));
    EXPECT_EQ(frame.Heroes()->ChoiceHeroUnit()->unit, hero) << "the hero to tier up is shown";
    // No press in between: once the right hero is shown, the tutorial moves on by itself.
    ASSERT_TRUE(PassUntil(3));
    EXPECT_EQ(frame.attached, ScreenElements::Button(*frame.Heroes(), HeroPopup::TierUpButton));
    // Now the tier to compare with. The press raises the hero from 0 to 1, and that difference
    // ends the tutorial.
    EXPECT_EQ(frame.slotIndex, 0) << "its tier";
    PressAttached();
    Pass();
    EXPECT_EQ(hero->tier, 1);
    EXPECT_EQ(frame.finished, std::vector<int>{16});
}

TEST_F(GrowthTutorialsTest, AHeroListPositionThatIsNotThereKeepsTheStepWaiting) {
    Player().userInfo.userLevel = 13;
    OwnHero(0);
    OpenSettledLobby();
    Begin(12);
    frame.subStep = 1;
    // A position with no slot behind it. The step is entered directly, since a tutorial started in
    // the normal way would look up a real one.
    frame.slotIndex = 7;
    frame.Heroes()->SetOpenPopUp();
    Settle();
    ASSERT_TRUE(frame.Heroes()->popupActive());
    Pass();
    Pass();
    // Two passes leave the sub-step where it was, and the missing slot is reported once, not once
    // a pass.
    EXPECT_EQ(frame.subStep, 1);
    EXPECT_EQ(frame.missing.size(), 1u);
}

} // namespace
} // namespace tutorial::test::tutorial_steps_GrowthTutorialsTest
