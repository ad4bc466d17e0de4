#pragma once

#include "../hero/HeroTest.h"

#include "common/DataManager.h"
#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFormat.h"
#include "popups/hero/CharacterInfoScreen.h"
#include "popups/hero/HeroPopup.h"
#include "popups/inventory/HeroWearPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/ItemSlot.h"
#include "popups/inventory/MergeScreen.h"
#include "popups/unit/UnitPreview.h"
#include "scenes/HeroScreens.h"
#include "scenes/InventoryScreens.h"
#include "scenes/UiKit.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace inventory::test {

// The unit details as the inventory sees them, recording what it was asked.
using hero::test::FakeDetails;

// The synthesis screen as the inventory and its slots see it: the candidates it finds per view are
// set by the test; what it is asked is recorded.
class FakeMerge : public engine::Component, public MergeScreen {
public:
    void SetCurrentInventory(InventoryView view) override { current = view; }
    void SetOpenPopUp() override { opened.push_back(current); }
    void AbleItemsCheck(InventoryView view) override {
        checked.push_back(view);
        found = candidates[view];
    }
    const std::vector<std::shared_ptr<Item>>& MergeAbleItem() const override { return found; }
    void ChoiceMergeItem(const std::shared_ptr<Item>& item, engine::Transform* slot) override {
        chosen.emplace_back(item, slot);
    }

    std::map<InventoryView, std::vector<std::shared_ptr<Item>>> candidates;
    std::vector<std::shared_ptr<Item>> found;
    InventoryView current = InventoryView::All;
    std::vector<InventoryView> opened;
    std::vector<InventoryView> checked;
    std::vector<std::pair<std::shared_ptr<Item>, engine::Transform*>> chosen;
};

// The one-unit preview as the unit panel drives it.
class RecordingPreview : public engine::Component, public UnitPreview {
public:
    void PlayerActive(const CommonStatusInfo& unit) override { shown.push_back(unit.index); }
    std::vector<int> shown;
};

// A scene of the inventory, the hero screen and its weapon and armour chooser as the lobby places
// them, with the unit details and the synthesis screen recorded by fakes, the shipped tables, words
// and pictures, a fresh player of account level 10 and the request queue answered by a recording
// server.
class InventoryTest : public ui::test::UiTest {
protected:
    static constexpr const char* InventoryScene = "InventoryScene";

    InventoryTest() {
        UserData::SetView(nullptr);
        UserData::Instance().Clear();
        data().userInfo.userLevel = 10;
        ui::test::LoadShippedTables(world);
        ui::test::FillSpriteZip();
        PlaceSoundSystem();
        engine::SceneManager::RegisterScene(InventoryScene, [this](engine::Scene&) { BuildScene(); });
    }
    ~InventoryTest() override {
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        SpriteZip::Instance().Clear();
    }

