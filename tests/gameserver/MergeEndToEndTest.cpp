// The synthesis against the local game server, driven by clicks in the real lobby with the real
// request queue, transport and reply conversion: a hand merge and a merge-all of normal units and of
// equipment pieces. A fresh download of the units, the equipment, the scrolls and the gold then agrees
// with what the client holds.
#include "LobbyEndToEnd.h"
#include "LobbyTutorialsDone.h"

#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/ItemSlot.h"
#include "popups/merge/MergePopup.h"
#include "popups/merge/MergeResultPopup.h"

#include <tuple>

namespace gameserver::test::gameserver_MergeEndToEndTest {
namespace {

using network::test::GameWorld;
using T = NetWorkURLType;

UserData& Data() {
    return UserData::Instance();
}

// What a list holds of one item: kind, server row, level, tier.
using ItemState = std::tuple<int, int, int, int>;
std::vector<ItemState> Items(ItemType type) {
    std::vector<ItemState> items;
    for (const auto& [kind, list] : Data().ownItemList[type])
        for (const std::shared_ptr<Item>& item : list)
            items.emplace_back(item->index, item->severTableIndex, item->level, item->tier);
    return items;
}

class MergeEndToEndTest : public LobbyEndToEnd {
protected:
    // A new free item of a kind, level and tier on the server; the next download brings it.
    static void AddUnit(int kind, int level) {
        std::vector<RequestValue> values{false, kind, -1, level, 0};
        values.insert(values.end(), 10, -1);
        UserData::Request(T::POST_UseNormalCharacts, HTTPMethods::POST, std::move(values));
    }
    static void AddPiece(int kind, int level) {
        UserData::Request(T::POST_UseEquipments, HTTPMethods::POST, {false, kind, -1, level, 0, -1});
    }

    static MergePopup& Merge() { return *GlobalData::FindObjectScript<MergePopup>("MergePopup"); }
    static MergeResultPopup& Result() { return *GlobalData::FindObjectScript<MergeResultPopup>("MergeResultPopup"); }
    static InventoryPopup& Inventory() { return *GlobalData::FindObjectScript<InventoryPopup>("InventoryPopup"); }

