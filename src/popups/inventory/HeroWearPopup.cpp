/*
 * Lets the player compare, put on or take off a piece for one hero slot. SetOwnItems is the entry:
 * it resets the state, opens the screen, lists the fitting pieces, finds the worn one and then
 * sorts. A slot press goes to CurrentChoiceItem, which fills the comparison and decides which
 * action button shows. The buttons pass the picked or worn piece to the hero screen and close, and
 * closing forgets both pieces.
 */
#include "popups/inventory/HeroWearPopup.h"

#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "popups/hero/HeroPopup.h"
#include "popups/hero/ListSlots.h"
#include "popups/inventory/EquipmentTexts.h"
#include "popups/inventory/ItemSlot.h"
#include "ui/ScreenElements.h"

#include <array>
#include <tuple>

namespace {

using E = ScreenElements;

// The general picture shown for the worn half when nothing is worn.
constexpr int EmptyPicture = 2;

// Pairs a text index with the WordUI key written into it by SetLanguage.
struct Label {
    int text;
    const char* word;
};
constexpr std::array<Label, 3> Labels{{{0, "Yes"}, {1, "Cancle"}, {12, "UnEquip"}}};

// Labels, values and effects of a piece into three consecutive texts; empty without a piece.
void ShowPiece(const SimpleUI& screen, int firstText, const Item* piece) {
    E::SetText(screen, firstText, piece ? EquipmentTexts::Labels() : std::string());
    // Relies on the values and effects texts following the labels text directly: starting at 6,
    // this fills 6, 7 and 8.
    E::SetText(screen, firstText + 1, piece ? EquipmentTexts::Values(*piece) : std::string());
    E::SetText(screen, firstText + 2, piece ? EquipmentTexts::Effects() : std::string());
}

void ShowButton(const SimpleUI& screen, int index, bool shown) {
    if (engine::Button* button = E::Button(screen, index)) button->gameObject()->SetActive(shown);
}

} // namespace

void HeroWearPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 1, SlotsPerRow, SlotGap, SlotGap, FirstRowGap);
}

void HeroWearPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    for (const Label& label : Labels)
        E::SetText(*this, label.text, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, label.word));
}

void HeroWearPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    // The picked piece is handed over before the close, because SetClosePopUp clears it.
    if (btnname == "DoneBtn") {
        if (auto* heroes = GlobalData::FindObjectScript<HeroPopup>("HeroPopup"))
            heroes->ChangeHeroItem(changeItem, true);
        currentItem = changeItem;
        changeItem = nullptr;
        SetClosePopUp(0);
    } else if (btnname == "CancleBtn") {
        SetClosePopUp(0);
    } else if (btnname == "WearReleaseBtn") {
        ReleaseItem();
    }
}

// ---- Opening and closing ----

void HeroWearPopup::SetOwnItems(EquipmentType equipmentType, int ableIndex, int heroIndex) {
    // The old pieces are dropped before the open, which draws the header from currentItem;
    // otherwise the previous hero's piece would appear there.
    choiceHeroIndex = heroIndex;
    currentItem = nullptr;
    changeItem = nullptr;
    SetOpenPopUp();
    ClearScollSlot();
    E::ShowObject(*this, ComparePanel, false);
    if (UserData::ItemList* pieces =
            UserData::Instance().FindItemList(ItemType::Equipment, ableIndex, "HeroWearPopup")) {
        for (const std::shared_ptr<Item>& piece : *pieces) {
            // The list is found by equipment index alone, so pieces made for the other slot are
            // skipped here.
            if (!piece || piece->itemKind != static_cast<int>(equipmentType)) continue;
            AddScrollSlot();
            if (auto* slot = scrollslots.back()->GetComponent<ItemSlot>())
                slot->SetItemSlot(ItemState::HeroWear, piece);
            // useState holds the index of the hero wearing the piece, and -1 for a free one, so a
            // match with this hero marks the worn piece.
            if (piece->useState == heroIndex) currentItem = piece;
        }
    }
    // Has to follow the loop: the badge is decided against currentItem, which is final only after
    // the last piece.
    Sort();
    // The header shows the worn piece, which is known only now.
    ShowHeader();
}

void HeroWearPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    E::ShowObject(*this, ComparePanel, false);
    E::ShowObject(*this, PickedHalf, false);
    ShowButton(*this, DoneButton, false);
    ShowButton(*this, ReleaseButton, false);
    ShowHeader();
}

void HeroWearPopup::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    currentItem = nullptr;
    changeItem = nullptr;
}

void HeroWearPopup::ShowHeader() const {
    const Item* worn = currentItem.get();
    E::SetText(*this, HeaderName, worn ? EquipmentTexts::Name(*worn) : std::string());
    ShowPiece(*this, HeaderLabels, worn);
}

// ---- The list ----

