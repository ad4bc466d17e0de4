// The synthesis candidates: the count grid of free items by kind and tier, the slot badges and the
// two merge buttons; and the list of free items of tier 4 or lower.
#include "MergeTest.h"

#include "common/BaseSave.h"

namespace merge::test::popups_merge_MergeCandidatesTest {
namespace {

using View = InventoryView;

// Checks what the synthesis screen offers for merging before and around a choice. The first tests
// put items straight into the player's lists, call AbleItemsCheck and read mergeAbleItem and the
// two buttons; the later ones open the screen and read its slots, sort order and markers. The
// player's lists and the saved sort are shared state, so a test that loops over cases empties the
// lists it reuses before each check.
class MergeCandidatesTest : public MergeTest {};

// Candidates are counted per kind and tier in list order, and each full group of three adds its
// third free item. Six free units give indexes 2 and 5. With unit 5 seated only five are free, so
// just index 2 remains.
TEST_F(MergeCandidatesTest, EveryThirdFreeItemOfAKindAndTierIsACandidate) {
    struct Case {
        const char* name;
        View view;
        // Items of kind 2: tiers in list order; seated (units) or worn (pieces) ones.
        std::vector<int> tiers;
        // Both this and the next field hold indexes into tiers. With {3, 3, 3, 3} and index 1
        // worn, the free pieces are 0, 2 and 3, so the third free one is index 3.
        std::vector<std::size_t> bound;
        std::vector<std::size_t> candidates;
    };
    const Case cases[] = {
        {"five free units of tier 1", View::Unit, {1, 1, 1, 1, 1}, {}, {2}},
        {"six free units of tier 1", View::Unit, {1, 1, 1, 1, 1, 1}, {}, {2, 5}},
        {"the sixth unit in a party", View::Unit, {1, 1, 1, 1, 1, 1}, {5}, {2}},
        {"a unit of tier 5 is never counted", View::Unit, {5, 5, 5, 1, 1}, {}, {}},
        {"three tiers apart", View::Unit, {0, 1, 0, 1, 0, 1}, {}, {4, 5}},
        {"equipment of tiers 1, 1 and 2", View::Equipment, {1, 1, 2}, {}, {}},
        {"three free pieces", View::Equipment, {3, 3, 3}, {}, {2}},
        {"a worn piece is not free", View::Equipment, {3, 3, 3, 3}, {1}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses kind 2 in the same player data, so leftovers of the case before would
        // shift the count of three.
        data().ownItemList[ItemType::Unit][2].clear();
        data().ownItemList[ItemType::Equipment][2].clear();
        std::vector<std::shared_ptr<Item>> items;
        for (int tier : c.tiers)
            items.push_back(Own(c.view, 2, 1, tier));
        // The two views mark an item as taken differently: a unit by its seat in a stage party, a
        // piece by its own useState.
        for (std::size_t i : c.bound) {
            if (c.view == View::Unit)
                Seat(items[i], StageType::CampaignStage, 0);
            else
                items[i]->useState = 4;
        }
        merge().AbleItemsCheck(c.view);
        // Pointers are compared in order, so the check must name the exact item and not merely one
        // of the same kind and tier. Equality also fails if a candidate of the case before were
        // still in mergeAbleItem.
        std::vector<const Item*> expected;
        for (std::size_t i : c.candidates)
            expected.push_back(items[i].get());
        std::vector<const Item*> found;
        for (const auto& item : merge().mergeAbleItem)
            found.push_back(item.get());
        EXPECT_EQ(found, expected);
    }
}

// Adds three pieces of kind 18 at tier 0 and three of kind 5 at tier -1. Each group would yield a
// candidate if it were counted, so an empty result shows that both are passed over.
TEST_F(MergeCandidatesTest, KindsOutsideTheGridAndTiersBelowZeroAreSkipped) {
    for (int i = 0; i < 3; ++i) {
        data().ownItemList[ItemType::Equipment][18].push_back(
            std::make_shared<Item>(ItemType::Equipment, 1, 18, NextRow(), i, 1, 0, -1));
        OwnPiece(5, 1, -1);
    }
    merge().AbleItemsCheck(View::Equipment);
    EXPECT_TRUE(merge().mergeAbleItem.empty());
    // Indexing with 18 created this entry in the player's data; erasing it leaves no kind outside
    // the grid behind.
    data().ownItemList[ItemType::Equipment].erase(18);
}

// The case with a candidate runs first, so the second pass also shows the merge-all button going
// from enabled back to disabled on the same screen. Two copies are one short of a group.
TEST_F(MergeCandidatesTest, TheMergeAllButtonFollowsTheCandidatesAndTheMergeButtonIsDisabled) {
    for (const bool candidate : {true, false}) {
        SCOPED_TRACE(candidate);
        data().ownItemList[ItemType::Unit][4].clear();
        for (int i = 0; i < (candidate ? 3 : 2); ++i)
            OwnUnit(4);
        merge().AbleItemsCheck(View::Unit);
        EXPECT_EQ(Enabled(MergePopup::MergeAllButton), candidate);
        EXPECT_TRUE(Face(MergePopup::MergeAllButton, candidate ? MergePopup::MergeAllOn : MergePopup::MergeAllOff));
        // Nothing has been chosen in either pass, and candidates alone do not enable this button.
        EXPECT_FALSE(Enabled(MergePopup::MergeButton));
        EXPECT_TRUE(Face(MergePopup::MergeButton, MergePopup::MergeOff));
    }
}

// The three free units of kind 1 and tier 2 have different levels and still form one group, as
// level plays no part in it. All three get the badge, though only the third is the candidate.
TEST_F(MergeCandidatesTest, TheListHoldsEveryFreeItemOfTierFourOrLowerWithBadgesOnTheCandidatesKindAndTier) {
    const auto a = OwnUnit(1, 3, 2), b = OwnUnit(1, 1, 2), c = OwnUnit(1, 2, 2);
    const auto lone = OwnUnit(3, 1, 2);
    const auto top = OwnUnit(3, 1, 5);
    const auto seated = OwnUnit(1, 1, 2);
    Seat(seated, StageType::Endless, 1);
    OwnPiece(1);
    Open(View::Unit);
    EXPECT_TRUE(merge().popupActive());
    std::vector<const Item*> listed = Listed(merge());
    // Both sides are sorted by address because this test is about which items are listed, not
    // their order.
    std::sort(listed.begin(), listed.end());
    std::vector<const Item*> expected{a.get(), b.get(), c.get(), lone.get()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected) << "no seated unit, no tier 5, no equipment";
    for (const ItemSlot* slot : Slots(merge())) {
        EXPECT_EQ(slot->itemState, ItemState::Merge);
        EXPECT_EQ(Badge(*slot), slot->item != lone) << slot->item->severTableIndex;
    }
    EXPECT_EQ(merge().mergeAbleItem.size(), 1u);
}

TEST_F(MergeCandidatesTest, OpeningListsInRankOrderAndSavesItAsTheSharedSort) {
    // Stores a different sort first, so that the value read after opening can only have come from
    // the opening.
    BaseSave::SaveBinary<int>(InventorySort::SaveKey, static_cast<int>(InventorySort::SortType::LevelSort));
    // Tiers 0, 3, 1 and levels 9, 1, 5 rank the units in opposite ways, so the rank order and the
    // level order are exact reverses and cannot be mistaken for each other.
    const auto low = OwnUnit(1, 9, 0), high = OwnUnit(2, 1, 3), middle = OwnUnit(3, 5, 1);
    Open(View::Unit);
    EXPECT_EQ(Listed(merge()), (std::vector<const Item*>{high.get(), middle.get(), low.get()}));
    EXPECT_EQ(BaseSave::LoadBinary<int>(InventorySort::SaveKey), static_cast<int>(InventorySort::SortType::RateSort));

    // The first press only unfolds the sort list; choosing an entry folds it again, reorders the
    // slots, saves the sort and changes the caption.
    Press(merge(), "MergeSortBtn");
    EXPECT_TRUE(merge().sortBtns->activeSelf());
    Press(merge(), "MergeSortBtn_2");
    EXPECT_FALSE(merge().sortBtns->activeSelf());
    EXPECT_EQ(Listed(merge()), (std::vector<const Item*>{low.get(), middle.get(), high.get()}));
    EXPECT_EQ(BaseSave::LoadBinary<int>(InventorySort::SaveKey), static_cast<int>(InventorySort::SortType::LevelSort));
    EXPECT_EQ(merge().textBoxes[MergePopup::SortCaption].textBoxes->text,
              GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "Level"));
}

// Closes with two of three items chosen, so there are real picks and markers to clear.
TEST_F(MergeCandidatesTest, ClosingEmptiesTheChoiceAndReopensTheInventory) {
    const auto a = OwnUnit(6), b = OwnUnit(6), c = OwnUnit(6);
    Open(View::Unit);
    Pick(*a);
    Pick(*b);
    Press(merge(), "CancleBtn");
    EXPECT_FALSE(merge().popupActive());
    EXPECT_EQ(inventory->opened, 1);
    EXPECT_EQ(merge().mergeCount, 0);
    EXPECT_TRUE(merge().mergeItems.empty());
    for (int k = 0; k < MergePopup::Choices; ++k)
        EXPECT_FALSE(MarkerShown(k)) << k;
}

} // namespace
} // namespace merge::test::popups_merge_MergeCandidatesTest
