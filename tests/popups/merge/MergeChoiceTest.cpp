// Picking and unpicking by hand: the filter of the first pick, the marker pairs, the merge button,
// the lowest free position, and the way back to the full list.
#include "MergeTest.h"

namespace merge::test::popups_merge_MergeChoiceTest {
namespace {

using View = InventoryView;

// Follows a choice made by hand from the first pick to the last unpick. Each test opens the screen
// on items it has just added, picks through the slots and then compares mergeItems, mergeCount,
// the markers and the slots with each other. The first pick narrows the list to one kind and tier,
// and removing the last pick widens it again. Where the filter has hidden a slot or the choice is
// full, ChoiceMergeItem is called directly.
class MergeChoiceTest : public MergeTest {};

TEST_F(MergeChoiceTest, TheFirstPickPutsTheMatchingSlotsInFrontThePickedOneFirstAndSwitchesTheOthersOff) {
    // Kind 5, tier 1 in list order a, b, c; other items between and around them.
    const auto a = OwnUnit(5, 2, 1);
    const auto b = OwnUnit(5, 2, 1);
    // Shares the kind but not the tier, while otherKind shares the tier but not the kind, so each
    // one fails just one half of the filter.
    const auto otherTier = OwnUnit(5, 2, 2);
    const auto c = OwnUnit(5, 2, 1);
    const auto otherKind = OwnUnit(7, 2, 1);
    Open(View::Unit);
    // Picks the middle copy, so its place at the front cannot come from list order.
    Pick(*b);
    const std::vector<const Item*> listed = Listed(merge());
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[0], b.get()) << "the picked one first";
    // Places 1 and 2 hold the other two matches; their order between themselves is left open,
    // hence the sorting.
    std::vector<const Item*> matching(listed.begin() + 1, listed.begin() + 3);
    std::sort(matching.begin(), matching.end());
    std::vector<const Item*> expected{a.get(), c.get()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(matching, expected);
    EXPECT_EQ(ShownItems(merge()), (std::vector<const Item*>(listed.begin(), listed.begin() + 3)));
    for (const auto& off : {otherTier, otherKind}) {
        // A filtered item keeps its slot in the list. The slot is only switched off, made
        // unclickable and greyed, which lets a later unpick bring it back.
        const ItemSlot* slot = SlotOf(merge(), *off);
        EXPECT_FALSE(slot->gameObject()->activeSelf());
        EXPECT_FALSE(slot->btns[ItemSlot::SlotButton]->interactable());
        EXPECT_EQ(slot->images[ItemSlot::IconImage]->material, slot->grayScale);
    }
    // The shown slots are laid out from the first place on.
    EXPECT_EQ(SlotOf(merge(), *b)->slotindex, 0);
}

TEST_F(MergeChoiceTest, EachPickShowsItsMarkerPairAndTheThirdEnablesTheMergeButton) {
    const auto a = OwnPiece(4, 1, 2), b = OwnPiece(4, 1, 2), c = OwnPiece(4, 1, 2);
    Open(View::Equipment);
    int position = 0;
    // The button is checked before each pick, so it is still off with two chosen and may turn on
    // only after the third.
    for (const auto& item : {a, b, c}) {
        SCOPED_TRACE(position);
        EXPECT_FALSE(Enabled(MergePopup::MergeButton));
        EXPECT_TRUE(Face(MergePopup::MergeButton, MergePopup::MergeOff));
        Pick(*item);
        EXPECT_EQ(merge().mergeItems.at(position), item);
        EXPECT_EQ(merge().mergeCount, position + 1);
        EXPECT_TRUE(MarkerShown(position));
        EXPECT_EQ(merge().images[static_cast<std::size_t>(position)]->sprite, SpriteZip::Instance().equipments.at(4));
        EXPECT_EQ(merge().uiObjs[static_cast<std::size_t>(position)]->parent(), SlotOf(merge(), *item)->transform())
            << "the mark lies over the chosen slot";
        ++position;
    }
    EXPECT_TRUE(Enabled(MergePopup::MergeButton));
    EXPECT_TRUE(Face(MergePopup::MergeButton, MergePopup::MergeOn));

    // Unpicks the middle one, so position 1 alone must be cleared. Its marker also returns to the
    // screen's own transform instead of staying on the slot.
    Pick(*b);
    EXPECT_FALSE(Enabled(MergePopup::MergeButton)) << "back to two";
    EXPECT_TRUE(Face(MergePopup::MergeButton, MergePopup::MergeOff));
    EXPECT_FALSE(MarkerShown(1));
    EXPECT_EQ(merge().images[1]->sprite, nullptr);
    EXPECT_EQ(merge().uiObjs[1]->parent(), merge().transform());
}

// After a leaves, positions 1 and 2 are still taken and the count is 2. Using the count as the
// next position would overwrite c; the lowest free one is 0, so d goes there and becomes the item
// that is kept.
TEST_F(MergeChoiceTest, APickAfterAnUnpickTakesTheLowestFreePositionSoTheNewItemIsKept) {
    const auto a = OwnUnit(3), b = OwnUnit(3), c = OwnUnit(3), d = OwnUnit(3);
    Open(View::Unit);
    for (const auto& item : {a, b, c})
        Pick(*item);
    Pick(*a);
    Pick(*d);
    EXPECT_EQ(merge().mergeItems.at(0), d);
    EXPECT_EQ(merge().mergeItems.at(1), b);
    EXPECT_EQ(merge().mergeItems.at(2), c);
    EXPECT_EQ(merge().mergeCount, 3);
    EXPECT_TRUE(Enabled(MergePopup::MergeButton));
    Press(merge(), "MergeBtn");
    Settle();
    EXPECT_EQ(d->tier, 1) << "position 0 is kept";
    const UserData::ItemList& left = data().ownItemList[ItemType::Unit][3];
    // The merge consumes b and c; a was unpicked before it and stays in the list.
    EXPECT_EQ(left, (UserData::ItemList{a, d}));
}

// Opening shows badges on the three copies of kind 8. Picking and unpicking one brings all four
// slots back but without badges, while the merge-all button still shows the result of the check
// made on opening.
TEST_F(MergeChoiceTest, UnpickingTheOnlyChosenItemRestoresTheFullListWithEveryBadgeHidden) {
    const auto a = OwnUnit(8), b = OwnUnit(8), c = OwnUnit(8);
    const auto other = OwnUnit(9);
    Open(View::Unit);
    ASSERT_TRUE(Badge(*SlotOf(merge(), *a)));
    Pick(*a);
    ASSERT_EQ(ShownItems(merge()).size(), 3u);
    Pick(*a);
    EXPECT_EQ(merge().mergeCount, 0);
    EXPECT_EQ(ShownItems(merge()).size(), 4u);
    for (const ItemSlot* slot : Slots(merge())) {
        EXPECT_FALSE(Badge(*slot));
        EXPECT_TRUE(slot->btns[ItemSlot::SlotButton]->interactable());
    }
    EXPECT_FALSE(MarkerShown(0));
    EXPECT_TRUE(Enabled(MergePopup::MergeAllButton)) << "the buttons keep the last check";
}

TEST_F(MergeChoiceTest, AFourthPickAndAnItemOfAnotherKindChangeNothing) {
    const auto a = OwnUnit(2), b = OwnUnit(2), c = OwnUnit(2), d = OwnUnit(2);
    const auto other = OwnUnit(4);
    Open(View::Unit);
    Pick(*a);
    // A second press in the frame of the first reaches the screen before the filter hid its slot.
    merge().ChoiceMergeItem(other, SlotOf(merge(), *other)->transform());
    EXPECT_EQ(merge().mergeCount, 1);
    Pick(*b);
    Pick(*c);
    // d matches the kind and tier of the choice, so only the limit of three can turn it away.
    merge().ChoiceMergeItem(d, SlotOf(merge(), *d)->transform());
    EXPECT_EQ(merge().mergeCount, 3);
    EXPECT_EQ(merge().mergeItems.size(), 3u);
    EXPECT_FALSE(merge().mergeItems.at(0) == d || merge().mergeItems.at(1) == d || merge().mergeItems.at(2) == d);
}

// An item that is not listed gives the last slot, not null, so a non-null answer does not prove a
// match; the slot's own item has to be compared. Null comes back only when there are no slots.
TEST_F(MergeChoiceTest, GetItemSlotFindsTheItemsSlotOrTheLastSlot) {
    EXPECT_EQ(merge().GetItemSlot(nullptr), nullptr) << "an empty list";
    const auto a = OwnUnit(1, 1, 0), b = OwnUnit(2, 1, 3);
    const auto seated = OwnUnit(1);
    Seat(seated, StageType::CampaignStage, 2);
    Open(View::Unit);
    EXPECT_EQ(merge().GetItemSlot(a)->item, a);
    EXPECT_EQ(merge().GetItemSlot(b)->item, b);
    EXPECT_EQ(merge().GetItemSlot(seated), Slots(merge()).back()) << "not listed";
}

} // namespace
} // namespace merge::test::popups_merge_MergeChoiceTest
