/*
 * Fills one hero slot from a unit's data and, when its toggle is switched on, hands the unit
 * stored by SetUnitSlot back to the popup.
 */
#include "ui/UnitSlotStandIn.h"

#include "common/SpriteZip.h"
#include "ui/EndlessPopup.h"
#include "ui/ScreenElements.h"

void UnitSlotStandIn::SetUnitSlot(EndlessPopup* popup, bool isOwn, UnitInfo unitinfo) {
    endlessPopup = popup;
    unitInfo = unitinfo;
    const auto [type, index, tier] = unitinfo;
    const SpriteZip& zip = SpriteZip::Instance();
    ScreenElements::SetSprite(
        *this, 0, ScreenElements::SpriteAt(type == UnitType::Hero ? zip.unitHeroIcons : zip.unitNormalIcons, index));
    // Both branches assign the material, so a slot filled again for an owned unit loses its grey.
    if (engine::Image* icon = ScreenElements::Image(*this, 0)) icon->material = isOwn ? nullptr : grayscale;
    if (engine::Toggle* toggle = ScreenElements::Toggle(*this, 0)) toggle->SetInteractable(isOwn);
}

void UnitSlotStandIn::ToggleFuntion(const std::string&, const std::string&, bool ison) {
    if (ison && endlessPopup) endlessPopup->SetEnterUnit(unitInfo);
}