    // Loads the scene with the player state as the test set it up, and answers the start-up's fetch.
    void OpenScene() {
        engine::SceneManager::LoadScene(InventoryScene);
        world.Step(2);
        Settle();
    }
    // Opens the inventory and answers its fetch.
    void OpenInventory() {
        inventory().SetOpenPopUp();
        Settle();
    }
    // Answers what is queued until the queue stays idle.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            net.ReplyAll();
            world.Step();
        }
    }

    static UserData& data() { return UserData::Instance(); }
    static Goodsinfo& goods() { return UserData::Instance().goodsinfo; }
    InventoryPopup& inventory() const { return *inventoryPopup; }
    HeroWearPopup& chooser() const { return *wearPopup; }
    HeroPopup& heroes() const { return *heroScreens.heroPopup; }

    // A new owned copy of normal unit `kind`.
    static std::shared_ptr<Item> OwnUnit(int kind, int level = 1, int tier = 0) {
        UserData::ItemList& copies = data().ownItemList[ItemType::Unit][kind];
        auto unit = std::make_shared<Item>(kind, 500 + kind * 10 + static_cast<int>(copies.size()),
                                           static_cast<int>(copies.size()), level, tier, CommonStatusInfo::NoSlots);
        copies.push_back(unit);
        return unit;
    }
    // A new owned equipment piece of an index, free or worn by a hero.
    static std::shared_ptr<Item> OwnPiece(int index, int tier, int level, int wearer = -1) {
        UserData::ItemList& list = data().ownItemList[ItemType::Equipment][index];
        auto piece = std::make_shared<Item>(ItemType::Equipment, index < 3 ? 0 : 1, index,
                                            100 + index * 10 + static_cast<int>(list.size()),
                                            static_cast<int>(list.size()), level, tier, wearer);
        list.push_back(piece);
        return piece;
    }
    // The count of a material: kind 0 scrolls, 1 tickets, 2 hero pieces.
    static std::shared_ptr<Item> Material(int kind, int index, int count) {
        std::shared_ptr<Item> material =
            data().ownItemList[ItemType::Material][kind].at(static_cast<std::size_t>(index));
        material->count = count;
        return material;
    }
    static void ClearMaterials() {
        for (auto& [kind, materials] : data().ownItemList[ItemType::Material])
            for (const std::shared_ptr<Item>& material : materials)
                material->count = 0;
    }
    // Hero `index`, owned, of a level.
    static std::shared_ptr<Unit> OwnHero(int index, int level = 1) {
        std::shared_ptr<Unit> hero = data().heroList[static_cast<std::size_t>(index)];
        hero->isOwn = true;
        hero->level = level;
        return hero;
    }
    // The hero's weapon and armour indexes from the player table.
    static std::pair<int, int> WearIndexes(int hero) {
        const PlayerData& row = *DataManager::Instance().playerDatas->at(hero);
        return {row.useAbleAttItemIndex, row.useAbleDefItemIndex};
    }

    // The listed slots of a list screen, in list order.
    static std::vector<ItemSlot*> Slots(const SimpleUI& list) {
        std::vector<ItemSlot*> slots;
        for (const auto& listed : list.scrollslots)
            slots.push_back(listed->GetComponent<ItemSlot>());
        return slots;
    }
    static std::vector<const Item*> Listed(const SimpleUI& list) {
        std::vector<const Item*> items;
        for (const ItemSlot* slot : Slots(list))
            items.push_back(slot->item.get());
        return items;
    }
    // The listed slot that shows `item`; none (a failure) when none does.
    static ItemSlot* SlotOf(const SimpleUI& list, const Item& item) {
        for (ItemSlot* slot : Slots(list))
            if (slot->item.get() == &item) return slot;
        ADD_FAILURE() << "the item is not listed";
        return nullptr;
    }
    // A press on a slot's button, dispatched the frame after. A slot made in this frame starts (and
    // takes presses) in the next.
    void Press(const SimpleUI& slot) {
        world.Step();
        slot.btns[ItemSlot::SlotButton]->onClick.Invoke();
        world.Step();
    }
    void Press(const SimpleUI& screen, const std::string& button) {
        screen.GetButton(button)->onClick.Invoke();
        world.Step();
    }

    static engine::Text* TextOf(const SimpleUI& screen, int index) {
        return screen.textBoxes.at(static_cast<std::size_t>(index)).textBoxes.get();
    }
    static std::string Text(const SimpleUI& screen, int index) { return TextOf(screen, index)->text; }
    static engine::Image* ImageOf(const SimpleUI& screen, int index) {
        return screen.images.at(static_cast<std::size_t>(index)).get();
    }
    static bool Badge(const SimpleUI& screen, int index) {
        return screen.noticeObject.at(static_cast<std::size_t>(index))->activeSelf();
    }
    static bool Shown(const SimpleUI& screen, int object) {
        return screen.uiObjs.at(static_cast<std::size_t>(object))->gameObject()->activeSelf();
    }
    static bool ButtonShown(const SimpleUI& screen, int button) {
        return screen.btns.at(static_cast<std::size_t>(button))->gameObject()->activeSelf();
    }
    static std::string Word(GlobalData::WORDNAME table, const std::string& key) {
        return GlobalData::Instance().GetWord(table, key);
    }
    int Sent(NetWorkURLType type) const {
        int count = 0;
        for (const auto& packet : net.sent)
            count += packet.netWorkURLType == type ? 1 : 0;
        return count;
    }

    InventoryPopup* inventoryPopup = nullptr;
    HeroWearPopup* wearPopup = nullptr;
    HeroScreens heroScreens;
    FakeDetails* details = nullptr;
    FakeMerge* merge = nullptr;
    RecordingPreview* preview = nullptr;
    RecordingNetWork net;

private:
    void BuildScene() {
        engine::GameObject* canvas = UiKit::Canvas("InventoryCanvas", 10);
        UiKit::Image(UiKit::Fill("Background", canvas->transform()), {0.2f, 0.32f, 0.28f, 1.0f});
        engine::GameObject* screens = UiKit::Fill("Screens", canvas->transform());
        engine::GameObject* popups = UiKit::Fill("Popups", canvas->transform());
        heroScreens = PlaceHeroScreens(screens->transform(), popups->transform());
        inventoryPopup = BuildInventoryPopup(screens->transform())->GetComponent<InventoryPopup>();
        wearPopup = BuildHeroWearPopup(popups->transform(), heroScreens.heroPopup)->GetComponent<HeroWearPopup>();
        details = engine::GameObject::Create("CharacterInfoPopup")->AddComponent<FakeDetails>();
        merge = engine::GameObject::Create("MergePopup")->AddComponent<FakeMerge>();
        inventoryPopup->characterInfoPopup = engine::Ref<CharacterInfoScreen>(details);
        inventoryPopup->mergePopup = engine::Ref<MergeScreen>(merge);
        preview = inventoryPopup->mIniInGameInfo.component()->gameObject()->AddComponent<RecordingPreview>();
        inventoryPopup->mIniInGameInfo = engine::Ref<UnitPreview>(preview);
    }
};

} // namespace inventory::test
