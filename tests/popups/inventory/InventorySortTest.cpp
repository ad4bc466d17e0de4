// The inventory's three sort orders, their save "Sort" and the caption.
#include "InventoryTest.h"

#include "common/BaseSave.h"
#include "engine/core/Debug.h"

namespace inventory::test::popups_inventory_InventorySortTest {
namespace {

using SortType = InventoryPopup::SortType;

class InventorySortTest : public InventoryTest {
protected:
    // Goes through the buttons as a player would, and checks that choosing an order closes the
    // list. A failed ASSERT leaves only this helper, not the test that called it.
    void SortBy(const char* button) {
        Press(inventory(), "SortBtn");
        ASSERT_TRUE(inventory().sortBtns->activeSelf());
        Press(inventory(), button);
        EXPECT_FALSE(inventory().sortBtns->activeSelf());
    }
};

TEST_F(InventorySortTest, EachOrderPutsTheItemsInItsOwnOrder) {
    // OwnUnit takes the level before the tier and OwnPiece the tier before the level. The unit is
    // therefore level 1 at tier 3, and the pieces are tier 2 at levels 9 and 1.
    const auto unit = OwnUnit(2, 1, 3);
    const auto piece = OwnPiece(4, 2, 9);
    const auto lowPiece = OwnPiece(5, 2, 1);
    const auto scrolls = Material(0, 0, 50);
    const auto pieces = Material(2, 3, 8);
    OpenScene();
    OpenInventory();
    struct Case {
        const char* button;
        SortType type;
        std::vector<const Item*> order;
    };
    // By tier the unit's 3 beats the pieces' 2, and level 9 then goes before level 1. By level the
    // piece with 9 leads, and the unit stands before the other piece although both are level 1.
    // The scrolls precede the hero pieces with 50 against 8.
    const Case cases[] = {
        // Tier first; materials (tier -1) last, the larger count first.
        {"SortBtn_1", SortType::RateSort, {unit.get(), piece.get(), lowPiece.get(), scrolls.get(), pieces.get()}},
        // Level first; materials (level -1) last.
        {"SortBtn_2", SortType::LevelSort, {piece.get(), unit.get(), lowPiece.get(), scrolls.get(), pieces.get()}},
        // Type first: units, equipment, materials.
        {"SortBtn_3", SortType::TypeSort, {unit.get(), piece.get(), lowPiece.get(), scrolls.get(), pieces.get()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SortBy(c.button);
        EXPECT_EQ(inventory().sortType, c.type);
        EXPECT_EQ(Listed(inventory()), c.order);
        // The choice is saved at once, not when the screen closes.
        EXPECT_EQ(BaseSave::LoadBinary<int>(InventorySort::SaveKey), static_cast<int>(c.type));
        EXPECT_EQ(Text(inventory(), InventoryPopup::SortCaption),
                  Word(GlobalData::WORDNAME::WordUI, InventorySort::CaptionWord(c.type)));
    }
}

TEST_F(InventorySortTest, EqualItemsKeepTheirListOrderAndTheLayoutFollowsTheOrder) {
    // Two pieces alike in kind, tier and level, so nothing but their place in the player's list
    // can order them. The third is added last but has tier 4, which proves that a sort really took
    // place.
    const auto first = OwnPiece(9, 1, 3);
    const auto second = OwnPiece(9, 1, 3);
    const auto strongest = OwnPiece(10, 4, 3);
    OpenScene();
    OpenInventory();
    EXPECT_EQ(Listed(inventory()), (std::vector<const Item*>{strongest.get(), first.get(), second.get()}));
    // The slots stand in the grid in list order: left to right.
    const std::vector<ItemSlot*> slots = Slots(inventory());
    // The list order alone would not show on screen; the slot objects have to be moved in the grid
    // as well.
    EXPECT_LT(slots[0]->transform()->localPosition().x, slots[1]->transform()->localPosition().x);
    EXPECT_LT(slots[1]->transform()->localPosition().x, slots[2]->transform()->localPosition().x);
}

TEST_F(InventorySortTest, TheStoredOrderIsReadAtTheNextStart) {
    const auto unit = OwnUnit(2, 1, 3);
    const auto piece = OwnPiece(4, 2, 9);
    OpenScene();
    OpenInventory();
    SortBy("SortBtn_2");
    // The next start of the game.
    OpenScene();
    // Checked before the inventory is opened, so the order comes from the save read at the start
    // and not from a press.
    EXPECT_EQ(inventory().sortType, SortType::LevelSort);
    OpenInventory();
    EXPECT_EQ(Listed(inventory()), (std::vector<const Item*>{piece.get(), unit.get()}));
    EXPECT_EQ(Text(inventory(), InventoryPopup::SortCaption), Word(GlobalData::WORDNAME::WordUI, "Level"));
}

TEST_F(InventorySortTest, AStoredNumberThatNamesNoOrderReadsAsTheRankOrder) {
    const auto unit = OwnUnit(2, 1, 3);
    const auto piece = OwnPiece(4, 2, 9);
    // Numbers on both sides of the valid range. Each must fall back to the rank order, which is
    // stored as 0.
    for (int stored : {7, -1, 3}) {
        SCOPED_TRACE(stored);
        // A new capture in each round, so the single warning expected below belongs to this number
        // alone.
        engine::LogCapture log;
        BaseSave::SaveBinary<int>(InventorySort::SaveKey, stored);
        OpenScene();
        OpenInventory();
        EXPECT_EQ(inventory().sortType, SortType::RateSort);
        EXPECT_EQ(Listed(inventory()), (std::vector<const Item*>{unit.get(), piece.get()}));
        EXPECT_EQ(Text(inventory(), InventoryPopup::SortCaption), Word(GlobalData::WORDNAME::WordUI, "Rank"));
        EXPECT_EQ(log.Count(engine::LogType::Warning, "Sort.sav"), 1);
        // The unusable number is gone from the save after one opening, so the next start finds a
        // valid order.
        EXPECT_EQ(BaseSave::LoadBinary<int>(InventorySort::SaveKey), 0) << "the fetch's sort stores the order used";
    }
}

// A player's first start: with no save the order and its caption must already be right before the
// inventory is opened.
TEST_F(InventorySortTest, WithoutAStoredOrderTheRankOrderIsUsed) {
    OpenScene();
    EXPECT_EQ(inventory().sortType, SortType::RateSort);
    EXPECT_EQ(Text(inventory(), InventoryPopup::SortCaption), Word(GlobalData::WORDNAME::WordUI, "Rank"));
}

} // namespace
} // namespace inventory::test::popups_inventory_InventorySortTest
