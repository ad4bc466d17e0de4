/*
 * Draws one item into a reusable list slot and routes a press on it to the screen that its state
 * names. Binding an item clears what the last one left, then Draw picks the material or the
 * owned-item layout; a redraw without arguments runs Draw alone. The remembered item drives
 * everything: while it is null, drawing and presses do nothing. OffSlot changes the button and
 * icon for the filter, and the next Draw undoes both.
 */
#include "popups/inventory/ItemSlot.h"

#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "engine/core/TextFormat.h"
#include "popups/inventory/HeroWearPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/MergeScreen.h"
#include "ui/ScreenElements.h"

namespace {

using E = ScreenElements;

// The material background among the general pictures.
constexpr int MaterialBackground = 3;
// The tier frames follow the tier backgrounds in the tier pictures.
constexpr int FrameOffset = 12;

// The picture list of a material kind: 0 scrolls, 1 tickets, 2 hero pieces; none for another kind.
const SpriteZip::Sprites* MaterialSprites(int kind) {
    const SpriteZip& zip = SpriteZip::Instance();
    switch (kind) {
    case 0:
        return &zip.scrolls;
    case 1:
        return &zip.tikets;
    case 2:
        return &zip.pieces;
    default:
        return nullptr;
    }
}

} // namespace

// The badge, level text and party mark are cleared before drawing because Draw returns at once for
// a null item, which would otherwise leave the previous item's text on a reused slot. The slot is
// activated even when the item is null.
void ItemSlot::SetItemSlot(ItemState state, std::shared_ptr<Item> shown) {
    ShowBadge(false);
    item = std::move(shown);
    itemState = state;
    E::SetText(*this, LevelText, {});
    E::ShowObject(*this, PartyMark, false);
    Draw();
    if (item && item->itemType == ItemType::Unit)
        E::ShowObject(*this, PartyMark, item->slotPlusValues() != CommonStatusInfo::NoPartyValue);
    gameObject()->SetActive(true);
}

void ItemSlot::SetItemSlot() {
    Draw();
}

void ItemSlot::Draw() const {
    if (!item) return;
    // Pressable and coloured, also when the slot object comes back from the synthesis filter.
    if (engine::Button* button = E::Button(*this, SlotButton)) button->SetInteractable(true);
    // Removes the grey material that OffSlot may have set.
    if (engine::Image* icon = E::Image(*this, IconImage)) icon->material = nullptr;
    if (item->itemType == ItemType::Material)
        DrawMaterial(*item);
    else
        DrawOwned(*item);
}

void ItemSlot::DrawMaterial(const Item& material) const {
    // Every material shares one background; the kind picks the picture list and the index the
    // picture in it. The wearer and frame images are hidden because a reused slot may still show
    // them from a unit or equipment piece.
    E::SetSprite(*this, BackgroundImage, E::SpriteAt(SpriteZip::Instance().etcImgaes, MaterialBackground));
    if (const SpriteZip::Sprites* sprites = MaterialSprites(material.itemKind))
        E::SetSprite(*this, IconImage, E::SpriteAt(*sprites, material.index));
    E::SetText(*this, LevelText, engine::Format("x{0}", material.count));
    E::ShowImage(*this, WearerImage, false);
    E::ShowImage(*this, FrameImage, false);
}

void ItemSlot::DrawOwned(const Item& owned) const {
    const SpriteZip& zip = SpriteZip::Instance();
    const bool equipment = owned.itemType == ItemType::Equipment;
    E::SetSprite(*this, BackgroundImage, E::SpriteAt(zip.tierBg, owned.tier));
    E::SetSprite(*this, IconImage, E::SpriteAt(equipment ? zip.equipments : zip.unitNormalIcons, owned.index));
    // For equipment, useState is -1 while nobody wears the piece and otherwise the index of the
    // wearer's hero icon, so 2 shows icon 2. Units never show a wearer.
    const bool worn = equipment && owned.useState != -1;
    E::ShowImage(*this, WearerImage, worn);
    if (worn) E::SetSprite(*this, WearerImage, E::SpriteAt(zip.unitHeroIcons, owned.useState));
    E::ShowImage(*this, FrameImage, true);
    // Backgrounds and frames share one picture list: tier 3 takes picture 3 as its background and
    // picture 15 as its frame.
    E::SetSprite(*this, FrameImage, E::SpriteAt(zip.tierBg, owned.tier + FrameOffset));
    E::SetText(*this, LevelText, engine::Format("Lv. {0}", owned.level));
}

// The item is kept. Bringing the slot back takes the SetItemSlot overload with arguments, since
// the plain redraw doesn't reactivate the object.
void ItemSlot::OffSlot() {
    gameObject()->SetActive(false);
    if (engine::Button* button = E::Button(*this, SlotButton)) button->SetInteractable(false);
    if (engine::Image* icon = E::Image(*this, IconImage)) icon->material = grayScale;
}

// Dropping the item releases this slot's share of the record and makes later presses and redraws
// do nothing.
void ItemSlot::ResetSlot() {
    SimpleUI::ResetSlot();
    item = nullptr;
}

void ItemSlot::ShowBadge(bool shown) const {
    if (Badge < static_cast<int>(noticeObject.size()) && noticeObject[Badge]) noticeObject[Badge]->SetActive(shown);
}

void ItemSlot::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (!item) return;
    // The target screen is looked up on each press, and a press is ignored when the lookup finds
    // none.
    switch (itemState) {
    case ItemState::Merge:
        if (auto* merge = GlobalData::FindObjectScript<MergeScreen>("MergePopup"))
            merge->ChoiceMergeItem(item, transform());
        break;
    case ItemState::HeroWear:
        if (auto* chooser = GlobalData::FindObjectScript<HeroWearPopup>("HeroWearPopup"))
            chooser->CurrentChoiceItem(item, transform()->position());
        break;
    case ItemState::InvenTory:
        if (auto* inventory = GlobalData::FindObjectScript<InventoryPopup>("InventoryPopup")) {
            if (item->itemType == ItemType::Unit)
                inventory->OpenUnitInfo(this);
            else if (item->itemType == ItemType::Equipment)
                inventory->OpenItemInfo(this);
            else if (item->itemType == ItemType::Material)
                inventory->OpenMaterialInfo(item);
        }
        break;
    case ItemState::ETC:
        break;
    }
}
