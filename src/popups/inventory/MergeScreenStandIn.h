#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "popups/inventory/MergeScreen.h"
#include "ui/SimpleUI.h"

// The synthesis screen until it is built, on the lobby's place "MergePopup": it opens that place's
// panel, finds no synthesis candidates (so no synthesis badge shows) and ignores picks. Like the
// synthesis screen, it reopens the inventory when its panel closes.
class MergeScreenStandIn : public engine::Component, public MergeScreen {
public:
    // The place's own screen, whose panel this opens.
    engine::Ref<SimpleUI> screen;
    engine::Ref<SimpleUI> inventoryPopup;
    InventoryView inventoryView = InventoryView::Unit;

    void SetCurrentInventory(InventoryView view) override { inventoryView = view; }
    void SetOpenPopUp() override;
    void AbleItemsCheck(InventoryView) override {}
    const std::vector<std::shared_ptr<Item>>& MergeAbleItem() const override { return none; }
    void ChoiceMergeItem(const std::shared_ptr<Item>&, engine::Transform*) override {}

    void Update() override;

private:
    std::vector<std::shared_ptr<Item>> none;
    bool opened = false;
};
