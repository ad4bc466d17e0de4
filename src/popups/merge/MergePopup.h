#pragma once

#include "common/Item.h"
#include "common/ItemType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "popups/inventory/InventorySort.h"
#include "popups/inventory/InventoryView.h"
#include "popups/inventory/ItemSlot.h"
#include "popups/inventory/MergeScreen.h"
#include "popups/merge/MergeResultPopup.h"
#include "ui/SimpleUI.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The synthesis screen "MergePopup": three free normal units, or three free equipment pieces, of one
// kind and tier (4 or lower) merge into one of the next tier. The player picks a triple from the
// list (ItemSlots in state Merge; the first pick filters the list to its kind and tier) and merges
// it, or merges every complete triple at once. The kept item keeps its level and gains a tier; the
// two consumed ones are deleted and their level-ups refunded. The server is told first: the client
// applies a merge only once its synthesis request has succeeded. Closing reopens the inventory.
// The inventory and the guided tutorials ask AbleItemsCheck whether a synthesis is possible.
//
// Scene elements: btns 5 "MergeBtn" and 6 "MergeAllBtn", whose looks are pics 0 and 1 (merge-all
// disabled, enabled) and 2 and 3 (merge disabled, enabled), and anywhere "CancleBtn",
// "MergeSortBtn", "MergeSortBtn_1" to "_3"; the marker pair of choice position k (0 to 2): images k
// (the chosen item's icon) and uiObjs k (a mark laid over its slot); textBoxes 2 the sort caption and
// the words of SetLanguage.
class MergePopup : public SimpleUI, public MergeScreen {
public:
    using SortType = InventorySort::SortType;

    enum Buttons { MergeButton = 5, MergeAllButton = 6 };
    enum Pics { MergeAllOff = 0, MergeAllOn = 1, MergeOff = 2, MergeOn = 3 };
    static constexpr int SortCaption = 2;
    static constexpr int Choices = 3;
    // The candidate grid: kind indexes 0 to 17 by tiers 0 to 4.
    static constexpr int GridKinds = 18;
    static constexpr int GridTiers = 5;
    // The list: five slots a row, 10 apart, the first row 10 below the top.
    static constexpr int SlotsPerRow = 5;
    static constexpr float SlotGap = 10.0f;
    static constexpr float FirstRowGap = 10.0f;

    // Items chosen by hand, 0 to 3.
    int mergeCount = 0;
    // The inventory, reopened when this screen closes.
    engine::Ref<SimpleUI> inventoryPopup;
    engine::Ref<MergeResultPopup> mergeResultPopup;
    // The drop-down with the three sort choices.
    engine::Ref<engine::GameObject> sortBtns;
    // The synthesis candidates: one entry per complete triple, the item that completed it.
    std::vector<std::shared_ptr<Item>> mergeAbleItem;
    // The chosen items by choice position 0, 1, 2; all of one type, kind and tier.
    std::map<int, std::shared_ptr<Item>> mergeItems;
    // Which items this screen merges: Unit or Equipment.
    InventoryView inventoryView = InventoryView::Unit;
    // A merge routine runs; no other starts meanwhile.
    bool mergeOn = false;
    SortType sortType = SortType::RateSort;

    int MergeCount() const { return mergeCount; }
    const std::vector<std::shared_ptr<Item>>& MergeAbleItem() const override { return mergeAbleItem; }
    void SetCurrentInventory(InventoryView view) override { inventoryView = view; }

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;
    void StartUp() override;
    // Lists every free item of the view's type and finds its candidates; fetches nothing (the
    // inventory fetched before it opened this).
    void SetOpenPopUp() override;
    // The base close with the choice emptied, then the inventory's opening. Ignored while a merge
    // routine runs: the inventory's fetch would replace the item lists under it.
    void SetClosePopUp(int state) override;

    // Lists every free item of tier 4 or lower of the view's type, in RateSort; leaves the choice.
    void SetMergeAllItems();
    // Rebuilds the candidates of a view (Unit or Equipment), shows the badges of the listed slots of a
    // candidate's kind and tier, and sets both merge buttons.
    void AbleItemsCheck(InventoryView view) override;
    // Unpicks a chosen item, or picks it at the lowest free position; `t` is its slot's transform.
    void ChoiceMergeItem(const std::shared_ptr<Item>& item, engine::Transform* t) override;
    // Stores, saves and applies a sort order.
    void Sort(SortType type);
    // The filter of a first pick: the slots of the item's kind and tier first, the item's own slot
    // at the front; every other slot switched off.
    void Sort(const std::shared_ptr<Item>& item, ItemType type);
    // The first listed slot showing the item; the last slot when none does; none for an empty list.
    ItemSlot* GetItemSlot(const std::shared_ptr<Item>& item) const;

    // Merges the three chosen items, advancing once a frame.
    engine::Routine Merge();
    // Merges every candidate's triple: one candidate searched a frame, then one request for all.
    engine::Routine AllMerge();

private:
    // A choice of the sort drop-down: the drop-down closes.
    void SortFromList(SortType type);
    // Queues the synthesis request of the type with [count, values]; `succeeded` is set once its
    // reply has been applied, which a request that fails for good never does.
    static void SendMerge(ItemType type, int count, std::vector<std::int32_t> values,
                          const std::shared_ptr<bool>& succeeded);
    // Raises the kept item a tier and deletes the consumed ones with their refunds.
    static void ApplyTriple(Item& kept, const Item& first, const Item& second);
    // The quest and achievement steps of `count` merges of the type.
    static void CountMerges(ItemType type, int count);
    // After a merge routine, merged or not: no choice, the full list, its candidates, the buttons free.
    void EndMerge();
    void ClearChoice();
    void ResetMarkers();
    void ResetMarker(int position);
    void SetButton(int button, int pic, bool enabled) const;
};
