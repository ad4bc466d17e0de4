#pragma once

#include "common/Item.h"
#include "engine/core/Transform.h"
#include "popups/inventory/InventoryView.h"

#include <memory>
#include <vector>

// The synthesis screen (MergePopup) as the inventory and the synthesis list's item slots use it.
class MergeScreen {
public:
    virtual ~MergeScreen() = default;

    // The item type the screen merges next: Unit or Equipment.
    virtual void SetCurrentInventory(InventoryView view) = 0;
    virtual void SetOpenPopUp() = 0;
    // Rebuilds the list of synthesis candidates of a view (one entry per complete triple of free items).
    virtual void AbleItemsCheck(InventoryView view) = 0;
    virtual const std::vector<std::shared_ptr<Item>>& MergeAbleItem() const = 0;
    // Picks or unpicks the item of a pressed slot of the synthesis list; `slot` is the slot's transform.
    virtual void ChoiceMergeItem(const std::shared_ptr<Item>& item, engine::Transform* slot) = 0;
};
