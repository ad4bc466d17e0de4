/*
 * Shows the outcome of a synthesis, either one item with its details or a scrolling list of the
 * kept items. The merge screen opens the popup and then calls SingleMerge or AllMerge, and each
 * hides the panels of the other kind of result before showing its own. Panels are switched through
 * ShowResult, which skips one that is not set. Closing hides them all, so nothing of an old result
 * is visible at the next opening.
 */
#include "popups/merge/MergeResultPopup.h"

#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "popups/inventory/ItemSlot.h"
#include "ui/ScreenElements.h"

#include <array>
#include <span>

namespace {

using E = ScreenElements;

std::string Word(const char* key) {
    return GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, key);
}

// A text and the WordUI word it shows.
struct Label {
    int text;
    const char* word;
};
constexpr std::array<Label, 7> LanguageLabels{{
    {11, "Yes"},
    {12, "SynthesizeComplete"},
    {13, "Damage"},
    {14, "Range"},
    {15, "AttackSpeed"},
    {16, "Damage"},
    {17, "Range"},
}};
// These and the equipment labels are written when a result is shown, not by SetLanguage, so a
// language change reaches them with the next result.
constexpr std::array<Label, 3> UnitLabels{{{0, "Damage"}, {1, "Range"}, {2, "AttackSpeed"}}};
constexpr std::array<Label, 3> EquipmentLabels{{{8, "Ability"}, {9, "Ability"}, {10, "Property"}}};

void SetLabels(const SimpleUI& screen, std::span<const Label> labels) {
    for (const Label& label : labels)
        E::SetText(screen, label.text, Word(label.word));
}

} // namespace

void MergeResultPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 1, SlotsPerRow, SlotGap, SlotGap, FirstRowGap);
}

void MergeResultPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    SetLabels(*this, LanguageLabels);
}

void MergeResultPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "DoneBtn") SetClosePopUp(0);
}

void MergeResultPopup::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    for (std::size_t i = 0; i < mergeResults.size(); ++i)
        ShowResult(static_cast<int>(i), false);
}

void MergeResultPopup::ShowResult(int index, bool shown) const {
    // Only the upper end is tested, so the index must not be negative.
    if (index < static_cast<int>(mergeResults.size()) && mergeResults[static_cast<std::size_t>(index)])
        mergeResults[static_cast<std::size_t>(index)]->SetActive(shown);
}

void MergeResultPopup::SingleMerge(const std::shared_ptr<Item>& item) {
    if (!item) return;
    const SpriteZip& zip = SpriteZip::Instance();
    const bool equipment = item->itemType == ItemType::Equipment;
    // A result shown over an earlier one leaves nothing of it.
    ShowResult(ResultList, false);
    // Units and equipment have separate detail panels; the one not needed is hidden in case an
    // earlier result left it on.
    ShowResult(equipment ? UnitDetails : EquipmentDetails, false);
    ShowResult(SingleResult, true);
    ShowResult(equipment ? EquipmentDetails : UnitDetails, true);
    if (equipment) {
        // The merge has already raised the item, so three pieces of tier 2 show the frame at index
        // 3.
        E::SetSprite(*this, EquipmentFrame, E::SpriteAt(zip.tierBg, item->tier));
        E::SetSprite(*this, EquipmentIcon, E::SpriteAt(zip.equipments, item->index));
        SetLabels(*this, EquipmentLabels);
    } else {
        E::SetSprite(*this, UnitFrame, E::SpriteAt(zip.tierBg, item->tier));
        E::SetSprite(*this, UnitIcon, E::SpriteAt(zip.unitNormalIcons, item->index));
        E::SetSprite(*this, UnitIllust, E::SpriteAt(zip.unitNormalIllust, item->index));
        SetLabels(*this, UnitLabels);
    }
}

void MergeResultPopup::AllMerge(const std::vector<std::shared_ptr<Item>>& items) {
    // Slots of an earlier list stay until this call, since SingleMerge merely hides their panel.
    ClearScollSlot();
    for (int result : {SingleResult, UnitDetails, EquipmentDetails})
        ShowResult(result, false);
    ShowResult(ResultList, true);
    for (const std::shared_ptr<Item>& item : items) {
        const std::size_t listed = scrollslots.size();
        AddScrollSlot(30.0f);
        // If no slot was added, back() would be the previous result's slot, so the listing stops
        // here.
        if (scrollslots.size() == listed) return;
        if (auto* slot = scrollslots.back()->GetComponent<ItemSlot>()) {
            slot->SetItemSlot(ItemState::InvenTory, item);
            // Comes after SetItemSlot so that the badge ends up off whatever that call did with
            // it.
            slot->ShowBadge(false);
        }
    }
}
