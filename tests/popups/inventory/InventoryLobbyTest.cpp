// The inventory tab and the hero's weapon chooser in the lobby scene as the game builds it, driven by
// clicks: the four views, a sort, an equipment level-up, the way into the synthesis screen and back,
// and a piece worn from the hero screen.
#include "../../ui/LobbyTest.h"

#include "common/DataManager.h"
#include "engine/core/Debug.h"
#include "popups/hero/HeroPopup.h"
#include "popups/inventory/HeroWearPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/ItemSlot.h"
#include "popups/unit/CharacterInfoPopup.h"

namespace inventory::test::popups_inventory_InventoryLobbyTest {
namespace {

using engine::test::UiDriver;

// Uses the full lobby scene and finds the popups by object name, so it also covers the wiring
// between screens that a scene with a single popup cannot show.
class InventoryLobbyTest : public ui::test::LobbyTest {
protected:
    static InventoryPopup& inventory() { return Named<InventoryPopup>("InventoryPopup"); }
    static HeroWearPopup& chooser() { return Named<HeroWearPopup>("HeroWearPopup"); }
    static HeroPopup& heroes() { return Named<HeroPopup>("HeroPopup"); }

    // Matches by item identity, so the caller must pass the very object held in the player data,
    // and each list entry must carry an ItemSlot.
    static ItemSlot* SlotOf(const SimpleUI& list, const Item& item) {
        for (const auto& listed : list.scrollslots)
            if (auto* slot = listed->GetComponent<ItemSlot>(); slot->item.get() == &item) return slot;
        ADD_FAILURE() << "the item is not listed";
        return nullptr;
    }
    // Clicks at the button's place on the screen rather than by name, which picks out this item's
    // slot among its siblings.
    void ClickSlot(const SimpleUI& list, const Item& item) {
        finger.Click(UiDriver::ScreenPoint(*SlotOf(list, item)->btns[ItemSlot::SlotButton]->gameObject()));
        world.Step();
    }
    // One step follows each click so that its effects are in place before the next check; requests
    // still need a Settle.
    void Click(const char* name) {
        finger.Click(name);
        world.Step();
    }
    static std::vector<const Item*> Listed(const SimpleUI& list) {
        std::vector<const Item*> items;
        for (const auto& listed : list.scrollslots)
            items.push_back(listed->GetComponent<ItemSlot>()->item.get());
        return items;
    }
};

// One continuous run in which later steps build on earlier ones: the piece levelled up in the
// inventory is the one worn at the end.
TEST_F(InventoryLobbyTest, ClicksSwitchTheViewsSortLevelUpAPieceAndWearOneFromTheHeroScreen) {
    // Created before the lobby is built, so errors logged during loading count in the final check
    // too.
    engine::LogCapture log;
    data().userInfo.userLevel = 10;
    // Exactly the price of one level-up, so the gold must end at zero.
    goods().gold = 1'000;
    // Hero 2 is owned, and the piece below takes its weapon index from the player table, so that
    // the hero can wear it later.
    data().heroList[2]->isOwn = true;
    const int weapon = DataManager::Instance().playerDatas->at(2)->useAbleAttItemIndex;
    UserData::ItemList& pieces = data().ownItemList[ItemType::Equipment][weapon];
    // Level 1, tier 0 and no wearer, under server row 71, at position 0 of its list.
    pieces.push_back(std::make_shared<Item>(ItemType::Equipment, 1, weapon, 71, 0, 1, 0, -1));
    const std::shared_ptr<Item> piece = pieces.back();
    UserData::ItemList& units = data().ownItemList[ItemType::Unit][4];
    units.push_back(std::make_shared<Item>(4, 72, 0, 6, 1, CommonStatusInfo::NoSlots));
    const std::shared_ptr<Item> unit = units.back();
    // The material entry already exists in the player data, so its count is set instead of adding
    // an item.
    const std::shared_ptr<Item> scrolls = data().ownItemList[ItemType::Material][0][0];
    scrolls->count = 30;
    // All player state is in place by now, so the lobby starts with these items.
    OpenLobby();
    Settle();
    ASSERT_EQ(main().inventoryPopup.get(), &inventory()) << "the lobby's inventory tab holds the inventory";
    // The badge belongs to the inventory screen but hangs under the lobby's tab button, where it
    // can be seen while the inventory is closed.
    EXPECT_TRUE(inventory().noticeObject[InventoryPopup::ScreenBadge]->transform()->IsChildOf(
        main().toggles[MainPopup::InventoryTab]->transform()));

    Click("InventoryTogle");
    Settle();
    ASSERT_TRUE(inventory().popupActive());
    struct Case {
        const char* tab;
        std::vector<const Item*> listed;
    };
    // The last view holds all three items and fixes their order before sorting: unit, equipment,
    // material. It also leaves that view active for the sort.
    const Case cases[] = {
        {"UnitTogle", {unit.get()}},
        {"EquipmentTogle", {piece.get()}},
        {"MaterialTogle", {scrolls.get()}},
        {"AllTogle", {unit.get(), piece.get(), scrolls.get()}},
    };
    for (const Case& c : cases) {
        Click(c.tab);
        EXPECT_EQ(Listed(inventory()), c.listed) << c.tab;
    }
    // By level: the unit of level 6 first.
    Click("SortBtn");
    Click("SortBtn_2");
    EXPECT_EQ(inventory().sortType, InventoryPopup::SortType::LevelSort);
    // Levels 6 and 1 put the unit before the piece, with the material last. This matches the order
    // before the sort, so the sortType check is what shows that the click took effect.
    EXPECT_EQ(Listed(inventory()), (std::vector<const Item*>{unit.get(), piece.get(), scrolls.get()}));

    // The piece levels up for 1,000 gold.
    ClickSlot(inventory(), *piece);
    ASSERT_TRUE(inventory().itemInfo->activeSelf());
    Click("ItemLevelUpBtn");
    // Level and gold change at once, without waiting for a server reply.
    EXPECT_EQ(piece->level, 2);
    EXPECT_EQ(goods().gold, 0);
    Click("ItemCancleBtn");
    EXPECT_FALSE(inventory().itemInfo->activeSelf());

    // The unit's details open over the inventory.
    ClickSlot(inventory(), *unit);
    EXPECT_TRUE(inventory().ActiveUnitInfo());
    // The details hold the same item object as the player data, not a copy.
    EXPECT_EQ(Named<CharacterInfoPopup>("CharacterInfoPopup").choiceUnit, unit);
    Click("HeroCloseBtn");
    EXPECT_FALSE(inventory().ActiveUnitInfo());

    // The synthesis screen opens, and its back button returns here.
    Click("MergeUnitOpenBtn");
    auto& synthesis = Named<SimpleUI>("MergePopup");
    EXPECT_TRUE(synthesis.popupActive());
    // The synthesis screen replaces the inventory, unlike the unit details, which open over it.
    EXPECT_FALSE(inventory().popupActive());
    Click("CancleBtn");
    Settle();
    EXPECT_FALSE(synthesis.popupActive());
    EXPECT_TRUE(inventory().popupActive());

    // The hero screen's weapon button opens the chooser, where the piece is worn.
    Click("HeroTogle");
    Settle();
    ASSERT_TRUE(heroes().popupActive());
    EXPECT_FALSE(inventory().popupActive());
    Click("WeaponBtn");
    ASSERT_TRUE(chooser().popupActive());
    ClickSlot(chooser(), *piece);
    Click("DoneBtn");
    Settle();
    // The wearer is stored as the hero's index, 2.
    EXPECT_EQ(piece->useState, 2);
    EXPECT_FALSE(chooser().popupActive());
    // Level 2 is the result of the level-up made in the inventory, so both screens work on one
    // shared item.
    EXPECT_EQ(TextOf(heroes(), HeroPopup::WeaponLevelText)->text, "Lv.02");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
} // namespace inventory::test::popups_inventory_InventoryLobbyTest
