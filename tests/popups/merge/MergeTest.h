#pragma once

#include "../../common/RecordingNetWork.h"
#include "../../ui/ShippedGame.h"
#include "../../ui/UiTest.h"

#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/SceneManager.h"
#include "popups/inventory/ItemSlot.h"
#include "popups/merge/MergePopup.h"
#include "popups/merge/MergeResultPopup.h"
#include "scenes/MergeScreens.h"
#include "scenes/UiKit.h"
#include "ui/LobbyStateView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace merge::test {

// The inventory as the synthesis screen sees it: its openings are counted.
class FakeInventory : public SimpleUI {
public:
    void SetOpenPopUp() override { ++opened; }
    int opened = 0;
};

// A scene of the synthesis screen and its result popup as the lobby places them, the inventory
// counted by a fake, the shipped tables, words, pictures and sounds, a fresh player of account
// level 10 whose state plays the lobby's interface sounds, and the request queue answered by a
// recording server.
class MergeTest : public ui::test::UiTest {
protected:
    static constexpr const char* MergeScene = "MergeScene";

    MergeTest() {
        UserData::SetView(std::make_unique<LobbyStateView>());
        UserData::Instance().Clear();
        data().userInfo.userLevel = 10;
        ui::test::LoadShippedTables(world);
        ui::test::FillSpriteZip();
        PlaceSoundSystem();
        engine::SceneManager::RegisterScene(MergeScene, [this](engine::Scene&) { BuildScene(); });
        engine::SceneManager::LoadScene(MergeScene);
        world.Step(2);
    }
    ~MergeTest() override {
        UserData::SetView(nullptr);
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        SpriteZip::Instance().Clear();
    }

    static UserData& data() { return UserData::Instance(); }
    static Goodsinfo& goods() { return UserData::Instance().goodsinfo; }
    MergePopup& merge() const { return *mergePopup; }
    MergeResultPopup& result() const { return *resultPopup; }

