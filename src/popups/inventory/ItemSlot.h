#pragma once

#include "common/Item.h"
#include "engine/render/Material.h"
#include "popups/inventory/ItemState.h"
#include "ui/SimpleUI.h"

#include <memory>

// One owned normal unit, equipment piece or material in a list of the inventory, the weapon and
// armour chooser or the synthesis screen: its background, icon, wearer and tier frame, its level or
// count, its party mark and its badge. Its state decides where a press goes: the inventory's info
// panels ("InventoryPopup"), the chooser ("HeroWearPopup") or the synthesis choice ("MergePopup"),
// each found by its object name; in state ETC a press does nothing. The slot shows the item's
// record and never owns it.
//
// Scene elements: images 0 the background (tier background, or the material background), 1 the
// icon, 2 the wearer's hero icon, 3 the tier frame; textBoxes 0 the level or count; uiObjs 0 the
// party mark; noticeObject 0 the badge; btns 0 the slot's button.
class ItemSlot : public SimpleUI {
public:
    enum Images { BackgroundImage = 0, IconImage = 1, WearerImage = 2, FrameImage = 3 };
    static constexpr int LevelText = 0;
    static constexpr int PartyMark = 0;
    static constexpr int Badge = 0;
    static constexpr int SlotButton = 0;

    std::shared_ptr<Item> item;
    ItemState itemState = ItemState::InvenTory;
    // The icon's look while the slot is switched off.
    std::shared_ptr<engine::Material> grayScale;

    const std::shared_ptr<Item>& itemInfo() const { return item; }

    // Remembers the item and its state and draws it, with the badge hidden and the party mark of a
    // unit; shows the slot. A slot reused after OffSlot is pressable and coloured again.
    void SetItemSlot(ItemState state, std::shared_ptr<Item> shown);
    // Draws the remembered item again (its level, tier and wearer), leaving the badge, the party mark
    // and the slot's visibility as they are.
    void SetItemSlot();
    // The redraw after a level-up.
    void LevelUp() { SetItemSlot(); }
    // Switches the slot off for the synthesis filter: hidden, its button disabled, its icon grey.
    void OffSlot();
    void ResetSlot() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    void ShowBadge(bool shown) const;

private:
    void Draw() const;
    void DrawMaterial(const Item& material) const;
    void DrawOwned(const Item& owned) const;
};