    static Item& Nth(ItemType type, int kind, std::size_t position) {
        return *Data().ownItemList[type][kind].at(position);
    }
    void ClickItem(const Item& item) {
        for (const auto& listed : Merge().scrollslots)
            if (auto* slot = listed->GetComponent<ItemSlot>(); slot->item.get() == &item) {
                ClickAt(*slot->btns[ItemSlot::SlotButton]->gameObject());
                return;
            }
        FAIL() << "the item of row " << item.severTableIndex << " is not listed";
    }
    // Opens the synthesis of a view from the inventory's all-items view.
    void OpenMerge(const char* button) {
        ClickAt(*Inventory().GetButton(button)->gameObject());
        ASSERT_TRUE(Merge().popupActive()) << button;
    }
    // The three items picked in order and merged; the result closed.
    void MergeByHand(const std::vector<Item*>& triple) {
        for (Item* item : triple)
            ClickItem(*item);
        ASSERT_EQ(Merge().mergeCount, 3);
        ClickAt(*Merge().GetButton("MergeBtn")->gameObject());
        ASSERT_TRUE(game->StepUntil([] { return !Merge().mergeOn; }, 2000));
        ASSERT_TRUE(Idle());
        ASSERT_TRUE(Result().popupActive());
        ClickAt(*Result().GetButton("DoneBtn")->gameObject());
    }
    void MergeAll() {
        ClickAt(*Merge().GetButton("MergeAllBtn")->gameObject());
        ASSERT_TRUE(game->StepUntil([] { return !Merge().mergeOn; }, 2000));
        ASSERT_TRUE(Idle());
        ASSERT_TRUE(Result().popupActive());
        ClickAt(*Result().GetButton("DoneBtn")->gameObject());
    }
};

TEST_F(MergeEndToEndTest, AFreshDownloadAgreesWithTheListsScrollsAndGoldTheSynthesisLeft) {
    // A new guest's first run goes into the campaign battle; there it clears stage 0 and the server
    // gets two more units of kind 5 at level 4, five more of kind 7, and pieces of kinds 4 and 9.
    ASSERT_TRUE(Run("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    Data().SaveUserData(T::POST_ClearMainStageInfo);
    ReportLobbyTutorialsDone();
    for (int level : {4, 4})
        AddUnit(5, level);
    for (int level : {3, 7, 7, 1, 1})
        AddUnit(7, level);
    for (int level : {1, 4, 4})
        AddPiece(4, level);
    for (int level : {3, 7, 7})
        AddPiece(9, level);
    ASSERT_TRUE(Idle());

    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    ASSERT_EQ(Data().ownItemList[ItemType::Unit][5].size(), 3u);
    ASSERT_EQ(Data().ownItemList[ItemType::Unit][7].size(), 6u);
    ASSERT_EQ(Nth(ItemType::Unit, 5, 0).level, 1) << "the unit of the first run";
    const int scrolls = Data().goodsinfo.experienceScroll[0];
    const int gold = Data().goodsinfo.gold;
    Click("InventoryTogle");
    ASSERT_TRUE(Inventory().popupActive());

    // Units: the level-1 unit kept with two of level 4 (9 scrolls each); then every triple of kind 7.
    OpenMerge("MergeUnitOpenBtn");
    Item& keptUnit = Nth(ItemType::Unit, 5, 0);
    MergeByHand({&keptUnit, &Nth(ItemType::Unit, 5, 1), &Nth(ItemType::Unit, 5, 2)});
    EXPECT_EQ(keptUnit.tier, 1);
    EXPECT_EQ(Data().goodsinfo.experienceScroll[0], scrolls + 18);
    MergeAll();
    ASSERT_EQ(Data().ownItemList[ItemType::Unit][7].size(), 2u);
    for (const auto& kept : Data().ownItemList[ItemType::Unit][7])
        EXPECT_EQ(std::pair(kept->level, kept->tier), std::pair(7, 1));
    EXPECT_EQ(Data().goodsinfo.experienceScroll[0], scrolls + 18 + 5) << "the level-3 and level-1 units";
    // What the client made of the units, before the inventory downloads them again.
    const std::vector<ItemState> units = Items(ItemType::Unit);
    const int scrollsAfter = Data().goodsinfo.experienceScroll[0];
    Click("CancleBtn");
    ASSERT_TRUE(game->StepUntil([] { return Inventory().popupActive(); }, 2000)) << "reopened after its fetch";

    // Equipment: the level-1 piece kept with two of level 4 (4,500 gold each); then kind 9's triple.
    OpenMerge("MergeEquipmentOpenBtn");
    Item& keptPiece = Nth(ItemType::Equipment, 4, 0);
    MergeByHand({&keptPiece, &Nth(ItemType::Equipment, 4, 1), &Nth(ItemType::Equipment, 4, 2)});
    EXPECT_EQ(keptPiece.tier, 1);
    MergeAll();
    ASSERT_EQ(Data().ownItemList[ItemType::Equipment][9].size(), 1u);
    EXPECT_EQ(std::pair(Nth(ItemType::Equipment, 9, 0).level, Nth(ItemType::Equipment, 9, 0).tier), std::pair(7, 1));
    EXPECT_EQ(Data().goodsinfo.gold, gold + 9'000 + 16'000);
    const std::vector<ItemState> pieces = Items(ItemType::Equipment);
    const int goldAfter = Data().goodsinfo.gold;
    Click("CancleBtn");
    ASSERT_TRUE(game->StepUntil([] { return Inventory().popupActive(); }, 2000));
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;

    // A fresh download replaces the client's lists and counts with the server's.
    Data().goodsinfo.experienceScroll[0] = -1;
    Data().goodsinfo.gold = -1;
    for (T type : {T::Get_NormalCharacts, T::Get_Equipments, T::Get_ExpAndTickets, T::Get_Moneys})
        UserData::Request(type, HTTPMethods::GET, {});
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Items(ItemType::Unit), units);
    EXPECT_EQ(Items(ItemType::Equipment), pieces);
    EXPECT_EQ(Data().goodsinfo.experienceScroll[0], scrollsAfter);
    EXPECT_EQ(Data().goodsinfo.gold, goldAfter);
}

} // namespace
} // namespace gameserver::test::gameserver_MergeEndToEndTest
