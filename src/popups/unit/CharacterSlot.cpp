/*
 * Keeps the unit given to SetPartySlot, so that a later press can hand that same unit to the
 * details popup. Selection is drawn apart from the face, and refilling a slot clears it.
 */
#include "popups/unit/CharacterSlot.h"

#include "common/GlobalData.h"
#include "popups/unit/CharacterInfoPopup.h"
#include "popups/unit/UnitFace.h"
#include "ui/ScreenElements.h"

void CharacterSlot::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    auto* details = GlobalData::FindObjectScript<CharacterInfoPopup>("CharacterInfoPopup");
    // The pressed slot is already in view, so the strip need not scroll.
    if (details && unit) details->SetUnitInfo(unit, false);
}

void CharacterSlot::SetPartySlot(StageType stageType, std::shared_ptr<CommonStatusInfo> shown) {
    SetSelected(false);
    if (engine::Button* button = ScreenElements::Button(*this, 0)) button->SetInteractable(true);
    unit = std::move(shown);
    if (unit) UnitFace::Draw(*this, stageType, *unit);
}

void CharacterSlot::SetSelected(bool selected) {
    ScreenElements::ShowImage(*this, SelectionMark, selected);
}
