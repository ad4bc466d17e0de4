// The hero's weapon and armour chooser and the inventory's equipment level-up against the local game
// server, driven by clicks in the real lobby with the real request queue, transport and reply
// conversion: a piece worn, a piece moved from one hero to another, a piece taken off and a piece
// levelled up; the next login downloads the same pieces and gold.
#include "LobbyTutorialsDone.h"
#include "LobbyEndToEnd.h"

#include "common/DataManager.h"
#include "popups/hero/HeroPopup.h"
#include "popups/inventory/HeroWearPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/ItemSlot.h"

namespace gameserver::test::gameserver_InventoryEndToEndTest {
namespace {

using network::test::GameWorld;

// What the equipment lists hold of one piece.
struct PieceState {
    int index, row, level, tier, wearer;
    bool operator==(const PieceState&) const = default;
};
std::vector<PieceState> Pieces() {
    std::vector<PieceState> pieces;
    for (const auto& [index, list] : UserData::Instance().ownItemList[ItemType::Equipment])
        for (const std::shared_ptr<Item>& piece : list)
            pieces.push_back({piece->index, piece->severTableIndex, piece->level, piece->tier, piece->useState});
    return pieces;
}
std::ostream& operator<<(std::ostream& out, const PieceState& piece) {
    return out << "{index " << piece.index << ", row " << piece.row << ", Lv " << piece.level << ", tier " << piece.tier
               << ", worn by " << piece.wearer << "}";
}

UserData& Data() {
    return UserData::Instance();
}

class InventoryEndToEndTest : public LobbyEndToEnd {
protected:
    void SelectHero(int hero) {
        auto& heroes = *GlobalData::FindObjectScript<HeroPopup>("HeroPopup");
        for (const auto& listed : heroes.scrollslots)
            if (HeroSlot* slot = listed->GetComponent<HeroSlot>(); slot->unit->index == hero) {
                ClickAt(*slot->btns[0]->gameObject());
                ASSERT_EQ(heroes.ChoiceHeroUnit()->unit->index, hero);
                return;
            }
        FAIL() << "hero " << hero << " is not listed";
    }
    // Presses the slot of the piece with that server row in a list of item slots.
    void ClickPiece(const SimpleUI& list, int row) {
        for (const auto& listed : list.scrollslots)
            if (auto* slot = listed->GetComponent<ItemSlot>(); slot->item->severTableIndex == row) {
                ClickAt(*slot->btns[ItemSlot::SlotButton]->gameObject());
                return;
            }
        FAIL() << "the piece of row " << row << " is not listed";
    }
    // In the hero tab: the chooser of a slot of a hero, a press on a piece and then on `action`.
    void Choose(int hero, const char* slotButton, int row, const char* action) {
        SelectHero(hero);
        Click(slotButton);
        auto& chooser = *GlobalData::FindObjectScript<HeroWearPopup>("HeroWearPopup");
        ASSERT_TRUE(chooser.popupActive()) << slotButton;
        ClickPiece(chooser, row);
        Click(action);
        EXPECT_FALSE(chooser.popupActive()) << action;
    }
    static int RowOf(int index, std::size_t position) {
        return Data().ownItemList[ItemType::Equipment][index].at(position)->severTableIndex;
    }
    static Item& PieceOf(int row) {
        for (const auto& [index, list] : Data().ownItemList[ItemType::Equipment])
            for (const std::shared_ptr<Item>& piece : list)
                if (piece->severTableIndex == row) return *piece;
        throw std::runtime_error("no piece of row " + std::to_string(row));
    }
};

TEST_F(InventoryEndToEndTest, TheNextLoginDownloadsThePiecesAndTheGoldAsTheLobbyLeftThem) {
    // A new guest's first run goes into the campaign battle; there it clears stage 0, gains some account levels, two
    // heroes who wear the same armour, two weapons of the first hero, an armour piece and gold.
    ASSERT_TRUE(Run("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    const auto& rows = *DataManager::Instance().playerDatas;
    int first = -1;
    int second = -1;
    for (int a = 0; a < 12 && second < 0; ++a)
        for (int b = a + 1; b < 12 && second < 0; ++b)
            if (rows.at(a)->useAbleDefItemIndex == rows.at(b)->useAbleDefItemIndex)
                std::tie(first, second) = std::pair(a, b);
    ASSERT_GE(second, 0);
    const int weapon = rows.at(first)->useAbleAttItemIndex;
    const int armour = rows.at(first)->useAbleDefItemIndex;
    Data().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
    ReportLobbyTutorialsDone();
    UserData::Request(NetWorkURLType::POST_UserLevelAndExpProcess, HTTPMethods::POST, {1000});
    for (int hero : {first, second}) {
        Data().heroList[static_cast<std::size_t>(hero)]->isOwn = true;
        Data().heroList[static_cast<std::size_t>(hero)]->SaveHero();
    }
    Data().AddEquipment(weapon, 1);
    Data().AddEquipment(weapon, 0);
    Data().AddEquipment(armour, 2);
    Data().goodsinfo.gold = 20'000;
    Data().SaveUserData(NetWorkURLType::POST_UseMoneys);
    ASSERT_TRUE(Idle());
    ASSERT_GE(Data().userInfo.userLevel, 3);

    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    ASSERT_EQ(Data().ownItemList[ItemType::Equipment][weapon].size(), 2u);
    ASSERT_EQ(Data().ownItemList[ItemType::Equipment][armour].size(), 1u);
    const int strongWeapon = RowOf(weapon, 0);
    const int weakWeapon = RowOf(weapon, 1);
    const int armourPiece = RowOf(armour, 0);

    Click("HeroTogle");
    // Worn: both weapons one after the other, so the first is taken off by the second; then the armour.
    Choose(first, "WeaponBtn", strongWeapon, "DoneBtn");
    Choose(first, "WeaponBtn", weakWeapon, "DoneBtn");
    Choose(first, "ArmorBtn", armourPiece, "DoneBtn");
    EXPECT_EQ(PieceOf(strongWeapon).useState, -1);
    EXPECT_EQ(PieceOf(weakWeapon).useState, first);
    // Moved: the second hero takes the first hero's armour.
    Choose(second, "ArmorBtn", armourPiece, "DoneBtn");
    EXPECT_EQ(PieceOf(armourPiece).useState, second);
    // Taken off: the first hero's weapon.
    Choose(first, "WeaponBtn", weakWeapon, "WearReleaseBtn");
    EXPECT_EQ(PieceOf(weakWeapon).useState, -1);

    // Levelled up in the inventory: level 1 to 2 for 1,000 gold.
    Click("InventoryTogle");
    auto& inventory = *GlobalData::FindObjectScript<InventoryPopup>("InventoryPopup");
    ASSERT_TRUE(inventory.popupActive());
    ClickPiece(inventory, strongWeapon);
    ASSERT_TRUE(inventory.itemInfo->activeSelf());
    Click("ItemLevelUpBtn");
    EXPECT_EQ(PieceOf(strongWeapon).level, 2);
    EXPECT_EQ(Data().goodsinfo.gold, 19'000);
    ASSERT_TRUE(Idle());
    const std::vector<PieceState> before = Pieces();
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;

    // The next login with the stored token.
    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(Pieces(), before);
    EXPECT_EQ(PieceOf(armourPiece).useState, second);
    EXPECT_EQ(PieceOf(strongWeapon).level, 2);
    EXPECT_EQ(Data().goodsinfo.gold, 19'000);
}

} // namespace
} // namespace gameserver::test::gameserver_InventoryEndToEndTest
