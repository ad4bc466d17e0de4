// The synthesis in the real headless lobby, driven by clicks: opened from the inventory, a triple
// picked and merged, then everything merged at once, and back to the inventory.
#include "../../ui/LobbyTest.h"

#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/ItemSlot.h"
#include "popups/merge/MergePopup.h"
#include "popups/merge/MergeResultPopup.h"

namespace popups_merge_MergeLobbyTest {

namespace {

using engine::test::UiDriver;

// Plays the whole synthesis through simulated clicks in the lobby scene, without calling the
// screens' methods to act. Units are put into the player's list first, then the lobby is opened,
// and the inventory, the synthesis screen and the result popup are each reached from the one
// before. Settle or a stepping loop lets requests finish between clicks, since the later steps
// depend on their effects.
class MergeLobbyTest : public ui::test::LobbyTest {
protected:
    MergeLobbyTest() { data().userInfo.userLevel = 10; }

    static std::shared_ptr<Item> OwnUnit(int kind, int row) {
        UserData::ItemList& copies = data().ownItemList[ItemType::Unit][kind];
        // The list index is the size before the unit is added, so it equals the unit's place in
        // the list.
        auto unit = std::make_shared<Item>(kind, row, static_cast<int>(copies.size()), 1, 0, CommonStatusInfo::NoSlots);
        copies.push_back(unit);
        return unit;
    }
    void ClickButton(const SimpleUI& screen, const char* name) {
        // Clicks at the button's place on the screen, so the press takes the way of a real touch;
        // the step after it lets the frame handle it.
        finger.Click(UiDriver::ScreenPoint(*screen.GetButton(name)->gameObject()));
        world.Step();
    }
    void ClickSlot(const MergePopup& merge, const Item& item) {
        // Slots are looked up by item address on every call, because the first pick reorders the
        // list and a remembered slot could lie elsewhere.
        for (const auto& listed : merge.scrollslots)
            if (auto* slot = listed->GetComponent<ItemSlot>(); slot->item.get() == &item) {
                finger.Click(UiDriver::ScreenPoint(*slot->btns[ItemSlot::SlotButton]->gameObject()));
                world.Step();
                return;
            }
        // Reached only when no slot matched, as a match returns from inside the loop.
        FAIL() << "the item is not listed";
    }
};

TEST_F(MergeLobbyTest, ClicksOpenTheSynthesisFromTheInventoryMergeATripleAndMergeAll) {
    std::vector<std::shared_ptr<Item>> triple, more;
    for (int i = 0; i < 3; ++i)
        triple.push_back(OwnUnit(2, 10 + i));
    for (int i = 0; i < 6; ++i)
        more.push_back(OwnUnit(5, 20 + i));
    OpenLobby();
    Settle();
    finger.Click("InventoryTogle");
    Settle();
    auto& inventory = Named<InventoryPopup>("InventoryPopup");
    auto& merge = Named<MergePopup>("MergePopup");
    auto& result = Named<MergeResultPopup>("MergeResultPopup");
    ASSERT_TRUE(inventory.popupActive());
    EXPECT_TRUE(inventory.noticeObject[InventoryPopup::UnitMergeBadge]->activeSelf());

    ClickButton(inventory, "MergeUnitOpenBtn");
    ASSERT_TRUE(merge.popupActive());
    EXPECT_FALSE(inventory.popupActive());
    // Three units of kind 2 and six of kind 5 fill nine slots. They give one and two candidates,
    // three together.
    EXPECT_EQ(merge.scrollslots.size(), 9u);
    EXPECT_EQ(merge.mergeAbleItem.size(), 3u);

    for (const auto& item : triple)
        ClickSlot(merge, *item);
    ASSERT_EQ(merge.mergeCount, 3);
    ClickButton(merge, "MergeBtn");
    Settle();
    EXPECT_EQ(triple[0]->tier, 1);
    EXPECT_EQ(data().ownItemList[ItemType::Unit][2], (UserData::ItemList{triple[0]}));
    ASSERT_TRUE(result.popupActive());
    ClickButton(result, "DoneBtn");
    EXPECT_FALSE(result.popupActive());

    ClickButton(merge, "MergeAllBtn");
    // Answers waiting requests at each check until the merge-all has ended, with a limit of 100
    // steps.
    ASSERT_TRUE(world.StepUntil(
        [&] {
            net.ReplyAll();
            return !merge.mergeOn;
        },
        100));
    // Six units of tier 0 make two of tier 1, one kept per triple, and the result popup lists
    // those two.
    EXPECT_EQ(data().ownItemList[ItemType::Unit][5].size(), 2u);
    for (const auto& kept : data().ownItemList[ItemType::Unit][5])
        EXPECT_EQ(kept->tier, 1);
    ASSERT_TRUE(result.popupActive());
    EXPECT_EQ(result.scrollslots.size(), 2u);
    ClickButton(result, "DoneBtn");

    ClickButton(merge, "CancleBtn");
    // The inventory reopens only after its data has been fetched, so the requests must finish
    // before it is checked.
    Settle();
    EXPECT_FALSE(merge.popupActive());
    EXPECT_TRUE(inventory.popupActive()) << "reopened after its fetch";
}

} // namespace

} // namespace popups_merge_MergeLobbyTest