void HeroWearPopup::Sort() {
    const int hero = choiceHeroIndex;
    // Tuples compare from left to right: a worn piece of tier 3 and level 1 stands before a free
    // one of tier 3 and level 9, but after any piece of tier 4. Slots without a piece get -1 and
    // sink below the real ones.
    ListSlots::SortDescending<ItemSlot>(*this, [hero](const ItemSlot& slot) {
        const Item* piece = slot.item.get();
        return piece ? std::tuple(piece->tier, piece->useState == hero, piece->level) : std::tuple(-1, false, -1);
    });
    const std::vector<ItemSlot*> slots = ListSlots::All<ItemSlot>(*this);
    // Cleared on all slots first, so a repeated sort cannot leave a second badge behind.
    for (ItemSlot* slot : slots)
        slot->ShowBadge(false);
    // The best free piece: the first free one of the order, marked unless the worn piece is as good.
    for (ItemSlot* slot : slots) {
        const Item* piece = slot->item.get();
        // Pieces worn by any hero are passed over, although another hero's piece may still be
        // picked by hand.
        if (!piece || piece->useState != -1) continue;
        const Item* worn = currentItem.get();
        // Tier decides before level. Against a worn piece of tier 2 and level 5, a free one of
        // tier 2 and level 6 gets the badge, an equal one does not, and tier 3 does at any level.
        const bool better =
            !worn || piece->tier > worn->tier || (piece->tier == worn->tier && piece->level > worn->level);
        slot->ShowBadge(better);
        // The order makes the first free piece the best one, so the later ones need no test.
        break;
    }
}

// ---- Choosing ----

void HeroWearPopup::CurrentChoiceItem(const std::shared_ptr<Item>& item, engine::Vector3 pt) {
    if (!item) return;
    // Compares the objects, not their values: a second piece of the same index, tier and level
    // still counts as another piece and can be worn instead.
    if (item != currentItem) {
        ShowButton(*this, DoneButton, true);
        ShowButton(*this, ReleaseButton, false);
        E::ShowObject(*this, PickedHalf, true);
        const SpriteZip& zip = SpriteZip::Instance();
        E::SetSprite(*this, PickedIcon, E::SpriteAt(zip.equipments, item->index));
        changeItem = item;
        ShowPiece(*this, PickedLabels, item.get());
        const Item* worn = currentItem.get();
        E::SetSprite(*this, WornIcon,
                     worn ? E::SpriteAt(zip.equipments, worn->index) : E::SpriteAt(zip.etcImgaes, EmptyPicture));
        ShowPiece(*this, WornLabels, worn);
    } else {
        // The pressed piece is the worn one, so taking it off is the one action offered and the
        // half for a picked piece is hidden.
        ShowButton(*this, ReleaseButton, true);
        ShowButton(*this, DoneButton, false);
        E::ShowObject(*this, PickedHalf, false);
    }
    E::ShowObject(*this, ComparePanel, true);
    PlaceComparison(pt);
}

// Works in two passes: the panel is put at the point, its world corners are measured against its
// parent's, and it is then placed again with the correction. The corners depend on the position,
// so the measuring cannot come first.
void HeroWearPopup::PlaceComparison(engine::Vector3 pt) const {
    engine::GameObject* panel = E::Object(*this, ComparePanel);
    if (!panel) return;
    engine::RectTransform* rect = panel->rectTransform();
    rect->SetPosition(pt);
    engine::Transform* parent = rect->parent();
    engine::RectTransform* bounds = parent ? parent->gameObject()->rectTransform() : nullptr;
    // Without a parent there is nothing to stay inside, and the panel remains at the point.
    if (!bounds) return;
    engine::Vector3 corners[4];
    engine::Vector3 limits[4];
    rect->GetWorldCorners(corners);
    bounds->GetWorldCorners(limits);
    // Corners 0 and 2 are the bottom left and the top right.
    const auto shift = [](float low, float high, float lowLimit, float highLimit) {
        // Returns the move that brings an edge back to its limit: a low edge of -30 against 0
        // gives 30, a high edge of 1120 against 1080 gives -40. When both sides stick out, the low
        // one is corrected.
        if (low < lowLimit) return lowLimit - low;
        if (high > highLimit) return highLimit - high;
        return 0.0f;
    };
    const float dx = shift(corners[0].x, corners[2].x, limits[0].x, limits[2].x);
    const float dy = shift(corners[0].y, corners[2].y, limits[0].y, limits[2].y);
    rect->SetPosition(pt + engine::Vector3(dx, dy, 0.0f));
}

void HeroWearPopup::ReleaseItem() {
    // The worn piece is passed on before it is cleared; after that the hero screen could no longer
    // be told which one to take off.
    if (auto* heroes = GlobalData::FindObjectScript<HeroPopup>("HeroPopup")) heroes->ChangeHeroItem(currentItem, false);
    currentItem = nullptr;
    changeItem = nullptr;
    SetClosePopUp(0);
}
