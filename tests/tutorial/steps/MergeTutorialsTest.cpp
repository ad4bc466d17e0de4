// The synthesis tutorials 11 and 13 over the real lobby and synthesis screen: the hand follows the
// choice of three items, then the merge button, and the tutorial ends once the merge is done.
#include "StepsTest.h"

#include "popups/merge/MergePopup.h"

namespace tutorial::test::tutorial_steps_MergeTutorialsTest {
namespace {

// Drives each synthesis tutorial by pressing what the fake frame has attached or pointed at, so a
// hand on the wrong control shows up as a wrong merge count. ToTheFirstCandidate is the shared
// start and leaves the frame at sub-step 3; the tests then either pick on through sub-steps 4, 5
// and 6 or damage the slot list to see the step wait. The last test needs no lobby: it asks the
// candidate search directly about the player's items.
struct Case {
    int tutorial;
    int level;
    int openButton;
    // Owns one complete triple of the tutorial's type (and an item of another kind beside it).
    void (*own)();
};

class MergeTutorialsTest : public StepsTest, public ::testing::WithParamInterface<Case> {
protected:
    MergePopup& merge() { return *frame.Merge(); }
    // From the start to the synthesis screen with the hand on the first candidate.
    void ToTheFirstCandidate() {
        Player().userInfo.userLevel = GetParam().level;
        GetParam().own();
        OpenSettledLobby();
        StartAndCloseDialogue(GetParam().tutorial);
        EXPECT_EQ(frame.points, std::vector<int>{10});
        // Pointing leaves nothing attached, so this press goes to the inventory tab through its
        // target number; PressAttached would fail here.
        PressTarget(10);
        ASSERT_TRUE(PassUntil(2));
        EXPECT_EQ(frame.attached, ScreenElements::Button(*frame.Inventory(), GetParam().openButton));
        PressAttached();
        ASSERT_TRUE(merge().popupActive());
        ASSERT_TRUE(PassUntil(3));
    }
    // Gives nullptr when the list has no slot at the position, so a comparison with the attached
    // control never dereferences a missing slot.
    const engine::Selectable* SlotButton(int position) {
        const ItemSlot* slot = TutorialSearch::SlotAt<ItemSlot>(merge(), position);
        return slot ? ScreenElements::Button(*slot, 0) : nullptr;
    }
};

TEST_P(MergeTutorialsTest, TheHandFollowsTheChoiceAndTheTutorialEndsOnceMerged) {
    ToTheFirstCandidate();
    // Guards the front() below, which must not be called on an empty list.
    ASSERT_FALSE(merge().MergeAbleItem().empty());
    EXPECT_EQ(frame.attached, ScreenElements::Button(*merge().GetItemSlot(merge().MergeAbleItem().front()), 0));
    PressAttached();
    ASSERT_EQ(merge().MergeCount(), 1);
    ASSERT_TRUE(PassUntil(4));
    EXPECT_EQ(frame.attached, SlotButton(1)) << "list slot 1 after the first pick";
    PressAttached();
    ASSERT_EQ(merge().MergeCount(), 2);
    ASSERT_TRUE(PassUntil(5));
    EXPECT_EQ(frame.attached, SlotButton(2)) << "list slot 2 after the second";
    PressAttached();
    ASSERT_EQ(merge().MergeCount(), 3);
    ASSERT_TRUE(PassUntil(6));
    EXPECT_EQ(frame.attached, ScreenElements::Button(merge(), MergePopup::MergeButton));
    PressAttached();
    // Finish puts the sub-step back to 0, so the loop watches the finished list instead of a
    // sub-step, for at most 20 passes.
    for (int i = 0; i < 20 && frame.finished.empty(); ++i) {
        Pass();
        net.ReplyAll();
    }
    EXPECT_EQ(merge().MergeCount(), 0);
    EXPECT_EQ(frame.finished, std::vector<int>{GetParam().tutorial});
}

TEST_P(MergeTutorialsTest, AMergeListOfTwoIsNeverReadPastItsEnd) {
    ToTheFirstCandidate();
    PressAttached();
    ASSERT_TRUE(PassUntil(4));
    PressAttached();
    ASSERT_EQ(merge().MergeCount(), 2);
    // Two slots leave positions 0 and 1, while the third pick needs position 2, one past the end.
    while (merge().Scrollslots().size() > 2)
        merge().DelScrollSlot(merge().Scrollslots().back().get());
    for (int i = 0; i < 3; ++i)
        Pass();
    EXPECT_EQ(frame.subStep, 4);
    // Three passes give one entry, because the frame logs a missing thing once per step and
    // sub-step.
    EXPECT_EQ(frame.missing, std::vector<std::string>{"the synthesis list's next slot"});
}

TEST_P(MergeTutorialsTest, ACandidateWithoutASlotKeepsTheStepWaiting) {
    ToTheFirstCandidate();
    Begin(GetParam().tutorial);
    // Goes back from sub-step 3 to the one that looks for the candidate's slot; the items stay
    // owned and just their slots are removed.
    frame.subStep = 2;
    merge().ClearScollSlot();
    Pass();
    Pass();
    EXPECT_EQ(frame.subStep, 2);
    EXPECT_EQ(frame.missing.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Tutorials, MergeTutorialsTest,
                         ::testing::Values(Case{11, 17, InventoryPopup::MergeUnitOpenButton,
                                                [] {
                                                    // Levels 1, 2 and 3 at the same tier 0: differing
                                                    // levels do not stop three units from forming a
                                                    // triple.
                                                    for (int i = 0; i < 3; ++i)
                                                        OwnUnit(2, 1 + i);
                                                    OwnUnit(5);
                                                }},
                                           Case{13, 16, InventoryPopup::MergeEquipmentOpenButton, [] {
                                                    for (int i = 0; i < 3; ++i)
                                                        OwnPiece(4, 1, 1 + i);
                                                    OwnPiece(6);
                                                }}));

TEST(MergeCandidateTest, ThreeFreeItemsOfOneKindAndTierAreACandidate) {
    Player().Clear();
    struct Case {
        const char* what;
        int count;
        int tier;
        int wearer;
        bool found;
    };
    // Each failing case differs from "three" in one value: the count, the tier or the wearer,
    // where -1 means free.
    for (const Case c : {Case{"two", 2, 0, -1, false}, Case{"three", 3, 0, -1, true},
                         Case{"three of the top tier", 3, 5, -1, false}, Case{"three worn", 3, 0, 1, false}}) {
        // OwnPiece appends, so without this the three free pieces of "three" would still be there
        // and make "three of the top tier" find a candidate.
        Player().ownItemList[ItemType::Equipment][7].clear();
        for (int i = 0; i < c.count; ++i)
            OwnPiece(7, c.tier, 1, c.wearer);
        EXPECT_EQ(TutorialSearch::MergeCandidate(ItemType::Equipment), c.found) << c.what;
    }
    Player().Clear();
}

} // namespace
} // namespace tutorial::test::tutorial_steps_MergeTutorialsTest