    // Opens the screen on a view, as the inventory's synthesis buttons do.
    void Open(InventoryView view) {
        merge().SetCurrentInventory(view);
        merge().SetOpenPopUp();
        world.Step();
    }
    // Answers what is queued, frame by frame, until the queue stays idle.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            net.ReplyAll();
            world.Step();
        }
    }

    // A new owned copy of normal unit `kind`, in no party; its server row is unique.
    static std::shared_ptr<Item> OwnUnit(int kind, int level = 1, int tier = 0) {
        UserData::ItemList& copies = data().ownItemList[ItemType::Unit][kind];
        auto unit = std::make_shared<Item>(kind, NextRow(), static_cast<int>(copies.size()), level, tier,
                                           CommonStatusInfo::NoSlots);
        copies.push_back(unit);
        return unit;
    }
    // A new owned equipment piece of an index, free or worn by a hero.
    static std::shared_ptr<Item> OwnPiece(int index, int level = 1, int tier = 0, int wearer = -1) {
        UserData::ItemList& list = data().ownItemList[ItemType::Equipment][index];
        auto piece = std::make_shared<Item>(ItemType::Equipment, index < 3 ? 0 : 1, index, NextRow(),
                                            static_cast<int>(list.size()), level, tier, wearer);
        list.push_back(piece);
        return piece;
    }
    // A new owned item of a view's type.
    static std::shared_ptr<Item> Own(InventoryView view, int kind, int level = 1, int tier = 0) {
        return view == InventoryView::Unit ? OwnUnit(kind, level, tier) : OwnPiece(kind, level, tier);
    }
    // Puts a unit at a place of a stage kind's party, without a request.
    static void Seat(const std::shared_ptr<Item>& unit, StageType stageType, int place) {
        (*unit->slotIndexs)[static_cast<std::size_t>(stageType)] = place;
    }
    static int NextRow() {
        static int row = 100;
        return ++row;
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
    // The listed slots that are shown, in list order.
    static std::vector<const Item*> ShownItems(const SimpleUI& list) {
        std::vector<const Item*> items;
        for (const ItemSlot* slot : Slots(list))
            if (slot->gameObject()->activeSelf()) items.push_back(slot->item.get());
        return items;
    }
    static ItemSlot* SlotOf(const SimpleUI& list, const Item& item) {
        for (ItemSlot* slot : Slots(list))
            if (slot->item.get() == &item) return slot;
        ADD_FAILURE() << "the item is not listed";
        return nullptr;
    }
    static bool Badge(const ItemSlot& slot) { return slot.noticeObject.at(ItemSlot::Badge)->activeSelf(); }
    // A press on the slot of an item, dispatched the frame after, as a finger's would be.
    void Pick(const Item& item) {
        ItemSlot* slot = SlotOf(merge(), item);
        ASSERT_NE(slot, nullptr);
        slot->btns[ItemSlot::SlotButton]->onClick.Invoke();
        world.Step();
    }
    void Press(const SimpleUI& screen, const std::string& button) {
        screen.GetButton(button)->onClick.Invoke();
        world.Step();
    }

    // The face and state of a merge button.
    bool Enabled(int button) const { return merge().btns.at(static_cast<std::size_t>(button))->interactable(); }
    bool Face(int button, int pic) const {
        return merge().btns.at(static_cast<std::size_t>(button))->GetComponent<engine::Image>()->sprite ==
               merge().pics.at(static_cast<std::size_t>(pic));
    }
    bool MarkerShown(int position) const {
        return merge().images.at(static_cast<std::size_t>(position))->gameObject()->activeSelf() &&
               merge().uiObjs.at(static_cast<std::size_t>(position))->gameObject()->activeSelf();
    }

    int Sent(NetWorkURLType type) const {
        return static_cast<int>(std::count_if(net.sent.begin(), net.sent.end(),
                                              [type](const auto& packet) { return packet.netWorkURLType == type; }));
    }
    // The packets sent of an endpoint.
    std::vector<NetWorkServeDatas> SentOf(NetWorkURLType type) const {
        std::vector<NetWorkServeDatas> packets;
        for (const auto& packet : net.sent)
            if (packet.netWorkURLType == type) packets.push_back(packet);
        return packets;
    }
    // The two values of a synthesis request: the count and the array.
    static std::pair<int, std::vector<std::int32_t>> MergeValues(const NetWorkServeDatas& packet) {
        return {std::get<std::int32_t>(packet.requestValue.at(0)),
                std::get<std::vector<std::int32_t>>(packet.requestValue.at(1))};
    }
    static NetWorkURLType MergeEndpoint(InventoryView view) {
        return view == InventoryView::Unit ? NetWorkURLType::POST_UseUnitMerge : NetWorkURLType::POST_UseEquipmentMerge;
    }
    static int Progress(QuestType type, int index) {
        return data().questList[type].at(static_cast<std::size_t>(index)).currentClearValue;
    }
    static std::string MergeSound() { return GameStatic::effectSoundNames.at(EffectSoundTypes::Interface).at(3); }

    MergePopup* mergePopup = nullptr;
    MergeResultPopup* resultPopup = nullptr;
    FakeInventory* inventory = nullptr;
    RecordingNetWork net;

private:
    void BuildScene() {
        engine::GameObject* canvas = UiKit::Canvas("MergeCanvas", 10);
        engine::GameObject* popups = UiKit::Fill("Popups", canvas->transform());
        mergePopup = BuildMergePopup(popups->transform())->GetComponent<MergePopup>();
        resultPopup = BuildMergeResultPopup(popups->transform())->GetComponent<MergeResultPopup>();
        inventory = engine::GameObject::Create("InventoryPopup")->AddComponent<FakeInventory>();
        mergePopup->inventoryPopup = engine::Ref<SimpleUI>(inventory);
        mergePopup->mergeResultPopup = resultPopup;
    }
};

} // namespace merge::test
